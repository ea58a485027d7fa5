// The template editor, the template chooser and the two pickers, driven by object name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "foundation/paths.h"
#include "foundation/text.h"
#include "mix/loadedmix.h"
#include "mix/mixglobal.h"
#include "printing/defaulttemplates.h"
#include "printing/renderer.h"
#include "printing/template.h"
#include "printing/templateops.h"
#include "printing/ui/tformleggipdp.h"
#include "printing/ui/tformmodpdp.h"
#include "printing/ui/tformscallineam.h"
#include "printing/ui/tformsctipo.h"
#include "support/fulldisk.h"
#include "support/testenv.h"
#include "tableprint/ui/dialoghooks.h"

namespace {

using quarztest::Dialogs;

// Polls the event loop for a modal window with the given object name. Each try checks
// activeModalWidget, and once the window is visible, act runs on it one time. After 300 tries,
// spaced 10 ms apart, it records a failure and closes whatever modal window is up, so the blocked
// call can return. It must be called before the call that opens the dialog.
void OnModal(const QString &name, std::function<void(QWidget *)> act)
{
    // The counter and the polling function are held by shared_ptr, so every rescheduled copy
    // shares them after OnModal has returned.
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [name, act, tries, poll] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->objectName() == name && w->isVisible()) {
            act(w);
            return;
        }
        if (++*tries > 300) {
            ADD_FAILURE() << "window " << name.toStdString() << " never appeared";
            if (w)
                w->close();
            return;
        }
        QTimer::singleShot(10, qApp, *poll);
    };
    // A zero delay runs the first try on the first event-loop pass, that is, once the calling code
    // has entered the dialog's own loop.
    QTimer::singleShot(0, qApp, *poll);
}

// Finds a descendant by object name. findChild searches recursively by default. A miss is recorded
// as a non-fatal failure and returns nullptr.
template <typename T = QWidget>
T *Child(QWidget *parent, const char *name)
{
    T *w = parent->findChild<T *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Click does nothing when the button is missing; the failure is already recorded by Child.
// QAbstractButton::click emits clicked as a user click would.
void Click(QWidget *parent, const char *name)
{
    if (auto *b = Child<QAbstractButton>(parent, name))
        b->click();
}

// Each test starts with cleared mix and renderer state and a working folder holding the default
// templates, which the tests then open by name.
class TemplateWindowsTest : public quarztest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetMixGlobal();
        ResetRendererState();
        QDir().mkpath(WorkingFolder());
        ASSERT_TRUE(WriteDefaultTemplates(WorkingFolder()));
    }
    void TearDown() override
    {
        ProgramFolderTest::TearDown();
    }
    QString templatePath(const QString &name) const
    {
        // The full path of a template: the working folder, then the name with ".Pmp" appended.
        return WorkingFolder() + QLatin1Char('/') + name + QStringLiteral(".Pmp");
    }
    // An unreadable or missing file gives an empty array, so the byte comparisons below also catch
    // a file that has disappeared.
    QByteArray fileBytes(const QString &name) const
    {
        QFile f(templatePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QString cell(TFormModPdP &w, int grid, int row, int col)
    {
        // A cell with no item reads as an empty string, so blank cells compare equal to QString().
        const QTableWidgetItem *it = w.grid(grid)->item(row, col);
        return it ? it->text() : QString();
    }
    static void setCell(TFormModPdP &w, int grid, int row, int col, const QString &text)
    {
        // Writes the item's text directly. The item must already exist, and no keyboard or Enter
        // handling runs.
        w.grid(grid)->item(row, col)->setText(text);
    }
    // A click on a cell, as the user makes it.
    static void clickCell(TFormModPdP &w, int grid, int row, int col)
    {
        // Setting the current cell alone does not trigger a press, so cellPressed is emitted
        // explicitly. The editor's cursor() and button states follow this press in the tests
        // below.
        QTableWidget *g = w.grid(grid);
        g->setCurrentCell(row, col);
        emit g->cellPressed(row, col);
    }
};

// ---- the editor ----------------------------------------------------------------------

TEST_F(TemplateWindowsTest, ANewNameOpensEmptyAndOkWritesTheFullLayout)
{
    // A new name opens on the first tab with width 0. After setting 210 and clicking BitBtn1, the
    // file must hold exactly TemplateFileLines CRLF line ends and load back with width 210.
    OnModal(QStringLiteral("TFormModPdP"), [](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Modifica File Parametri Nuovo modello"));
        EXPECT_EQ(Child<QTabWidget>(w, "PageControl1")->currentIndex(), 0);
        EXPECT_EQ(Child<QSpinBox>(w, "SpinEdit_Larg")->value(), 0);
        Child<QSpinBox>(w, "SpinEdit_Larg")->setValue(210);
        Click(w, "BitBtn1");
    });
    EXPECT_TRUE(EditTemplate(QStringLiteral("Nuovo modello"), QStringLiteral("Pmp")));
    const QByteArray bytes = fileBytes(QStringLiteral("Nuovo modello"));
    EXPECT_EQ(bytes.count("\r\n"), TemplateFileLines);
    PrintTemplate t;
    LoadTemplateFile(t, templatePath(QStringLiteral("Nuovo modello")));
    EXPECT_EQ(t.page.sheetWidth, 210);
    EXPECT_TRUE(Dialogs().errorTexts().isEmpty());

    // A blank name (or one of other characters only) opens nothing.
    EXPECT_FALSE(EditTemplate(QStringLiteral(" ()"), QStringLiteral("Pmp")));
    EXPECT_EQ(Dialogs().errorTexts(), QStringList{QStringLiteral("Errore: File parametri documento non definito")});
}

TEST_F(TemplateWindowsTest, AnnullaLeavesTheFileAndBadNumbersSaveAsZeroWithOneMessage)
{
    // Clicking BitBtn2 discards the edit: EditTemplate returns false and the file bytes are
    // unchanged.
    const QByteArray before = fileBytes(QStringLiteral("MixDef001"));
    PrintTemplate original;
    LoadTemplateFile(original, templatePath(QStringLiteral("MixDef001")));
    OnModal(QStringLiteral("TFormModPdP"), [](QWidget *w) {
        auto *editor = static_cast<TFormModPdP *>(w);
        setCell(*editor, GridHeader, 0, PcX1, QStringLiteral("77"));
        Click(w, "BitBtn2");
    });
    EXPECT_FALSE(EditTemplate(QStringLiteral("MixDef001"), QStringLiteral("Pmp")));
    EXPECT_EQ(fileBytes(QStringLiteral("MixDef001")), before);

    OnModal(QStringLiteral("TFormModPdP"), [](QWidget *w) {
        auto *editor = static_cast<TFormModPdP *>(w);
        // "dieci" is saved as 0, while 44 in the same row is saved as typed. One error naming the
        // file is reported, and EditTemplate still returns true.
        setCell(*editor, GridHeader, 2, PcX1, QStringLiteral("dieci"));
        setCell(*editor, GridHeader, 2, PcY1, QStringLiteral("44"));
        Click(w, "BitBtn1");
    });
    EXPECT_TRUE(EditTemplate(QStringLiteral("MixDef001"), QStringLiteral("Pmp")));
    EXPECT_EQ(Dialogs().errorTexts(),
              QStringList{QStringLiteral("Errore: Dati numerici errati -> ") + templatePath(QStringLiteral("MixDef001"))});
    PrintTemplate t;
    LoadTemplateFile(t, templatePath(QStringLiteral("MixDef001")));
    EXPECT_EQ(t.header[2].x1, 0);
    EXPECT_EQ(t.header[2].y1, 44);
    // Everything else is as it was.
    original.header[2].x1 = 0;
    original.header[2].y1 = 44;
    // Under a design of figures the imprint has no position of its own.
    original.page.placeImprint = false;
    EXPECT_EQ(t, original);
}

// A save that cannot be written keeps the window open with the edits and the old file whole.
TEST_F(TemplateWindowsTest, OkThatCannotWriteKeepsTheEditsAndTheFile)
{
    // The save is blocked in two ways: a read-only file, then a simulated full disk. Permissions
    // are saved first and restored after every round, so later rounds and cleanup can still write
    // the file.
    enum class Block { ReadOnly, FullDisk };
    const QString path = templatePath(QStringLiteral("MixDef001"));
    for (const Block block : {Block::ReadOnly, Block::FullDisk}) {
        Dialogs().clear();
        const QByteArray before = fileBytes(QStringLiteral("MixDef001"));
        const QFileDevice::Permissions perms = QFile::permissions(path);
        if (block == Block::ReadOnly)
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        bool skipped = false;
        OnModal(QStringLiteral("TFormModPdP"), [block, &skipped](QWidget *w) {
            auto *editor = static_cast<TFormModPdP *>(w);
            setCell(*editor, GridHeader, 2, PcX1, QStringLiteral("150"));
            if (block == Block::FullDisk) {
                // The full-disk state lasts only for the click inside this block. When
                // disk.active() is false, the checks after the call are skipped for that round.
                quarztest::FullDisk disk(4096);
                skipped = !disk.active();
                Click(w, "BitBtn1");
            } else {
                Click(w, "BitBtn1");
            }
            // After the failed save the window must still be visible and hold the typed 150.
            // BitBtn2 then closes it, so EditTemplate returns false.
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(cell(*editor, GridHeader, 2, PcX1), QStringLiteral("150"));
            Click(w, "BitBtn2");
        });
        EXPECT_FALSE(EditTemplate(QStringLiteral("MixDef001"), QStringLiteral("Pmp")));
        QFile::setPermissions(path, perms);
        if (skipped)
            continue;
        EXPECT_EQ(fileBytes(QStringLiteral("MixDef001")), before);
        ASSERT_EQ(Dialogs().errorTexts().size(), 1);
        EXPECT_TRUE(Dialogs().errorTexts()[0].startsWith(QStringLiteral("Errore: Modello di stampa non salvato (")));
    }
}

// A template that is there but cannot be read is said so and not opened as an
// empty one, whose "OK" would replace it.
TEST_F(TemplateWindowsTest, ATemplateThatCannotBeReadIsNotOpened)
{
    // A directory at the template path exists but cannot be read as a file. The timer rejects the
    // editor if it ever appears, so the test fails instead of hanging. processEvents lets that
    // timer run when no modal loop did.
    QDir().mkpath(templatePath(QStringLiteral("Rotto")));
    QTimer::singleShot(0, qApp, [] {
        if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            w && w->objectName() == QStringLiteral("TFormModPdP")) {
            ADD_FAILURE() << "the editor opened on a file it could not read";
            w->reject();
        }
    });
    EXPECT_FALSE(EditTemplate(QStringLiteral("Rotto"), QStringLiteral("Pmp")));
    QCoreApplication::processEvents();
    ASSERT_EQ(Dialogs().errorTexts().size(), 1);
    EXPECT_TRUE(Dialogs().errorTexts()[0].startsWith(QStringLiteral("Errore: Impossibile leggere il file ")
                                                     + templatePath(QStringLiteral("Rotto"))));
    EXPECT_TRUE(QFileInfo(templatePath(QStringLiteral("Rotto"))).isDir());
}

// A cut whose clipboard file cannot be written leaves the row where it was.
TEST_F(TemplateWindowsTest, CutThatCannotWriteTheClipboardKeepsTheRow)
{
    TFormModPdP w;
    w.openTemplate(QStringLiteral("MixDef001"), QStringLiteral("Pmp"));
    w.show();
    const QString x1 = cell(w, GridHeader, 2, PcX1);
    ASSERT_FALSE(x1.isEmpty());
    // A folder in the clipboard file's place: it cannot be written.
    QDir().mkpath(WorkingFolder() + QStringLiteral("/AppModPdp.tmp"));
    clickCell(w, GridHeader, 2, PcX1);
    Child<QCheckBox>(&w, "CheckBox_Taglia")->setChecked(true);
    Click(&w, "BitBtn13");
    EXPECT_EQ(cell(w, GridHeader, 2, PcX1), x1);
    EXPECT_EQ(Dialogs().errorTexts().size(), 1);
}

TEST_F(TemplateWindowsTest, APickedPointOpensTheRowDrawnThere)
{
    // Starting from default template 1, every detail row is cleared and a single Aggregati row is
    // placed at (150,130) with Lung1 20 and Size1 10.
    PrintTemplate t = BuildDefaultTemplate(1);
    for (auto &table : t.detail)
        for (RecParDoc2 &p : table)
            p = RecParDoc2();
    RecParDoc2 &p = t.detail[DetailAggregati][2];
    p.x1 = 150;
    p.y1 = 130;
    p.Lung1 = 20;
    p.Size1 = 10;
    // Nothing earlier at that point.
    for (RecParDoc2 &h : t.header)
        if (h.y1 > 125 && h.y1 < 135)
            h = RecParDoc2();
    for (TemplateFigure &f : t.figures)
        f = TemplateFigure();
    for (TemplateConstant &c : t.constants)
        c = TemplateConstant();
    ASSERT_TRUE(SaveTemplateFile(t, templatePath(QStringLiteral("Pick"))));

    TFormModPdP w;
    w.openTemplate(QStringLiteral("Pick"), QStringLiteral("Pmp"));
    // Point (160,131) lies within that row, so the editor turns to tab 2 and selects row 2. One
    // detailStep lower, where a second aggregate would print, nothing matches: the tab stays 0 and
    // the cursor is GridNone.
    w.showPointAt(160, 131);
    EXPECT_EQ(Child<QTabWidget>(&w, "PageControl1")->currentIndex(), 2);
    EXPECT_EQ(Child<QTabWidget>(&w, "PageControl1")->tabText(2), QStringLiteral("Aggregati"));
    EXPECT_EQ(w.cursor().grid, GridAggregati);
    EXPECT_EQ(w.cursor().row, 2);
    EXPECT_EQ(w.grid(GridAggregati)->currentRow(), 2);

    // Where the second aggregate prints (one detail step below) nothing is found.
    TFormModPdP other;
    other.openTemplate(QStringLiteral("Pick"), QStringLiteral("Pmp"));
    other.showPointAt(160, 131 + t.page.detailStep);
    EXPECT_EQ(Child<QTabWidget>(&other, "PageControl1")->currentIndex(), 0);
    EXPECT_EQ(other.cursor().grid, GridNone);
}

TEST_F(TemplateWindowsTest, EnterTidiesTheCellCopiesPlusAndFollowsLineNotes)
{
    TFormModPdP w;
    w.openTemplate(QStringLiteral("Vuoto"), QStringLiteral("Pmp"));
    w.show();
    QTableWidget *g = w.grid(GridHeader);
    // A "+" copies the value from the row above when Return is pressed, so row 4 becomes 12,5.
    setCell(w, GridHeader, 3, PcX1, QStringLiteral("12,5"));
    setCell(w, GridHeader, 4, PcX1, QStringLiteral("+"));
    g->setFocus();
    g->setCurrentCell(4, PcX1);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(cell(w, GridHeader, 4, PcX1), QStringLiteral("12,5"));

    // "si" in the PcOff column becomes "S". "tre" in a number column is left as typed and gives
    // one error.
    setCell(w, GridHeader, 4, PcOff, QStringLiteral("si"));
    g->setCurrentCell(4, PcOff);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(cell(w, GridHeader, 4, PcOff), QStringLiteral("S"));

    setCell(w, GridHeader, 4, PcY1, QStringLiteral("tre"));
    g->setCurrentCell(4, PcY1);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(cell(w, GridHeader, 4, PcY1), QStringLiteral("tre"));
    EXPECT_EQ(Dialogs().errorTexts(), QStringList{QStringLiteral("Errore: Valore numerico errato (tre)")});

    // A font size is a whole number: shown as the size that will be stored.
    setCell(w, GridHeader, 4, PcSize1, QStringLiteral("10,5"));
    g->setCurrentCell(4, PcSize1);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(cell(w, GridHeader, 4, PcSize1), QStringLiteral("11"));

    // The note decides what Return copies. In a "Linea verticale" row X1 is copied to X2; in a
    // "Riga Orizzontale" row Y1 is copied to Y2, but X1 is not.
    QTableWidget *f = w.grid(GridFigures);
    setCell(w, GridFigures, 0, FcNote, QStringLiteral("Linea verticale"));
    setCell(w, GridFigures, 0, FcX1, QStringLiteral("50"));
    setCell(w, GridFigures, 1, FcNote, QStringLiteral("Riga Orizzontale"));
    setCell(w, GridFigures, 1, FcY1, QStringLiteral("80,25"));
    setCell(w, GridFigures, 1, FcX1, QStringLiteral("30"));
    f->setFocus();
    f->setCurrentCell(0, FcX1);
    QTest::keyClick(f, Qt::Key_Return);
    f->setCurrentCell(1, FcY1);
    QTest::keyClick(f, Qt::Key_Return);
    f->setCurrentCell(1, FcX1);
    QTest::keyClick(f, Qt::Key_Return);
    EXPECT_EQ(cell(w, GridFigures, 0, FcX2), QStringLiteral("50"));
    EXPECT_EQ(cell(w, GridFigures, 1, FcY2), QStringLiteral("80,25"));
    EXPECT_EQ(cell(w, GridFigures, 1, FcX2), QString()); // X1 of a horizontal line is not copied

    // Typed into the cell and left with Enter.
    auto typeInto = [&](int row, int col, const QString &text, Qt::Key key) {
        f->setCurrentCell(row, col);
        f->editItem(f->item(row, col));
        auto *editor = f->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, key);
        QApplication::processEvents();
    };
    typeInto(0, FcX1, QStringLiteral("60,50"), Qt::Key_Return);
    EXPECT_EQ(cell(w, GridFigures, 0, FcX1), QStringLiteral("60,5"));
    EXPECT_EQ(cell(w, GridFigures, 0, FcX2), QStringLiteral("60,5"));
}

TEST_F(TemplateWindowsTest, ButtonsFollowTheCellLastClicked)
{
    TFormModPdP w;
    w.openTemplate(QStringLiteral("MixDef001"), QStringLiteral("Pmp"));
    w.show();
    auto enabled = [&w](const char *name) { return Child<QWidget>(&w, name)->isEnabled(); };
    auto visible = [&w](const char *name) { return Child<QWidget>(&w, name)->isVisible(); };
    // No grid yet.
    for (const char *n : {"BitBtn4_car", "BitBtn6_dis", "BitBtn7_Col", "BitBtn7_All", "Button_Att", "Button_Dis",
                          "BitBtn5_dupl", "BitBtn8", "BitBtn13", "BitBtn14", "BitBtn15", "Button_OptCol"})
        EXPECT_FALSE(enabled(n)) << n;
    EXPECT_TRUE(enabled("Button_calc"));
    EXPECT_TRUE(enabled("BitBtn3"));
    EXPECT_FALSE(visible("CheckBox_Taglia"));

    // Each case gives the grid and column pressed on row 1, then the expected enabled state of
    // BitBtn4_car, BitBtn6_dis, BitBtn7_Col and BitBtn7_All, in that order. For example, a
    // figure's FcX2 enables only BitBtn6_dis.
    struct Case
    {
        int grid, col;
        bool font, kind, colour, align;
    };
    const Case cases[] = {
        {GridHeader, PcX1, true, false, false, true},
        {GridHeader, PcAlign1, false, false, false, true},
        {GridAdditivo, PcAlign2, false, false, false, true},
        {GridConstants, PcField, true, false, false, true},
        {GridFigures, FcX2, false, true, false, false},
        {GridFigures, FcLineColour, false, false, true, false},
        {GridFigures, FcBackColour, false, false, true, false},
        {GridFigures, FcThickness, false, false, false, false},
    };
    for (const Case &c : cases) {
        // The grid constant is used as the tab index, so each case opens its grid's tab before
        // pressing.
        Child<QTabWidget>(&w, "PageControl1")->setCurrentIndex(c.grid);
        clickCell(w, c.grid, 1, c.col);
        EXPECT_EQ(enabled("BitBtn4_car"), c.font) << c.grid << "/" << c.col;
        EXPECT_EQ(enabled("BitBtn6_dis"), c.kind) << c.grid << "/" << c.col;
        EXPECT_EQ(enabled("BitBtn7_Col"), c.colour) << c.grid << "/" << c.col;
        EXPECT_EQ(enabled("BitBtn7_All"), c.align) << c.grid << "/" << c.col;
        EXPECT_TRUE(enabled("BitBtn5_dupl"));
        EXPECT_TRUE(visible("CheckBox_Taglia"));
        // BitBtn5_dupl and CheckBox_Taglia appear for any pressed cell. Button_Tab appears only
        // for GridConstants.
        EXPECT_EQ(visible("Button_Tab"), c.grid == GridConstants);
    }

    // Activate / deactivate follow the row's "Disattiva".
    Child<QTabWidget>(&w, "PageControl1")->setCurrentIndex(GridHeader);
    // On an active row, Button_Dis is enabled and Button_Att is not. Button_Dis writes "S" into
    // PcOff and Button_Att clears it again.
    clickCell(w, GridHeader, 0, PcX1);
    EXPECT_TRUE(enabled("Button_Dis"));
    EXPECT_FALSE(enabled("Button_Att"));
    Click(&w, "Button_Dis");
    EXPECT_EQ(cell(w, GridHeader, 0, PcOff), QStringLiteral("S"));
    EXPECT_TRUE(enabled("Button_Att"));
    Click(&w, "Button_Att");
    EXPECT_EQ(cell(w, GridHeader, 0, PcOff), QString());
    // "Carattere" on "Disattiva" toggles it.
    clickCell(w, GridHeader, 0, PcOff);
    Click(&w, "BitBtn4_car");
    EXPECT_EQ(cell(w, GridHeader, 0, PcOff), QStringLiteral("S"));

    // "Taglia" renames the copy buttons.
    Child<QCheckBox>(&w, "CheckBox_Taglia")->setChecked(true);
    EXPECT_EQ(Child<QPushButton>(&w, "BitBtn13")->text(), QStringLiteral("Taglia riga"));
    EXPECT_EQ(Child<QPushButton>(&w, "BitBtn14")->text(), QStringLiteral("Taglia e aggiungi riga"));

    // Opening a page forgets the cell.
    Child<QTabWidget>(&w, "PageControl1")->setCurrentIndex(0);
    EXPECT_EQ(w.cursor().grid, GridNone);
    EXPECT_FALSE(enabled("BitBtn5_dupl"));
}

TEST_F(TemplateWindowsTest, FontColourAndPickersWriteTheRow)
{
    TFormModPdP w;
    w.openTemplate(QStringLiteral("Vuoto"), QStringLiteral("Pmp"));
    w.show();
    // Pressing PcL2 targets the second text of the row, and PcFont1 stays empty. Bold plus italic
    // is stored as style 3. The colour (0,0,255) is stored with blue in the high byte: 255 × 65536
    // = 16 711 680, shown with space separators.
    clickCell(w, GridHeader, 2, PcL2);
    QFont f(QStringLiteral("Courier New"));
    f.setPointSize(14);
    f.setBold(true);
    f.setItalic(true);
    SetNextFont(f);
    SetNextColour(QColor(0, 0, 255));
    Click(&w, "BitBtn4_car");
    EXPECT_EQ(cell(w, GridHeader, 2, PcFont2), f.family());
    EXPECT_EQ(cell(w, GridHeader, 2, PcStyle2), QStringLiteral("3"));
    EXPECT_EQ(cell(w, GridHeader, 2, PcSize2), QStringLiteral("14"));
    EXPECT_EQ(cell(w, GridHeader, 2, PcColour2), QStringLiteral("16 711 680"));
    EXPECT_EQ(cell(w, GridHeader, 2, PcFont1), QString());

    // The alignment picker on position 1 of a header row offers the caption box.
    clickCell(w, GridHeader, 2, PcX1);
    // On position 1 of a header row the picker offers CheckBox1. RadioAlign2 with the box checked
    // returns 102, that is, 100 plus the alignment.
    OnModal(QStringLiteral("TFormScAllineam"), [](QWidget *d) {
        EXPECT_TRUE(Child<QCheckBox>(d, "CheckBox1")->isVisible());
        Child<QRadioButton>(d, "RadioAlign2")->setChecked(true);
        Child<QCheckBox>(d, "CheckBox1")->setChecked(true);
        Click(d, "BitBtn1");
    });
    Click(&w, "BitBtn7_All");
    EXPECT_EQ(cell(w, GridHeader, 2, PcAlign1), QStringLiteral("102"));

    // Figures: kind picker and colour.
    clickCell(w, GridFigures, 0, FcNote);
    // RadioKind4 writes "4-Ellisse" into FcKind. An invalid QColor is refused with one error and
    // leaves FcBackColour empty.
    OnModal(QStringLiteral("TFormScTipo"), [](QWidget *d) {
        Child<QRadioButton>(d, "RadioKind4")->setChecked(true);
        Click(d, "BitBtn1");
    });
    Click(&w, "BitBtn6_dis");
    EXPECT_EQ(cell(w, GridFigures, 0, FcKind), QStringLiteral("4-Ellisse"));
    clickCell(w, GridFigures, 0, FcBackColour);
    SetNextColour(QColor());
    Click(&w, "BitBtn7_Col");
    EXPECT_EQ(cell(w, GridFigures, 0, FcBackColour), QString());
    EXPECT_EQ(Dialogs().errorTexts(), QStringList{QStringLiteral("Errore: Colore selezionato errato")});
}

TEST_F(TemplateWindowsTest, RowsTravelBetweenTwoTemplatesThroughTheClipboardFile)
{
    TFormModPdP a;
    a.openTemplate(QStringLiteral("MixDef001"), QStringLiteral("Pmp"));
    a.show();
    // Finds the first Aggregati row with text, among the first 60 rows. Its cells from PcL1 to
    // PcCount are kept so they can be compared after the transfer.
    int source = -1;
    for (int r = 0; r < 60 && source < 0; ++r)
        if (NotBlank(cell(a, GridAggregati, r, PcL1)))
            source = r;
    ASSERT_GE(source, 0);
    const QStringList row = [&] {
        QStringList l;
        for (int c = PcL1; c < PcCount; ++c)
            l.append(cell(a, GridAggregati, source, c));
        return l;
    }();
    clickCell(a, GridAggregati, source, PcX1);
    Child<QCheckBox>(&a, "CheckBox_Taglia")->setChecked(true);
    // The cut empties the row and writes AppModPdp.tmp in the working folder. A second editor
    // pastes from that file with BitBtn15, so the same cells appear in its row 7 and the cursor
    // stays on row 7.
    Click(&a, "BitBtn13");
    EXPECT_EQ(cell(a, GridAggregati, source, PcL1), QString()); // cut
    EXPECT_TRUE(QFile::exists(WorkingFolder() + QStringLiteral("/AppModPdp.tmp")));

    TFormModPdP b;
    b.openTemplate(QStringLiteral("Nuovo"), QStringLiteral("Pmp"));
    b.show();
    clickCell(b, GridAggregati, 7, PcX1);
    Click(&b, "BitBtn15");
    QStringList pasted;
    for (int c = PcL1; c < PcCount; ++c)
        pasted.append(cell(b, GridAggregati, 7, c));
    EXPECT_EQ(pasted, row);
    EXPECT_EQ(cell(b, GridAggregati, 7, PcField), QStringLiteral("Umidità"));
    EXPECT_EQ(b.cursor().row, 7);
}

TEST_F(TemplateWindowsTest, ReduceTheWholeDesignAndCentreIt)
{
    TFormModPdP w;
    w.openTemplate(QStringLiteral("MixDef001"), QStringLiteral("Pmp"));
    w.show();
    // The unsaved 100 typed into the grid must be scaled too. In RadioButton_Riduci mode
    // SpinEdit_yDi is hidden, and Button_Trasla is renamed and stays disabled until an axis box is
    // checked. 10% leaves X1 at 90 and the width at RoundEven(width × 0.9).
    const PrintTemplate before = w.editedTemplate();
    // Typed but not yet saved: the operation sees it.
    setCell(w, GridHeader, 0, PcX1, QStringLiteral("100"));
    Child<QRadioButton>(&w, "RadioButton_Riduci")->setChecked(true);
    EXPECT_FALSE(Child<QWidget>(&w, "SpinEdit_yDi")->isVisible());
    EXPECT_FALSE(Child<QWidget>(&w, "Button_Trasla")->isEnabled());
    EXPECT_EQ(Child<QPushButton>(&w, "Button_Trasla")->text(), QStringLiteral("Riduci"));
    Child<QCheckBox>(&w, "CheckBox_X")->setChecked(true);
    Child<QCheckBox>(&w, "CheckBox_Y")->setChecked(true);
    Child<QSpinBox>(&w, "SpinEdit_xDi")->setValue(10);
    Click(&w, "Button_Trasla");
    EXPECT_EQ(Dialogs().boxTexts(), QStringList{QStringLiteral("Operazione terminata")});
    EXPECT_EQ(Child<QSpinBox>(&w, "SpinEdit_Larg")->value(), RoundEven(before.page.sheetWidth * 0.9));
    EXPECT_EQ(cell(w, GridHeader, 0, PcX1), QStringLiteral("90"));
    EXPECT_TRUE(Child<QLabel>(&w, "Label_Dimensioni")->text().startsWith(QStringLiteral("Dimensioni Schema: - Orizzontali Min ")));

    // Nothing to move: refused.
    Dialogs().clear();
    // A move of 0 in RadioButton_Trasla mode is refused with one error.
    Child<QRadioButton>(&w, "RadioButton_Trasla")->setChecked(true);
    Child<QSpinBox>(&w, "SpinEdit_xDi")->setValue(0);
    Click(&w, "Button_Trasla");
    EXPECT_EQ(Dialogs().errorTexts(), QStringList{QStringLiteral("Errore: Valori impostati non corretti")});

    // The expected left space is computed from the state collected after both operations, using
    // the same CentredLeftSpace and ComputeExtents that JvXPButton1 must match.
    PrintTemplate now;
    w.collect(now);
    Click(&w, "JvXPButton1");
    EXPECT_EQ(Child<QSpinBox>(&w, "SpinEdit_SpSx")->value(), CentredLeftSpace(now, ComputeExtents(now)));
}

TEST_F(TemplateWindowsTest, PdfDuplicateLeavesTheSourceUnchanged)
{
    // Image 0 is inserted, so tab 8 shows Panel_Im1 but not Panel_Im2. Button_Pdf switches the
    // window to Bolla_Pdf and hides itself, and ButtonDefIm2 sets image 1 to the watermark name.
    // OK writes only the duplicate; Bolla stays byte-identical and its header is copied unchanged.
    PrintTemplate t = BuildDefaultTemplate(1);
    t.images[0].insert = true;
    t.images[0].fileName = QStringLiteral("Logo1.bmp");
    ASSERT_TRUE(SaveTemplateFile(t, templatePath(QStringLiteral("Bolla"))));
    const QByteArray before = fileBytes(QStringLiteral("Bolla"));

    OnModal(QStringLiteral("TFormModPdP"), [](QWidget *w) {
        Child<QTabWidget>(w, "PageControl1")->setCurrentIndex(8);
        EXPECT_TRUE(Child<QWidget>(w, "Panel_Im1")->isVisible());
        EXPECT_FALSE(Child<QWidget>(w, "Panel_Im2")->isVisible());
        EXPECT_TRUE(Child<QWidget>(w, "Button_Pdf")->isVisible());
        Click(w, "Button_Pdf");
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Modifica File Parametri Bolla_Pdf"));
        EXPECT_FALSE(Child<QWidget>(w, "Button_Pdf")->isVisible());
        Click(w, "ButtonDefIm2");
        Click(w, "BitBtn1");
    });
    EXPECT_TRUE(EditTemplate(QStringLiteral("Bolla"), QStringLiteral("Pmp")));
    EXPECT_EQ(fileBytes(QStringLiteral("Bolla")), before);
    PrintTemplate dup;
    ASSERT_TRUE(LoadTemplateFile(dup, templatePath(QStringLiteral("Bolla_Pdf"))).opened);
    EXPECT_EQ(dup.images[1].fileName, QStringLiteral("Logo1-f.bmp"));
    EXPECT_EQ(dup.header, t.header);

    // A duplicate is edited in place: no button.
    TFormModPdP w;
    w.openTemplate(QStringLiteral("Bolla_Pdf"), QStringLiteral("Pmp"));
    w.show();
    Child<QTabWidget>(&w, "PageControl1")->setCurrentIndex(8);
    EXPECT_FALSE(Child<QWidget>(&w, "Button_Pdf")->isVisible());
    // Opening a _Pdf template directly hides Button_Pdf, and duplicatePath equals currentPath.
    EXPECT_EQ(w.duplicatePath(), w.currentPath());
}

TEST_F(TemplateWindowsTest, OneFontForEveryField)
{
    TFormModPdP w;
    w.openTemplate(QStringLiteral("MixDef001"), QStringLiteral("Pmp"));
    w.show();
    // Button_AssCar appears only after Button_Car has picked a font. Assigning then leaves every
    // non-empty PcFont1 among the first 240 header rows equal to the family shown in Edit_Car.
    EXPECT_FALSE(Child<QWidget>(&w, "Button_AssCar")->isVisible());
    SetNextFont(QFont(QStringLiteral("Courier New")));
    Click(&w, "Button_Car");
    EXPECT_TRUE(Child<QWidget>(&w, "Button_AssCar")->isVisible());
    Click(&w, "Button_AssCar");
    EXPECT_EQ(Dialogs().boxTexts(), QStringList{QStringLiteral("Operazione (Assegna caratteri) terminata")});
    const QString family = Child<QLineEdit>(&w, "Edit_Car")->text();
    for (int r = 0; r < 240; ++r) {
        const QString name = cell(w, GridHeader, r, PcFont1);
        EXPECT_TRUE(name.isEmpty() || name == family) << r;
    }
}

TEST_F(TemplateWindowsTest, ImportCopiesAnotherTemplateUntilOk)
{
    // With systemFileDialogs on, BitBtn3 takes its file from queueFileAnswer. The copied template
    // fills the grids and spin boxes only, and no file is written for Nuovo until OK.
    MixGlobal().local.systemFileDialogs = true;
    TFormModPdP w;
    w.openTemplate(QStringLiteral("Nuovo"), QStringLiteral("Pmp"));
    w.show();
    quarztest::Dialogs().queueFileAnswer(templatePath(QStringLiteral("MixDef002")));
    Click(&w, "BitBtn3");
    PrintTemplate shown;
    w.collect(shown);
    PrintTemplate source;
    LoadTemplateFile(source, templatePath(QStringLiteral("MixDef002")));
    EXPECT_EQ(shown.header, source.header);
    EXPECT_EQ(Child<QSpinBox>(&w, "SpinEdit_Larg")->value(), source.page.sheetWidth);
    EXPECT_FALSE(QFile::exists(templatePath(QStringLiteral("Nuovo"))));

    // A file that is not a template changes nothing.
    writeFile(QStringLiteral("Archivi/Altro.Pmp"), "non un modello\r\n");
    // A file that is not a template gives one error and leaves the shown width as it was.
    quarztest::Dialogs().queueFileAnswer(templatePath(QStringLiteral("Altro")));
    Click(&w, "BitBtn3");
    EXPECT_EQ(Dialogs().errorTexts(), QStringList{QStringLiteral("Errore: File parametri errato")});
    EXPECT_EQ(Child<QSpinBox>(&w, "SpinEdit_Larg")->value(), source.page.sheetWidth);

    // The program's own chooser when the system dialogs are off.
    MixGlobal().local.systemFileDialogs = false;
    // With system dialogs off, TFormScNfil opens instead. Rejecting it changes nothing.
    OnModal(QStringLiteral("TFormScNfil"), [](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Parametri da copiare"));
        static_cast<QDialog *>(d)->reject();
    });
    Click(&w, "BitBtn3");
    EXPECT_EQ(Child<QSpinBox>(&w, "SpinEdit_Larg")->value(), source.page.sheetWidth);
}

TEST_F(TemplateWindowsTest, ConstantsTakeTheirTextFromTheValueTable)
{
    // The value table holds one section, [RigaInd1]. Double-clicking a PcField cell in the
    // constants grid opens FormTabell, and confirming row 0 writes the section name into the cell.
    writeFile(QStringLiteral("Archivi/TabPdpCostanti.tab"), "[RigaInd1]\r\nRagione sociale\r\n");
    TFormModPdP w;
    w.openTemplate(QStringLiteral("Vuoto"), QStringLiteral("Pmp"));
    w.show();
    Child<QTabWidget>(&w, "PageControl1")->setCurrentIndex(GridConstants);
    OnModal(QStringLiteral("FormTabell"), [](QWidget *d) {
        auto *g = Child<QTableWidget>(d, "StringGrid1_Vis");
        g->setCurrentCell(0, 0);
        Click(d, "BitBtn1");
    });
    emit w.grid(GridConstants)->cellDoubleClicked(4, PcField);
    EXPECT_EQ(cell(w, GridConstants, 4, PcField), QStringLiteral("[RigaInd1]"));
    // The grid's own column is fixed in the detail tables.
    EXPECT_FALSE(w.grid(GridAcqua)->item(0, PcField)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(w.grid(GridConstants)->item(0, PcField)->flags() & Qt::ItemIsEditable);
}

TEST_F(TemplateWindowsTest, ChooserEditsTheSelectedTemplateAndDrawsItAgain)
{
    LoadedMix mix;
    // The chooser draws a preview bitmap. Button_Mod opens the editor on the selected template;
    // halving the width and clicking OK makes the preview redraw at another size.
    TFormLeggiPdp w(mix);
    w.start(QStringLiteral("MixDef002"));
    w.show();
    ASSERT_NE(PreviewBitmap(), nullptr);
    const QSize before = PreviewBitmap()->size();
    OnModal(QStringLiteral("TFormModPdP"), [](QWidget *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Modifica File Parametri MixDef002"));
        auto *width = Child<QSpinBox>(e, "SpinEdit_Larg");
        width->setValue(width->value() / 2);
        Click(e, "BitBtn1");
    });
    Click(&w, "Button_Mod");
    ASSERT_NE(PreviewBitmap(), nullptr);
    EXPECT_NE(PreviewBitmap()->size(), before);
    // The selection is kept as the list writes it: first letter upper case and the rest lower
    // case, so MixDef002 becomes Mixdef002.
    EXPECT_EQ(w.selected(), QStringLiteral("Mixdef002")); // the list entry, drawn again
}

// ---- pickers -------------------------------------------------------------------------------

TEST_F(TemplateWindowsTest, AlignmentPickerPreselectsAndReturnsTheCode)
{
    // Each case gives the code passed in, whether CheckBox1 is offered, the radio button expected
    // checked, the expected box state and the code after BitBtn1. Traced: 103 keeps Align3 with
    // the box, -4 becomes 0, and 57 shows Align3 and returns 3.
    struct Case
    {
        int code;
        bool offer;
        const char *checked;
        bool caption;
        int returned;
    };
    const Case cases[] = {
        {103, true, "RadioAlign3", true, 103},
        {2, true, "RadioAlign2", false, 2},
        {-4, true, "RadioAlign0", false, 0},
        {57, true, "RadioAlign3", false, 3},
        {101, false, "RadioAlign1", true, 101}, // no caption box for constants: the flag stays as it was
        {2, false, "RadioAlign2", false, 2},
    };
    for (const Case &c : cases) {
        OnModal(QStringLiteral("TFormScAllineam"), [c](QWidget *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Scelta Allineamento"));
            EXPECT_TRUE(Child<QRadioButton>(d, c.checked)->isChecked()) << c.code;
            EXPECT_EQ(Child<QCheckBox>(d, "CheckBox1")->isChecked(), c.caption) << c.code;
            EXPECT_EQ(Child<QCheckBox>(d, "CheckBox1")->isVisible(), c.offer) << c.code;
            Click(d, "BitBtn1");
        });
        int code = c.code;
        EXPECT_TRUE(PickAlignment(code, c.offer));
        EXPECT_EQ(code, c.returned);
    }
    // BitBtn2 makes PickAlignment return false and leaves the code at 57.
    OnModal(QStringLiteral("TFormScAllineam"), [](QWidget *d) { Click(d, "BitBtn2"); });
    int code = 57;
    EXPECT_FALSE(PickAlignment(code, true));
    EXPECT_EQ(code, 57);
}

TEST_F(TemplateWindowsTest, FigureKindPickerPreselectsAndReturnsTheKind)
{
    // 0 and -3 preselect RadioKind1, 4 preselects RadioKind4 and 9 preselects RadioKind6. Choosing
    // RadioKind5 returns 5 every time. BitBtn2 returns false and leaves the kind unchanged.
    const std::pair<int, const char *> cases[] = {{0, "RadioKind1"}, {-3, "RadioKind1"}, {4, "RadioKind4"}, {9, "RadioKind6"}};
    for (const auto &[kind, checked] : cases) {
        OnModal(QStringLiteral("TFormScTipo"), [checked](QWidget *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Tipo di disegno"));
            EXPECT_TRUE(Child<QRadioButton>(d, checked)->isChecked()) << checked;
            Child<QRadioButton>(d, "RadioKind5")->setChecked(true);
            Click(d, "BitBtn1");
        });
        int k = kind;
        EXPECT_TRUE(PickFigureKind(k));
        EXPECT_EQ(k, 5);
    }
    OnModal(QStringLiteral("TFormScTipo"), [](QWidget *d) { Click(d, "BitBtn2"); });
    int k = 0;
    EXPECT_FALSE(PickFigureKind(k));
    EXPECT_EQ(k, 0);
}

// ---- the chooser -------------------------------------------------------------------------------

TEST_F(TemplateWindowsTest, ChooserListsFiltersAndChooses)
{
    // The three default templates are removed, so only the three saved here are listed. The list
    // is sorted and shortened: "Ddt-cb   prova" is shown as Ddt-cb, while fullNames keeps the
    // whole name.
    for (const char *n : {"MixDef001.Pmp", "MixDef002.Pmp", "MixDef003.Pmp"})
        QFile::remove(WorkingFolder() + QLatin1Char('/') + QLatin1String(n));
    const PrintTemplate t = BuildDefaultTemplate(1);
    ASSERT_TRUE(SaveTemplateFile(t, templatePath(QStringLiteral("mix-lg"))));
    ASSERT_TRUE(SaveTemplateFile(t, templatePath(QStringLiteral("Mix standard"))));
    ASSERT_TRUE(SaveTemplateFile(t, templatePath(QStringLiteral("Ddt-cb   prova"))));

    LoadedMix mix;
    TFormLeggiPdp w(mix);
    w.start(QStringLiteral("Mix standard"));
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" Elenco Modelli documento"));
    EXPECT_EQ(w.shownNames(), (QStringList{QStringLiteral("Ddt-cb"), QStringLiteral("Mix standard"), QStringLiteral("Mix-lg")}));
    EXPECT_EQ(w.fullNames()[0], QStringLiteral("Ddt-cb   prova"));
    // "Ddt-cb   prova-" holds "-cb " but not "-cb-".
    EXPECT_EQ(w.categoriesOffered(), QStringList{QStringLiteral("Logo Azienda")});
    EXPECT_EQ(Child<QGroupBox>(&w, "GroupBox_Anteprima")->title(), QStringLiteral(" Anteprima: Mix standard "));
    ASSERT_NE(PreviewBitmap(), nullptr);
    EXPECT_EQ(w.selected(), QStringLiteral("Mix standard"));

    auto *categories = Child<QListWidget>(&w, "CheckListBox1");
    // Checking the only category leaves just Mix-lg. CheckBox_Non inverts the filter and changes
    // the group title.
    categories->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(w.shownNames(), QStringList{QStringLiteral("Mix-lg")});
    Child<QCheckBox>(&w, "CheckBox_Non")->setChecked(true);
    EXPECT_EQ(w.shownNames(), (QStringList{QStringLiteral("Ddt-cb"), QStringLiteral("Mix standard")}));
    EXPECT_EQ(Child<QGroupBox>(&w, "GroupBox_Filtro")->title(), QStringLiteral(" NON visualizzare i modelli con ... "));

    // The short name stands for the full one.
    auto *list = Child<QListWidget>(&w, "ListBox_Vis");
    // Selecting a shortened entry makes selected() return the full file name, while the preview
    // title shows the short one.
    list->setCurrentRow(0);
    EXPECT_EQ(w.selected(), QStringLiteral("Ddt-cb   prova"));
    EXPECT_EQ(Child<QGroupBox>(&w, "GroupBox_Anteprima")->title(), QStringLiteral(" Anteprima: Ddt-cb "));

    // Enlarged: list hidden, navigation shown.
    Click(&w, "Button_Ingr");
    EXPECT_TRUE(w.enlarged());
    EXPECT_FALSE(Child<QWidget>(&w, "GroupBox_Modelli")->isVisible());
    EXPECT_TRUE(Child<QWidget>(&w, "Panel_Nav")->isVisible());
    EXPECT_FALSE(Child<QWidget>(&w, "Button_Prec")->isEnabled());
    Click(&w, "Button_Succ");
    EXPECT_EQ(w.selected(), QStringLiteral("Mix standard"));
    EXPECT_FALSE(Child<QWidget>(&w, "Button_Succ")->isEnabled());
    Click(&w, "Button_Rid");
    EXPECT_FALSE(w.enlarged());
    w.close();
}

TEST_F(TemplateWindowsTest, ChooserReturnsTheChoiceOrTheCurrentName)
{
    LoadedMix mix;
    // BitBtn1 returns the chosen entry and BitBtn2 returns the starting name. A double click acts
    // like BitBtn1, and "Mix (2)" is listed and returned as "Mix 2".
    OnModal(QStringLiteral("TFormLeggiPdp"), [](QWidget *w) {
        Child<QListWidget>(w, "ListBox_Vis")->setCurrentRow(1);
        Click(w, "BitBtn1");
    });
    EXPECT_EQ(ChooseTemplate(QStringLiteral("MixDef001"), mix), QStringLiteral("Mixdef002"));
    OnModal(QStringLiteral("TFormLeggiPdp"), [](QWidget *w) {
        Child<QListWidget>(w, "ListBox_Vis")->setCurrentRow(1);
        Click(w, "BitBtn2");
    });
    EXPECT_EQ(ChooseTemplate(QStringLiteral("MixDef001"), mix), QStringLiteral("MixDef001"));
    // A name with other characters is listed and chosen without them.
    ASSERT_TRUE(QFile::copy(templatePath(QStringLiteral("MixDef001")), templatePath(QStringLiteral("Mix (2)"))));
    OnModal(QStringLiteral("TFormLeggiPdp"), [](QWidget *w) {
        auto *list = Child<QListWidget>(w, "ListBox_Vis");
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Mix 2"));
        list->setCurrentRow(0);
        emit list->itemDoubleClicked(list->item(0));
    });
    EXPECT_EQ(ChooseTemplate(QStringLiteral("MixDef001"), mix), QStringLiteral("Mix 2"));
}

TEST_F(TemplateWindowsTest, ChooserDeletesAfterConfirmation)
{
    LoadedMix mix;
    TFormLeggiPdp w(mix);
    w.start(QStringLiteral("MixDef003"));
    w.show();
    // AnswerNo keeps the file and AnswerYes deletes it. The same question is asked both times, and
    // the list is refreshed without the deleted entry.
    Dialogs().queueAnswer(AnswerNo);
    Click(&w, "JvXPButton1");
    EXPECT_TRUE(QFile::exists(templatePath(QStringLiteral("MixDef003"))));
    Dialogs().queueAnswer(AnswerYes);
    Click(&w, "JvXPButton1");
    EXPECT_EQ(Dialogs().questionTexts(), QStringList(2, QStringLiteral("Confermi cancellazione modello \"MixDef003\"")));
    EXPECT_FALSE(QFile::exists(templatePath(QStringLiteral("MixDef003"))));
    EXPECT_EQ(w.shownNames(), (QStringList{QStringLiteral("Mixdef001"), QStringLiteral("Mixdef002")}));
    // Gone already: nothing asked.
    Click(&w, "JvXPButton1");
    EXPECT_EQ(Dialogs().questionTexts().size(), 2);
}

} // namespace
