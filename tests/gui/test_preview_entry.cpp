// The entry window's "Anteprima" and "Stampa" through the templates.
#include <QApplication>
#include <QPrinter>

#include "printing/defaulttemplates.h"
#include "printing/renderer.h"
#include "printing/ui/mixprinting.h"
#include "printing/ui/tformantpst.h"
#include "test_entry_support.h"

namespace {

using namespace entrytest;
using quarztest::Dialogs;

// Fixture on the entry window with template printing installed. Renderer and preview state are
// reset first, so earlier tests leave no bitmap behind.
class EntryPrintingTest : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        ResetRendererState();
        ResetPreviewWindowState();
        InstallMixEntryPrinting();
        window->prepare(1);
    }
    void TearDown() override
    {
        SetPrintDialogHook(nullptr);
        SetTemplateEditingAvailable(false);
        // The default hooks are put back, undoing the printing installed in SetUp, along with the
        // print dialog hook and template editing.
        MixPrintHooks() = MixEntryPrintHooks();
        RecordWindowTest::TearDown();
    }
};

TEST_F(EntryPrintingTest, PreviewButtonsDrawTheSelectedTemplate)
{
    // All four template buttons are enabled once printing is installed.
    EXPECT_TRUE(Child<QWidget>(window.get(), QStringLiteral("BitBtn_Anteprima"))->isEnabled());
    EXPECT_TRUE(Child<QWidget>(window.get(), QStringLiteral("BitBtn_StampaPag"))->isEnabled());
    EXPECT_TRUE(Child<QWidget>(window.get(), QStringLiteral("BitBtn_Sfoglia1"))->isEnabled());
    EXPECT_TRUE(Child<QWidget>(window.get(), QStringLiteral("BitBtn_ModMod1"))->isEnabled());

    // No template file yet: the error, no preview.
    Click(window.get(), QStringLiteral("BitBtn_Anteprima"));
    // With no template files in the working folder, the preview fails with the missing file's name
    // and leaves no bitmap.
    EXPECT_EQ(Dialogs().errorTexts(), QStringList{QStringLiteral("Errore: Parametri foglio non definiti (MixDef001.Pmp)")});
    EXPECT_EQ(PreviewBitmap(), nullptr);

    ASSERT_TRUE(WriteDefaultTemplates(WorkingFolder()));
    Dialogs().clear();
    // Another template choice is selected, and the default templates are now on disk, so the page
    // preview opens.
    Click(window.get(), QStringLiteral("RadioButton2"));
    bool shown = false;
    // The handler is queued before the click because the preview window is modal.
    OnModal(QStringLiteral("TFormAntpSt"), [&shown](QWidget *w) {
        shown = true;
        static_cast<QDialog *>(w)->reject();
    });
    Click(window.get(), QStringLiteral("BitBtn_AnteprimaPag"));
    EXPECT_TRUE(shown);
    ASSERT_NE(PreviewBitmap(), nullptr);
    EXPECT_TRUE(Dialogs().errorTexts().isEmpty());
}

TEST_F(EntryPrintingTest, PrintButtonPrintsAndLogs)
{
    ASSERT_TRUE(WriteDefaultTemplates(WorkingFolder()));
    const QString pdf = path(QStringLiteral("bolla.pdf"));
    SetPrintDialogHook([pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    // With the PDF hook accepting, the print reaches the file and the entry window logs which
    // template was used.
    Click(window.get(), QStringLiteral("BitBtn_Stampa"));
    EXPECT_TRUE(readFile(QStringLiteral("bolla.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(window->pendingLog().contains(QStringLiteral("Stampa Mix su modello: MixDef001")));

    // Cancelled dialog: nothing printed, nothing logged.
    window->pendingLog().clear();
    // The log was cleared so the cancelled print can be shown to add no entry.
    SetPrintDialogHook([](QPrinter &) { return false; });
    Click(window.get(), QStringLiteral("BitBtn_StampaPag"));
    EXPECT_FALSE(window->pendingLog().contains(QStringLiteral("Stampa Mix")));
}

} // namespace
