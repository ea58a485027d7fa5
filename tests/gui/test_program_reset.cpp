#include <gtest/gtest.h>

#include "admin/access.h"
#include "app/ui/shellwindows.h"
#include "foundation/programstate.h"
#include "printing/ui/tformantpst.h"
#include "tableprint/notebuffer.h"
#include "tableprint/printmode.h"
#include "tableprint/textprint.h"
#include "tools/export.h"
#include "tools/ui/toolservices.h"

// The state the windows and services keep for the whole run is put back by
// the one reset the tests run between them: each module has to register its
// own reset, and a forgotten one lets a test see what the one before left.
TEST(ProgramStateReset, PutsBackWhatTheModulesKeepForTheRun)
{
    SetCurrentUser(QStringLiteral("Rossi"));
    SetPrintMode(PrintMode::Text);
    TextPrintParameters().fontSize = 14;
    Notes().addLine(QStringLiteral("riga"));
    RememberedExportChoices().delimiter = 5;
    ShellWindows().showVersion = [] {};
    Tools().showHelp = [](const QString &) {};
    SetTemplateEditingAvailable(true);

    ResetProgramState();

    EXPECT_TRUE(CurrentUser().isEmpty());
    EXPECT_EQ(CurrentPrintMode(), PrintMode::Table);
    EXPECT_EQ(TextPrintParameters().fontSize, TextPrintParams().fontSize);
    EXPECT_TRUE(Notes().lines().isEmpty());
    EXPECT_EQ(RememberedExportChoices().delimiter, ExportChoices().delimiter);
    EXPECT_FALSE(ShellWindows().showVersion);
    EXPECT_FALSE(Tools().showHelp);
    EXPECT_FALSE(TemplateEditingAvailable());
}
