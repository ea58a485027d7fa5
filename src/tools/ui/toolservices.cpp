#include "tools/ui/toolservices.h"

#include <QColorDialog>

#include <optional>

#include "app/ui/shellwindows.h"
#include "tools/ui/tformcalc.h"

namespace {
ToolServices g_services;
std::optional<QColor> g_nextColour;
} // namespace

ToolServices &Tools()
{
    return g_services;
}

void ResetToolServices()
{
    g_services = ToolServices();
    g_nextColour.reset();
}

QColor ChooseColour(QWidget *parent, const QColor &start)
{
    if (g_nextColour) {
        const QColor c = *g_nextColour;
        g_nextColour.reset();
        return c;
    }
    return QColorDialog::getColor(start, parent);
}

void SetNextChosenColour(const QColor &colour)
{
    g_nextColour = colour;
}

void InstallToolWindows()
{
    ShellWindows().openCalculator = [] { OpenCalculator(QString(), false); };
}
