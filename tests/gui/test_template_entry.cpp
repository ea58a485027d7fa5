// The entry window's "Sfoglia ..." and "Modifica" beside each "Modulo", and
// "Modifica Modulo" of the preview, open the chooser and the editor.
#include <QApplication>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

#include "printing/defaulttemplates.h"
#include "printing/renderer.h"
#include "printing/templateops.h"
#include "printing/ui/mixprinting.h"
#include "printing/ui/tformantpst.h"
#include "printing/ui/tformleggipdp.h"
#include "printing/ui/tformmodpdp.h"
#include "test_entry_support.h"

namespace {

using namespace entrytest;
using quarztest::Dialogs;

// Tests that the entry window's template buttons open the right dialogs: the chooser, the editor,
// and the editor reached from the preview. Each test first registers an OnModal handler for the
// dialog it expects, then clicks the button that opens it. The handler inspects the dialog and
// then closes it, so the blocking call can return and the test can check the results on the
// window. SetUp resets the renderer, preview and chooser state and writes the default templates.
// TearDown turns template editing off and restores the print hooks, so no test inherits state from
// another.
class EntryTemplateTest : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        ResetRendererState();
        ResetPreviewWindowState();
        ResetTemplateChooserState();
        InstallMixEntryPrinting();
        window->prepare(1);
        // The chooser lists the templates found in the working folder, so they must exist before
        // any test clicks.
        ASSERT_TRUE(WriteDefaultTemplates(WorkingFolder()));
    }
    void TearDown() override
    {
        SetTemplateEditingAvailable(false);
        MixPrintHooks() = MixEntryPrintHooks();
        RecordWindowTest::TearDown();
    }
};

TEST_F(EntryTemplateTest, BrowseChoosesTheTemplateOfTheRow)
{
    OnModal(QStringLiteral("TFormLeggiPdp"), [](QWidget *w) {
        auto *list = Child<QListWidget>(w, QStringLiteral("ListBox_Vis"));
        EXPECT_EQ(list->count(), 3);
        // Picking row 2 and confirming should put that template's name into the row's edit field.
        list->setCurrentRow(2);
        Click(w, QStringLiteral("BitBtn1"));
    });
    Click(window.get(), QStringLiteral("BitBtn_Sfoglia2"));
    EXPECT_EQ(Text(window.get(), QStringLiteral("Edit2s")), QStringLiteral("Mixdef003"));
    // The chooser drew the load of the window.
    EXPECT_NE(PreviewBitmap(), nullptr);
}

TEST_F(EntryTemplateTest, ModifyOpensTheEditorOnTheRowTemplate)
{
    OnModal(QStringLiteral("TFormModPdP"), [](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Modifica File Parametri MixDef001"));
        static_cast<QDialog *>(w)->reject();
    });
    Click(window.get(), QStringLiteral("BitBtn_ModMod1"));
    EXPECT_TRUE(window->pendingLog().contains(QStringLiteral("Modifica Modello di Stampa Mix: MixDef001")));
}

TEST_F(EntryTemplateTest, EditFromThePreviewOpensTheFieldUnderThePoint)
{
    const PrintTemplate t = BuildDefaultTemplate(1);
    int row = -1;
    // The loop takes the first active header row that has a positive Lung1 and x1, and stops as
    // soon as one is found.
    for (int i = 0; i < PrintTemplate::HeaderRows && row < 0; ++i)
        if (t.header[i].isActive() && t.header[i].Lung1 > 0 && t.header[i].x1 > 0)
            row = i;
    ASSERT_GE(row, 0);
    const RecParDoc2 &p = t.header[row];
    // One unit right of x1 puts the point inside the field rather than on its edge.
    const PickedRow expected = FindRowAtPoint(t, p.x1 + 1, p.y1);
    ASSERT_NE(expected.grid, GridNone);

    OnModal(QStringLiteral("TFormAntpSt"), [&p](QWidget *w) {
        auto *preview = static_cast<TFormAntpSt *>(w);
        const PreviewMapping m = PreviewBitmapMapping();
        // This converts the template point to preview pixels. For example, with x1 = 10, leftSpace
        // = 5, pixelOffset = 3 (so kept = 1) and sx = 2, x becomes (11 + 5 + 1) * 2 = 34.
        const int kept = m.pixelOffset > 1 ? m.pixelOffset - 2 : m.pixelOffset;
        preview->pointAt(QPoint(int((p.x1 + 1 + m.leftSpace + kept) * m.sx), int((p.y1 + m.topSpace + kept) * m.sy)));
        // This handler is registered before ModificaModuloClick because that call opens the editor
        // modally and blocks until it closes.
        OnModal(QStringLiteral("TFormModPdP"), [](QWidget *e) {
            auto *editor = static_cast<TFormModPdP *>(e);
            EXPECT_NE(editor->cursor().grid, GridNone);
            EXPECT_EQ(Child<QTabWidget>(e, QStringLiteral("PageControl1"))->currentIndex(), editor->cursor().grid);
            editor->setProperty("picked", editor->cursor().grid * 1000 + editor->cursor().row);
            qApp->setProperty("picked", editor->cursor().grid * 1000 + editor->cursor().row + 1);
            editor->reject();
        });
        preview->ModificaModuloClick();
    });
    Click(window.get(), QStringLiteral("BitBtn_Anteprima"));
    EXPECT_EQ(qApp->property("picked").toInt(), expected.grid * 1000 + expected.row);
}

} // namespace
