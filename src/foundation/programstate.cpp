#include "foundation/programstate.h"

#include <vector>

#include "foundation/dates.h"
#include "foundation/messages.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace {

std::vector<StateReset> &resets()
{
    static std::vector<StateReset> all;
    return all;
}

} // namespace

bool RegisterStateReset(StateReset reset)
{
    resets().push_back(reset);
    return true;
}

void ResetProgramState()
{
    // The foundation first: the other modules' resets read today and the
    // settings in force.
    ResetMessageState();
    ResetTextSettings();
    ResetDateSettings();
    ResetToday();
    ResetNumberSettings();
    for (StateReset reset : resets())
        reset();
}
