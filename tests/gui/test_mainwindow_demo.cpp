// The demo program folder that `make run` starts on: a newcomer creates,
// saves, views and modifies a load at once.
#include "gui/test_entry_support.h"

#include <QComboBox>
#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "app/ui/mainwindow.h"
#include "app/ui/shellwindows.h"
#include "foundation/paths.h"
#include "printing/ui/mixprinting.h"

using namespace entrytest;
using quarztest::Dialogs;

namespace {

class DemoFolderTest : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        // The shipped data, as the build copies it into the demo folder.
        const QString data = QStringLiteral(QUARZ_SOURCE_DIR) + QStringLiteral("/data");
        // Walks every file under the source data folder, subfolders included, and recreates each
        // one at the same relative path under the test folder given by path().
        QDirIterator it(data, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString src = it.next();
            const QString rel = QDir(data).relativeFilePath(src);
            QDir().mkpath(QFileInfo(path(rel)).absolutePath());
            // QFile::copy does not overwrite an existing file, so any earlier copy is removed
            // first; without this the ASSERT would fail whenever the file is already there.
            QFile::remove(path(rel));
            // The streamed relative path names the file that could not be copied.
            ASSERT_TRUE(QFile::copy(src, path(rel))) << rel.toStdString();
        }
        // The window from the base fixture is dropped and built again after the copy, this time
        // with the main form passed to it at construction.
        window.reset();
        main = std::make_unique<TForm1>();
        window = std::make_unique<TForm_EdDati>(main.get());
        // Cleared again in TearDown before the window is destroyed.
        SetMixEntryWindow(window.get());
        main->show();
        // Lets the shown main window handle its pending events before the test body starts.
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // Tears down in the reverse order of SetUp: the window is unregistered first, then
        // destroyed, then the main form it was given at construction, and finally the base
        // fixture.
        SetMixEntryWindow(nullptr);
        window.reset();
        main.reset();
        RecordWindowTest::TearDown();
    }

    // Picker: the year and number, then `entry` on the entry window.
    void command(const char *button, const QString &number, std::function<void(QWidget *)> entry)
    {
        // Both handlers are queued before the clicks that open their dialogs, because each dialog
        // opens modally from that click. The picker handler is queued before the toolbar click at
        // the end, and the entry handler before BitBtn_Ok.
        OnModal(QStringLiteral("Form_LegNum"), [this, button, number, entry](QWidget *picker) {
            // The year is always 2015, which is why the delete messages later read "DdT 101 /
            // 2015".
            Child<QSpinBox>(picker, QStringLiteral("SpinEdit_Anno"))->setValue(2015);
            Child<QLineEdit>(picker, QStringLiteral("Edit_DdT"))->setText(number);
            // The button name goes into the file name, so for example "ToolButton_Ins" gives
            // "picker-ToolButton_Ins.png".
            shoot(picker, (QByteArray("picker-") + button + ".png").constData());
            OnModal(QStringLiteral("Form_EdDati"), entry);
            Click(picker, QStringLiteral("BitBtn_Ok"));
        });
        Child<QToolButton>(main.get(), QLatin1String(button))->click();
    }

    void shoot(QWidget *w, const char *name)
    {
        // Screenshots are taken only when QUARZ_SHOT_DIR is set and not empty; otherwise shoot
        // does nothing and the test writes no images.
        const QByteArray dir = qgetenv("QUARZ_SHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
    }

    // The main form that owns the toolbar and menus, and the one the entry window is built with.
    std::unique_ptr<TForm1> main;
};

TEST_F(DemoFolderTest, NewSaveViewModify)
{
    // This file is present only because the data copy in SetUp ran.
    ASSERT_TRUE(QFile::exists(path(QStringLiteral("BMP-1.png"))));
    // Each menu is popped up at the main window's top-left corner, given a chance to paint, shot,
    // and then hidden again.
    for (const char *name : {"MixCalcestruzzo1", "Utilita1", "Help1"}) {
        auto *menu = Child<QMenu>(main.get(), QLatin1String(name));
        menu->popup(main->mapToGlobal(QPoint(0, 0)));
        QApplication::processEvents();
        shoot(menu, (QByteArray("menu-") + name + ".png").constData());
        menu->hide();
    }
    command("ToolButton_Ins", QStringLiteral("101"), [this](QWidget *w) {
        // A table of the demo plant: S3, 18 mm.
        Child<QComboBox>(w, QStringLiteral("ComboBox_ClsCons"))->setCurrentIndex(2);
        Child<QComboBox>(w, QStringLiteral("ComboBox_Dim"))->setCurrentIndex(1);
        EXPECT_FALSE(Text(w, QStringLiteral("Label1")).contains(QStringLiteral("DA DEFINIRE")))
            << Text(w, QStringLiteral("Label1")).toStdString();
        EXPECT_FALSE(Text(w, QStringLiteral("Label_Cp1")).isEmpty());
        // The total is typed with a decimal comma.
        Type(w, QStringLiteral("Edit_TotMc"), QStringLiteral("7,5"));
        Type(w, QStringLiteral("Edit_Um1"), QStringLiteral("4"));
        Type(w, QStringLiteral("Edit_Ps1"), Text(w, QStringLiteral("Label_Pp1")));
        Type(w, QStringLiteral("Edit_Ps6"), Text(w, QStringLiteral("Label_Pp6")));
        Type(w, QStringLiteral("Edit_Cli"), QStringLiteral("Cantiere Via Roma"));
        EXPECT_FALSE(Text(w, QStringLiteral("Label_Pp1")).isEmpty());
        shoot(w, "demo-new.png");
        // The percentages editor opened and left without a change.
        const QString first = Text(w, QStringLiteral("Edit_Mix1"));
        OnModal(QStringLiteral("Form_LegMix"), [this](QWidget *editor) {
            EXPECT_EQ(editor->windowTitle(), QStringLiteral("Percentuali Mix Inerti"));
            shoot(editor, "demo-percentages.png");
            Click(editor, QStringLiteral("BitBtn_Annulla"));
        });
        Click(w, QStringLiteral("BitBtn_ModMix"));
        EXPECT_EQ(Text(w, QStringLiteral("Edit_Mix1")), first);
        Click(w, QStringLiteral("BitBtn_Sav"));
    });
    const LoadedMix saved = readRecord(QStringLiteral("101"));
    EXPECT_EQ(saved.Edit_Cli, QStringLiteral("Cantiere Via Roma"));
    EXPECT_EQ(saved.ComboBox_ClsCons, 2);
    EXPECT_FALSE(saved.Edit_Ps[0].isEmpty());

    // Viewed and previewed on the shipped delivery-note template.
    InstallMixEntryPrinting();
    command("ToolButton_Vis", QStringLiteral("101"), [this](QWidget *w) {
        EXPECT_EQ(Text(w, QStringLiteral("Edit_Cli")), QStringLiteral("Cantiere Via Roma"));
        // In view mode, the cancel button reads "Chiudi".
        EXPECT_EQ(Child<QPushButton>(w, QStringLiteral("BitBtn_Ann"))->text(), QStringLiteral("Chiudi"));
        shoot(w, "demo-view.png");
        bool previewed = false;
        // The flag proves that the preview dialog opened at all. The dialog is rejected so that
        // its modal loop returns.
        OnModal(QStringLiteral("TFormAntpSt"), [this, &previewed](QWidget *preview) {
            previewed = true;
            shoot(preview, "demo-preview.png");
            static_cast<QDialog *>(preview)->reject();
        });
        Click(w, QStringLiteral("BitBtn_Anteprima"));
        EXPECT_TRUE(previewed);
        Click(w, QStringLiteral("BitBtn_Ann"));
    });
    // Overwrites the print hooks set up before the view step with MixEntryPrintHooks().
    MixPrintHooks() = MixEntryPrintHooks();

    // The modify step changes only Edit_Um2 and saves.
    command("ToolButton_Mod", QStringLiteral("101"), [](QWidget *w) {
        Type(w, QStringLiteral("Edit_Um2"), QStringLiteral("3"));
        Click(w, QStringLiteral("BitBtn_Sav"));
    });
    const LoadedMix modified = readRecord(QStringLiteral("101"));
    // Modifying fills the modified-by field and keeps the inserted-by field from the first save.
    EXPECT_FALSE(modified.Edit_ModDa.isEmpty());
    EXPECT_EQ(modified.Edit_InsDa, saved.Edit_InsDa);
    // No error dialog was recorded across the whole insert, view and modify flow.
    EXPECT_TRUE(Dialogs().errorTexts().isEmpty()) << Dialogs().errorTexts().join(QLatin1Char('\n')).toStdString();

    // "Cancella" (menu only): the picker, the question, the file gone.
    OnModal(QStringLiteral("Form_LegNum"), [](QWidget *picker) {
        // The same picker form is reused here under a delete title. No entry-window handler is
        // queued, because a delete opens none.
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("Mix da Cancellare"));
        Child<QSpinBox>(picker, QStringLiteral("SpinEdit_Anno"))->setValue(2015);
        Child<QLineEdit>(picker, QStringLiteral("Edit_DdT"))->setText(QStringLiteral("101"));
        Click(picker, QStringLiteral("BitBtn_Ok"));
    });
    // The "yes" answer is queued before the action fires, because the confirmation question is
    // asked during the trigger.
    Dialogs().queueAnswer(true);
    // Deleting exists only as a menu action, so it is triggered directly rather than through a
    // toolbar button.
    Child<QAction>(main.get(), QStringLiteral("Cancella1"))->trigger();
    EXPECT_EQ(Dialogs().questionTexts(), QStringList(QStringLiteral("Confermi cancellazione Mix [DdT 101 / 2015]")));
    EXPECT_TRUE(Dialogs().boxTexts().contains(QStringLiteral("Mix [DdT 101 / 2015] cancellato.")))
        << Dialogs().boxTexts().join(QLatin1Char('\n')).toStdString();
    // The record file of 101 is gone once the delete is confirmed.
    EXPECT_FALSE(QFile::exists(recordPath(QStringLiteral("101"))));
}

} // namespace
