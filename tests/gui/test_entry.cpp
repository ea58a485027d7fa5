// The entry window driven as a user drives it: new, view, modify, the
// calculation typed through the fields, percentages, selections and tests.
#include "gui/test_entry_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "foundation/dates.h"
#include "foundation/paths.h"
#include "mix/activitylog.h"
#include "mix/mixcalc.h"
#include "mix/ui/legmix.h"

using namespace entrytest;
using quarztest::Dialogs;

namespace {

// Fixture for the entry window tests on top of RecordWindowTest. It stores record 1 of 2015
// through the model, reads the mix activity log, and types the worked example's inputs into an
// open window. Tests that need the modal loop register a callback with OnModal before calling
// OpenMixRecord, which returns once the window is closed. The others call window->prepare directly
// and inspect the widgets.
class EntryWindowTest : public RecordWindowTest
{
protected:
    // A stored record 1/2015 of the worked example, written through the model.
    void storeWorkedExample(const QString &insertedBy = QStringLiteral("P.1 -> 01/01/2015 08:00:00"))
    {
        // Starts from a reset record, then sets the number and year explicitly, loads the worked
        // example values and adds a known insertion stamp, so
        // ModifyStampsTheLastChangeAndKeepsTheInsertion can check that the stamp survives a save.
        LoadedMix m;
        ResetLoadedMix(m, QStringLiteral("1"), 46000, kDefaultStrengthNames, kDefaultDosageNames,
                       QDateTime(QDate(2015, 3, 2), QTime(8, 30)));
        m.number = QStringLiteral("1");
        m.year = 2015;
        quarztest::SetWorkedExampleLoad(m);
        m.Edit_InsDa = insertedBy;
        m.Edit_Cli = QStringLiteral("Bianchi");
        // The year's folder has to exist before the record is written;
        // RecordThatCannotBeWrittenKeepsTheEntryOnScreen puts a file in its place to make writing
        // fail.
        EnsureYearFolder(2015);
        QString error;
        // The write error text is printed with the failure; an ASSERT inside a helper ends only
        // the helper, so the calling test carries on.
        ASSERT_TRUE(WriteRecordFile(recordPath(), m, error)) << error.toStdString();
    }

    QString mixLog() const
    {
        QFile f(ActivityLogPath(ActivityLogMix));
        // A log that cannot be opened reads as an empty string, so tests that look for an entry
        // fail their contains() check.
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromLatin1(f.readAll());
    }

    // Types the inputs of the worked example. WorkedExampleTypedThroughTheWindow checks the labels
    // and grid cells they produce, and NewLoadTypedAndSavedIsInTheRecordFile checks how they are
    // stored.
    void typeWorkedExample(QWidget *w)
    {
        Type(w, QStringLiteral("Edit_TotMc"), QStringLiteral("2"));
        Type(w, QStringLiteral("Edit_Um1"), QStringLiteral("4"));
        Type(w, QStringLiteral("Edit_Ps1"), QStringLiteral("1850"));
        Type(w, QStringLiteral("Edit_Ps6"), QStringLiteral("600"));
        Type(w, QStringLiteral("Edit_Ps7"), QStringLiteral("300"));
        Type(w, QStringLiteral("Edit_Ps8"), QStringLiteral("6"));
    }
};

TEST_F(EntryWindowTest, NewLoadTypedAndSavedIsInTheRecordFile)
{
    OnModal(QStringLiteral("Form_EdDati"), [this](QWidget *w) {
        // A new record takes the number and year shown here; with no record stored yet the number
        // is 1.
        EXPECT_EQ(Text(w, QStringLiteral("Label_NumDdt")), QStringLiteral("N. 1 / 2015"));
        typeWorkedExample(w);
        Type(w, QStringLiteral("Edit_Cli"), QStringLiteral("Impresa Rossi"));
        Click(w, QStringLiteral("BitBtn_Sav"));
    });
    // True here because the window was closed by a successful save; cancelling, viewing and a
    // failed save give false in the other tests.
    EXPECT_TRUE(OpenMixRecord(MixModeNew));

    const LoadedMix m = readRecord();
    // The volume and the eighth weight are stored through FormatNumber, while the other weights
    // keep the typed text. Edit_Ps is 0-based, so Edit_Ps[5] holds the field Edit_Ps6.
    EXPECT_EQ(m.Edit_TotMc, FormatNumber(10, true, 2));
    EXPECT_EQ(m.Edit_Um[0], FormatNumber(22, true, 4));
    EXPECT_EQ(m.Edit_Ps[0], QStringLiteral("1850"));
    EXPECT_EQ(m.Edit_Ps[5], QStringLiteral("600"));
    EXPECT_EQ(m.Edit_Ps[6], QStringLiteral("300"));
    EXPECT_EQ(m.Edit_Ps[7], FormatNumber(10, true, 6));
    EXPECT_EQ(m.Edit_Cli, QStringLiteral("Impresa Rossi"));
    EXPECT_EQ(m.number, QStringLiteral("1"));
    EXPECT_EQ(m.year, 2015);
    // The insertion stamp starts with "P.1 -> " and continues with a date and time, so only the
    // prefix is compared; a new record has no modification stamp.
    EXPECT_TRUE(m.Edit_InsDa.startsWith(QStringLiteral("P.1 -> "))) << m.Edit_InsDa.toStdString();
    EXPECT_TRUE(m.Edit_ModDa.isEmpty());
    // The grid of the calculation is stored with the record.
    EXPECT_EQ(m.cell(10, 1), QStringLiteral("1845"));

    const QString log = mixLog();
    // Both the start and the end of the insertion are logged with the number and year as shown in
    // Label_NumDdt.
    EXPECT_TRUE(log.contains(QStringLiteral("Inizio inserimento Nuovo Mix :N. 1 / 2015")));
    EXPECT_TRUE(log.contains(QStringLiteral("Fine e salvataggio del Mix :N. 1 / 2015")));
    // Saving records the template in use, here MixDef001, as the last used one.
    EXPECT_EQ(LastUsed().template1, QStringLiteral("MixDef001"));
    // No error dialog may appear along the way; on failure the recorded errors are printed one per
    // line.
    EXPECT_TRUE(Dialogs().errorTexts().isEmpty()) << Dialogs().errorTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(EntryWindowTest, WorkedExampleTypedThroughTheWindow)
{
    OnModal(QStringLiteral("Form_EdDati"), [this](QWidget *w) {
        typeWorkedExample(w);
        EXPECT_EQ(Text(w, QStringLiteral("Label_Cp1")), QStringLiteral("Sabbia"));
        // The shown weights differ from the typed ones for the first and seventh lines (1850
        // becomes 1845, 300 becomes 315) and match for the sixth (600).
        EXPECT_EQ(Text(w, QStringLiteral("Label_Pp1")), QStringLiteral("1845"));
        EXPECT_EQ(Text(w, QStringLiteral("Label_Pp6")), QStringLiteral("600"));
        EXPECT_EQ(Text(w, QStringLiteral("Label_Pp7")), QStringLiteral("315"));
        EXPECT_EQ(Text(w, QStringLiteral("Label_Pp8")), FormatNumber(10, true, 6));
        EXPECT_EQ(Text(w, QStringLiteral("Label_Acqua")), QStringLiteral("45"));
        EXPECT_EQ(Text(w, QStringLiteral("Label49")), FormatNumber(10, true, 0.6));
        EXPECT_TRUE(Text(w, QStringLiteral("Label_Er6")).isEmpty());
        // E1 = 0,271 % green, E7 = -4,76 % red.
        const QColor green = Child<QLabel>(w, QStringLiteral("Label_Er1"))->palette().color(QPalette::WindowText);
        const QColor red = Child<QLabel>(w, QStringLiteral("Label_Er7"))->palette().color(QPalette::WindowText);
        EXPECT_EQ(green, QColor(0, 128, 0));
        EXPECT_EQ(red, QColor(255, 0, 0));

        // item takes row then column. Column 6 holds twice column 5 in rows 1 and 7 (887 and 1774,
        // 193 and 386). Column 9 repeats the 1845 of Label_Pp1, column 10 the 315 of Label_Pp7,
        // and column 14 the 45 of Label_Acqua.
        auto *grid = Child<QTableWidget>(w, QStringLiteral("StringGrid1"));
        EXPECT_EQ(grid->item(1, 5)->text(), QStringLiteral("887"));
        EXPECT_EQ(grid->item(7, 5)->text(), QStringLiteral("193"));
        EXPECT_EQ(grid->item(1, 6)->text(), QStringLiteral("1774"));
        EXPECT_EQ(grid->item(6, 6)->text(), QStringLiteral("600"));
        EXPECT_EQ(grid->item(7, 6)->text(), QStringLiteral("386"));
        EXPECT_EQ(grid->item(1, 9)->text(), QStringLiteral("1845"));
        EXPECT_EQ(grid->item(7, 10)->text(), QStringLiteral("315"));
        EXPECT_EQ(grid->item(1, 13)->text(), FormatNumber(22, true, 100) + QLatin1Char('%'));
        EXPECT_EQ(grid->item(1, 14)->text(), FormatNumber(10, true, 45));
        // textColour takes the column before the row: column 12 of rows 1 and 7 uses the same
        // green and red as the labels Label_Er1 and Label_Er7.
        EXPECT_EQ(MixGridDelegate::textColour(CurrentLoadedMix(), 12, 1), QColor(0, 128, 0));
        EXPECT_EQ(MixGridDelegate::textColour(CurrentLoadedMix(), 12, 7), QColor(255, 0, 0));
        Dialogs().queueAnswer(AnswerNo); // changed: left without saving
        Click(w, QStringLiteral("BitBtn_Ann"));
    });
    // Cancelling a new record returns false and writes no file.
    EXPECT_FALSE(OpenMixRecord(MixModeNew));
    EXPECT_FALSE(QFile::exists(recordPath()));
}

TEST_F(EntryWindowTest, EnterKeyOnAWeightCalculatesAndNeverClosesTheWindow)
{
    // Return is pressed on the volume field after setting its text directly. This checks that the
    // key recalculates instead of reaching the window's default button and closing it.
    OnModal(QStringLiteral("Form_EdDati"), [](QWidget *w) {
        auto *volume = Child<QLineEdit>(w, QStringLiteral("Edit_TotMc"));
        volume->setText(QStringLiteral("2"));
        QTest::keyClick(volume, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Text(w, QStringLiteral("Label_Pp6")), QStringLiteral("600"));
        Dialogs().queueAnswer(AnswerNo); // changed: left without saving
        Click(w, QStringLiteral("BitBtn_Ann"));
    });
    // The return value is not checked; all assertions are inside the callback.
    OpenMixRecord(MixModeNew);
}

TEST_F(EntryWindowTest, FieldBeingEditedIsPink)
{
    // prepare sets the window up for a new record without the modal loop, so the field can be
    // inspected directly.
    window->prepare(MixModeNew);
    auto *f = Child<QLineEdit>(window.get(), QStringLiteral("Edit_Um1"));
    // Focus events are sent straight to the field, so the test does not depend on which window the
    // platform focuses; entering paints the base pink and leaving removes it.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(f, &in);
    EXPECT_EQ(f->palette().color(QPalette::Base), QColor(255, 210, 210));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f, &out);
    EXPECT_NE(f->palette().color(QPalette::Base), QColor(255, 210, 210));
}

TEST_F(EntryWindowTest, ViewShowsTheRecordReadOnlyWithChiudi)
{
    // View mode shows the stored values read-only: the title carries the customer, the cancel
    // button reads Chiudi, and the buttons that change the record are hidden.
    storeWorkedExample();
    OnModal(QStringLiteral("Form_EdDati"), [](QWidget *w) {
        EXPECT_EQ(Text(w, QStringLiteral("Edit_Ps1")), QStringLiteral("1850"));
        EXPECT_EQ(Text(w, QStringLiteral("Edit_Cli")), QStringLiteral("Bianchi"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Dati Mix: Bianchi"));
        EXPECT_EQ(Child<QPushButton>(w, QStringLiteral("BitBtn_Ann"))->text(), QStringLiteral("Chiudi"));
        // isVisibleTo(w) reports whether each button would show while the window is shown, so a
        // button hidden by the view mode reads false.
        for (const char *hidden : {"BitBtn_Sav", "BitBtn_Azz", "BitBtn_Ric", "BitBtn_ModMix", "BitBtn_AzzProve"})
            EXPECT_FALSE(Child<QWidget>(w, QLatin1String(hidden))->isVisibleTo(w)) << hidden;
        EXPECT_FALSE(Child<QWidget>(w, QStringLiteral("GroupBox5"))->isEnabled());
        EXPECT_FALSE(Child<QWidget>(w, QStringLiteral("Edit_Cli"))->isEnabled());
        Click(w, QStringLiteral("BitBtn_Ann"));
    });
    // Viewing saves nothing, so OpenMixRecord returns false even though the window opened.
    EXPECT_FALSE(OpenMixRecord(MixModeView));
    const QString log = mixLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Visualizzato il Mix :N. 1 / 2015")));
    EXPECT_TRUE(log.contains(QStringLiteral("Fine visualizzazione del Mix :N. 1 / 2015")));
}

TEST_F(EntryWindowTest, ModifyStampsTheLastChangeAndKeepsTheInsertion)
{
    storeWorkedExample();
    OnModal(QStringLiteral("Form_EdDati"), [](QWidget *w) {
        // Modify mode keeps the editing buttons and labels the cancel button Annulla instead of
        // Chiudi.
        EXPECT_TRUE(Child<QWidget>(w, QStringLiteral("BitBtn_Ric"))->isVisibleTo(w));
        EXPECT_TRUE(Child<QWidget>(w, QStringLiteral("BitBtn_Sav"))->isVisibleTo(w));
        EXPECT_EQ(Child<QPushButton>(w, QStringLiteral("BitBtn_Ann"))->text(), QStringLiteral("Annulla"));
        Type(w, QStringLiteral("Edit_Ps7"), QStringLiteral("315"));
        Click(w, QStringLiteral("BitBtn_Sav"));
    });
    EXPECT_TRUE(OpenMixRecord(MixModeModify));
    const LoadedMix m = readRecord();
    EXPECT_EQ(m.Edit_Ps[6], QStringLiteral("315"));
    // The insertion stamp written by storeWorkedExample survives unchanged, and the save adds a
    // modification stamp with the same prefix.
    EXPECT_EQ(m.Edit_InsDa, QStringLiteral("P.1 -> 01/01/2015 08:00:00"));
    EXPECT_TRUE(m.Edit_ModDa.startsWith(QStringLiteral("P.1 -> "))) << m.Edit_ModDa.toStdString();
    EXPECT_TRUE(mixLog().contains(QStringLiteral("Inizio della Modifica del Mix :N. 1 / 2015")));
}

TEST_F(EntryWindowTest, NewOnAnExistingNumberAndViewOfAMissingOne)
{
    storeWorkedExample();
    // A new record on a number that is already stored fails before any window opens, with the "già
    // Inserito" error.
    EXPECT_FALSE(OpenMixRecord(MixModeNew));
    // currentNumber selects the record the next OpenMixRecord call works on; record 7 is not
    // stored.
    MixGlobal().currentNumber = QStringLiteral("7");
    EXPECT_FALSE(OpenMixRecord(MixModeView));
    ResetMessageState(); // the same error within 3 seconds is not shown twice
    EXPECT_FALSE(OpenMixRecord(MixModeModify));
    EXPECT_EQ(Dialogs().errorTexts(),
              QStringList({QStringLiteral("Errore: Mix [DdT 1 / 2015] già Inserito"),
                           QStringLiteral("Errore: Mix [DdT 7 / 2015] non trovato"),
                           QStringLiteral("Errore: Mix [DdT 7 / 2015] non trovato")}));
    // The window is not shown by any of the three failing calls.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(EntryWindowTest, NewRecordStartsFromTheRecordLastShown)
{
    // Viewing record 1 first makes it the record last shown. The new record 2 then opens filled
    // with its values, but without its insertion stamp.
    storeWorkedExample();
    OnModal(QStringLiteral("Form_EdDati"), [](QWidget *w) { Click(w, QStringLiteral("BitBtn_Ann")); });
    OpenMixRecord(MixModeView);
    MixGlobal().currentNumber = QStringLiteral("2");
    OnModal(QStringLiteral("Form_EdDati"), [](QWidget *w) {
        EXPECT_EQ(Text(w, QStringLiteral("Edit_Cli")), QStringLiteral("Bianchi"));
        EXPECT_EQ(Text(w, QStringLiteral("Edit_Ps1")), QStringLiteral("1850"));
        EXPECT_TRUE(Text(w, QStringLiteral("Edit_InsDa")).isEmpty());
        EXPECT_EQ(Text(w, QStringLiteral("Label_NumDdt")), QStringLiteral("N. 2 / 2015"));
        Click(w, QStringLiteral("BitBtn_Sav"));
    });
    EXPECT_TRUE(OpenMixRecord(MixModeNew));
    // The customer copied from record 1 is saved into record 2's own file.
    EXPECT_EQ(readRecord(QStringLiteral("2")).Edit_Cli, QStringLiteral("Bianchi"));
}

TEST_F(EntryWindowTest, SecondRecordOpenedNeverShowsTheFirstOnesValues)
{
    storeWorkedExample();
    // Record 2: a shorter layout that stops before the customer and the
    // tests, with no result grid block.
    LoadedMix b;
    ResetLoadedMix(b, QStringLiteral("1"), 46000, kDefaultStrengthNames, kDefaultDosageNames,
                   QDateTime(QDate(2015, 3, 3), QTime(9, 0)));
    b.number = QStringLiteral("2");
    b.year = 2015;
    b.Edit_TotMc = QStringLiteral("3");
    b.Edit_Ps[0] = QStringLiteral("2700");
    // The full record text of b is cut to its first 60 lines, so every field written after them is
    // missing from file 2. The split text must have at least 60 entries for the loop to stay in
    // range.
    const QList<QByteArray> lines = RecordBytes(b).split('\n');
    QByteArray shorter;
    for (int i = 0; i < 60; ++i)
        shorter += lines[i] + '\n';
    {
        QFile f(recordPath(QStringLiteral("2")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(shorter);
    }

    // Captured by reference in the first callback and by value in the later ones, after it has
    // been filled.
    QString firstGridCell;
    OnModal(QStringLiteral("Form_EdDati"), [&firstGridCell](QWidget *w) {
        EXPECT_EQ(Text(w, QStringLiteral("Edit_Cli")), QStringLiteral("Bianchi"));
        // Any non-empty grid value of record 1 will do; the later rounds require record 2's cell
        // to differ from it.
        firstGridCell = Child<QTableWidget>(w, QStringLiteral("StringGrid1"))->item(1, 10)->text();
        Click(w, QStringLiteral("BitBtn_Ann"));
    });
    OpenMixRecord(MixModeView);
    // The carry-over check needs a real value from record 1 to compare against.
    ASSERT_FALSE(firstGridCell.isEmpty());

    // Both view and modify are tried. Each round must show record 2's own values, and empty fields
    // for what the shortened file lacks, instead of record 1's values.
    for (int mode : {int(MixModeView), int(MixModeModify)}) {
        MixGlobal().currentNumber = QStringLiteral("2");
        OnModal(QStringLiteral("Form_EdDati"), [firstGridCell](QWidget *w) {
            EXPECT_EQ(Text(w, QStringLiteral("Label_NumDdt")), QStringLiteral("N. 2 / 2015"));
            EXPECT_NE(Child<QTableWidget>(w, QStringLiteral("StringGrid1"))->item(1, 10)->text(), firstGridCell);
            EXPECT_EQ(Text(w, QStringLiteral("Edit_Ps1")), QStringLiteral("2700"));
            EXPECT_EQ(Text(w, QStringLiteral("Edit_TotMc")), QStringLiteral("3"));
            EXPECT_TRUE(Text(w, QStringLiteral("Edit_Cli")).isEmpty()) << Text(w, QStringLiteral("Edit_Cli")).toStdString();
            EXPECT_TRUE(Text(w, QStringLiteral("Edit_InsDa")).isEmpty());
            Click(w, QStringLiteral("BitBtn_Ann"));
        });
        OpenMixRecord(mode);
        // Back to record 1 before the next round, so that each round follows it.
        MixGlobal().currentNumber = QStringLiteral("1");
        OnModal(QStringLiteral("Form_EdDati"), [](QWidget *w) { Click(w, QStringLiteral("BitBtn_Ann")); });
        OpenMixRecord(MixModeView);
    }
}

TEST_F(EntryWindowTest, DeleteAsksThenDeletes)
{
    storeWorkedExample();
    // The first confirmation is answered No and leaves the file. The second is answered Yes; it
    // deletes the file and reports the deletion in a message box.
    Dialogs().queueAnswer(AnswerNo);
    DeleteMixRecord();
    EXPECT_TRUE(QFile::exists(recordPath()));
    Dialogs().queueAnswer(AnswerYes);
    DeleteMixRecord();
    EXPECT_FALSE(QFile::exists(recordPath()));
    EXPECT_EQ(Dialogs().questionTexts(), QStringList({QStringLiteral("Confermi cancellazione Mix [DdT 1 / 2015]"),
                                                       QStringLiteral("Confermi cancellazione Mix [DdT 1 / 2015]")}));
    EXPECT_TRUE(Dialogs().boxTexts().contains(QStringLiteral("Mix [DdT 1 / 2015] cancellato.")));
    // clear() empties the recorded dialog texts, so the check below sees only the error of
    // deleting a record that is already gone.
    Dialogs().clear();
    DeleteMixRecord();
    EXPECT_EQ(Dialogs().errorTexts(), QStringList(QStringLiteral("Errore: Mix non trovato [DdT 1 / 2015]")));
}

TEST_F(EntryWindowTest, ResetAndTestsResetAsk)
{
    storeWorkedExample();
    OnModal(QStringLiteral("Form_EdDati"), [](QWidget *w) {
        // The test box is ticked and filled in so that the reset of the tests has something to
        // clear; the customer must survive it.
        Child<QCheckBox>(w, QStringLiteral("CheckBox_6"))->setChecked(true);
        Type(w, QStringLiteral("Edit_6"), QStringLiteral("12"));
        Dialogs().queueAnswer(AnswerYes);
        Click(w, QStringLiteral("BitBtn_AzzProve"));
        EXPECT_FALSE(Child<QCheckBox>(w, QStringLiteral("CheckBox_6"))->isChecked());
        EXPECT_TRUE(Text(w, QStringLiteral("Edit_6")).isEmpty());
        EXPECT_EQ(Text(w, QStringLiteral("Edit_Cli")), QStringLiteral("Bianchi"));
        // A No to the full reset keeps every value. A Yes clears the mix and the tests, leaving
        // the volume at 1 and Edit6 at 100.
        Dialogs().queueAnswer(AnswerNo);
        Click(w, QStringLiteral("BitBtn_Azz"));
        EXPECT_EQ(Text(w, QStringLiteral("Edit_Cli")), QStringLiteral("Bianchi"));
        Dialogs().queueAnswer(AnswerYes);
        Click(w, QStringLiteral("BitBtn_Azz"));
        EXPECT_TRUE(Text(w, QStringLiteral("Edit_Cli")).isEmpty());
        EXPECT_TRUE(Text(w, QStringLiteral("Edit_Ps1")).isEmpty());
        EXPECT_EQ(Text(w, QStringLiteral("Edit_TotMc")), QStringLiteral("1"));
        EXPECT_EQ(Text(w, QStringLiteral("Edit6")), QStringLiteral("100"));
        Dialogs().queueAnswer(AnswerNo); // changed: left without saving
        Click(w, QStringLiteral("BitBtn_Ann"));
    });
    OpenMixRecord(MixModeModify);
    // Every confirmation asked is recorded in order, including the save question raised by
    // cancelling a changed record.
    EXPECT_EQ(Dialogs().questionTexts(),
              QStringList({QStringLiteral("Confermi l’azzeramento di tutti dati relativi alle Prove"),
                           QStringLiteral("Confermi l’azzeramento di tutti dati relativi al Mix e alle Prove"),
                           QStringLiteral("Confermi l’azzeramento di tutti dati relativi al Mix e alle Prove"),
                           QStringLiteral("Salvare le modifiche")}));
    EXPECT_TRUE(mixLog().contains(QStringLiteral("Azzera Mix")));
}

TEST_F(EntryWindowTest, SavingEmptiesUntickedTestsAndKeepsTickedOnes)
{
    OnModal(QStringLiteral("Form_EdDati"), [](QWidget *w) {
        Child<QCheckBox>(w, QStringLiteral("CheckBox_11"))->setChecked(true);
        Type(w, QStringLiteral("Edit_11p"), QStringLiteral("8"));
        Type(w, QStringLiteral("Edit_11v"), QStringLiteral("0,0034"));
        Child<QCheckBox>(w, QStringLiteral("CheckBox_12"))->setChecked(true);
        Type(w, QStringLiteral("Edit_12s1"), QStringLiteral("30"));
        Type(w, QStringLiteral("Edit_12s2"), QStringLiteral("32"));
        EXPECT_EQ(Text(w, QStringLiteral("Label_12r1")), FormatNumber(10, true, 31) + QStringLiteral(" N/mmq"));
        // The density test is unticked after its values were typed.
        Child<QCheckBox>(w, QStringLiteral("CheckBox_11"))->setChecked(false);
        // Unticking hides the test's fields at once, before any save.
        EXPECT_FALSE(Child<QWidget>(w, QStringLiteral("Edit_11p"))->isVisibleTo(w));
        Click(w, QStringLiteral("BitBtn_Sav"));
    });
    EXPECT_TRUE(OpenMixRecord(MixModeNew));
    const LoadedMix m = readRecord();
    // The unticked test's fields come back empty from the file, while the ticked one keeps its
    // tick and both values.
    EXPECT_TRUE(m.Edit_11p.isEmpty());
    EXPECT_TRUE(m.Edit_11v.isEmpty());
    EXPECT_TRUE(m.CheckBox_12);
    EXPECT_FALSE(m.Edit_12s1.isEmpty());
    EXPECT_FALSE(m.Edit_12s2.isEmpty());
}

// ---- percentages ------------------------------------------------------------

class PercentagesTest : public EntryWindowTest
{
protected:
    void SetUp() override
    {
        // The base fixture's set-up runs before the table below is written.
        EntryWindowTest::SetUp();
        // Two aggregates: class R15 60/40, class R20 70/30, both 1800 kg of aggregates.
        SsaTable t;
        ResetSsaTable(t, 46000, {}, CurrentSsaPartitioning());
        const int r1 = SsaComponentRow(1), r2 = SsaComponentRow(2);
        t.cell(r1, 1) = QStringLiteral("Sabbia");
        t.cell(r2, 1) = QStringLiteral("Ghiaia");
        // Columns 3 and 4 hold the first class's percentages and masses, columns 5 and 6 the
        // second's. Each mass is that percentage of 1800 kg; for example 60% gives 1080 and 40%
        // gives 720.
        t.cell(r1, 3) = QStringLiteral("60");
        t.cell(r1, 4) = QStringLiteral("1080");
        t.cell(r2, 3) = QStringLiteral("40");
        t.cell(r2, 4) = QStringLiteral("720");
        t.cell(r1, 5) = QStringLiteral("70");
        t.cell(r1, 6) = QStringLiteral("1260");
        t.cell(r2, 5) = QStringLiteral("30");
        t.cell(r2, 6) = QStringLiteral("540");
        // Cement and water get the same masses under both classes.
        for (int col : {4, 6}) {
            t.cell(SsaComponentRow(6), col) = QStringLiteral("300");
            t.cell(SsaComponentRow(7), col) = QStringLiteral("180");
        }
        t.cell(SsaComponentRow(6), 1) = QStringLiteral("Cemento");
        t.cell(SsaComponentRow(7), 1) = QStringLiteral("Acqua");
        writeTable(t, {});
    }

    // Opens "Modifica Mix" on the shown window and acts on the editor.
    void editPercentages(QWidget *w, std::function<void(QWidget *)> act)
    {
        // The editor opens modally from the click, so its callback is registered first; Click
        // returns after the editor has closed.
        OnModal(QStringLiteral("Form_LegMix"), act);
        Click(w, QStringLiteral("BitBtn_ModMix"));
    }
};

TEST_F(PercentagesTest, FiftyFiftyOnTwoAggregatesThenDesign)
{
    OnModal(QStringLiteral("Form_EdDati"), [this](QWidget *w) {
        // With no user change the window shows the table's 60% for the first class, and the total
        // reads 100%.
        EXPECT_EQ(Text(w, QStringLiteral("Edit_Mix1")), FormatNumber(22, true, 60));
        EXPECT_EQ(Text(w, QStringLiteral("Label_Mix03")), FormatNumber(22, false, 100) + QLatin1Char('%'));
        editPercentages(w, [](QWidget *e) {
            // Only the two named aggregates get lines in the editor, so the third line is hidden.
            EXPECT_FALSE(Child<QWidget>(e, QStringLiteral("Edit_Mix3"))->isVisibleTo(e));
            EXPECT_EQ(Child<QLabel>(e, QStringLiteral("Label_Cp2"))->text(), QStringLiteral("Ghiaia"));
            Type(e, QStringLiteral("Edit_Mix1"), QStringLiteral("50"));
            Type(e, QStringLiteral("Edit_Mix2"), QStringLiteral("50"));
            Click(e, QStringLiteral("BitBtn_Ok"));
        });
        const LoadedMix &m = CurrentLoadedMix();
        // 50% of 1800 kg gives 900 kg for each aggregate. mixClassR becomes 0, and a modification
        // stamp appears in Edit_MixMod.
        EXPECT_DOUBLE_EQ(m.calc.ssa.mass[0], 900);
        EXPECT_DOUBLE_EQ(m.calc.ssa.mass[1], 900);
        EXPECT_EQ(m.mixClassR, 0);
        EXPECT_TRUE(Text(w, QStringLiteral("Edit_MixMod")).startsWith(QStringLiteral("P.1 -> ")));
        EXPECT_EQ(Text(w, QStringLiteral("Edit_Mix1")), FormatNumber(22, true, 50));

        // Progetto drops the user's percentages: both class fields go back to -3, the stamp is
        // cleared, and the table's 60% and 1080 kg return.
        editPercentages(w, [](QWidget *e) { Click(e, QStringLiteral("BitBtn_Progetto")); });
        EXPECT_EQ(CurrentLoadedMix().mixClassR, -3);
        EXPECT_EQ(CurrentLoadedMix().mixClassD, -3);
        EXPECT_TRUE(Text(w, QStringLiteral("Edit_MixMod")).isEmpty());
        EXPECT_EQ(Text(w, QStringLiteral("Edit_Mix1")), FormatNumber(22, true, 60));
        EXPECT_DOUBLE_EQ(CurrentLoadedMix().calc.ssa.mass[0], 1080);
        Click(w, QStringLiteral("BitBtn_Ann"));
    });
    OpenMixRecord(MixModeNew);
    // Nothing was saved, so the log holds no save entry.
    EXPECT_TRUE(mixLog().isEmpty() || !mixLog().contains(QStringLiteral("Fine e salvataggio")));
    EXPECT_TRUE(Dialogs().errorTexts().isEmpty()) << Dialogs().errorTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(PercentagesTest, ChangingTheClassAwayAndBackRestoresTheUserPercentages)
{
    OnModal(QStringLiteral("Form_EdDati"), [this](QWidget *w) {
        editPercentages(w, [](QWidget *e) {
            Type(e, QStringLiteral("Edit_Mix1"), QStringLiteral("50"));
            Type(e, QStringLiteral("Edit_Mix2"), QStringLiteral("50"));
            Click(e, QStringLiteral("BitBtn_Ok"));
        });
        // Selecting the second class shows the table's 70% (1260 kg). Returning to the first
        // brings back the user's 50% (900 kg) rather than the table's 60%.
        auto *cls = Child<QComboBox>(w, QStringLiteral("ComboBox_R15"));
        cls->setCurrentIndex(1);
        EXPECT_EQ(Text(w, QStringLiteral("Edit_Mix1")), FormatNumber(22, true, 70));
        EXPECT_DOUBLE_EQ(CurrentLoadedMix().calc.ssa.mass[0], 1260);
        cls->setCurrentIndex(0);
        EXPECT_EQ(Text(w, QStringLiteral("Edit_Mix1")), FormatNumber(22, true, 50));
        EXPECT_DOUBLE_EQ(CurrentLoadedMix().calc.ssa.mass[0], 900);
        // Saved while another class is shown: the record keeps the user's percentages.
        cls->setCurrentIndex(1);
        Click(w, QStringLiteral("BitBtn_Sav"));
    });
    EXPECT_TRUE(OpenMixRecord(MixModeNew));
    const LoadedMix m = readRecord();
    // The saved record keeps mixClassR 0 and the user's 50%, while storing the class shown at
    // saving, index 1.
    EXPECT_EQ(m.mixClassR, 0);
    EXPECT_EQ(m.Edit_Mix[0], FormatNumber(22, true, 50));
    EXPECT_EQ(m.ComboBox_R15, 1);
}

TEST_F(PercentagesTest, ResetForgetsTheUserPercentages)
{
    OnModal(QStringLiteral("Form_EdDati"), [this](QWidget *w) {
        editPercentages(w, [](QWidget *e) {
            Type(e, QStringLiteral("Edit_Mix1"), QStringLiteral("50"));
            Type(e, QStringLiteral("Edit_Mix2"), QStringLiteral("50"));
            Click(e, QStringLiteral("BitBtn_Ok"));
        });
        Dialogs().queueAnswer(true);
        // A confirmed reset returns the percentages to the table's 60%.
        Click(w, QStringLiteral("BitBtn_Azz"));
        EXPECT_EQ(Text(w, QStringLiteral("Edit_Mix1")), FormatNumber(22, true, 60));
        Type(w, QStringLiteral("Edit_TotMc"), QStringLiteral("2"));
        Click(w, QStringLiteral("BitBtn_Sav"));
    });
    EXPECT_TRUE(OpenMixRecord(MixModeNew));
    const LoadedMix m = readRecord();
    // After the reset the record is saved with mixClassR -3, the table's 60/40 and no modification
    // stamp.
    EXPECT_EQ(m.mixClassR, -3);
    EXPECT_EQ(m.Edit_Mix[0], FormatNumber(22, true, 60));
    EXPECT_EQ(m.Edit_Mix[1], FormatNumber(22, true, 40));
    EXPECT_TRUE(m.Edit_MixMod.isEmpty());
}

TEST_F(PercentagesTest, SumEditorColoursAndMessages)
{
    // The editor is driven directly with five lines, of which only the first two are visible.
    MixPercentEdit e;
    e.names = {QStringLiteral("Sabbia"), QStringLiteral("Ghiaia"), QString(), QString(), QString()};
    e.texts = {QStringLiteral("60"), QStringLiteral("39"), QStringLiteral("50"), QString(), QString()};
    e.visible = {true, true, false, false, false};
    OnModal(QStringLiteral("Form_LegMix"), [](QWidget *d) {
        auto *total = Child<QLabel>(d, QStringLiteral("Label_Mix03"));
        // The hidden third line (50) does not count.
        EXPECT_EQ(total->text(), FormatNumber(22, false, 99) + QLatin1Char('%'));
        // A total of 60 + 39 = 99 is red; typing 40 in the second line makes 100 and turns it
        // green.
        EXPECT_EQ(total->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        Type(d, QStringLiteral("Edit_Mix2"), QStringLiteral("40"));
        EXPECT_EQ(total->palette().color(QPalette::WindowText), QColor(0, 128, 0));
        Click(d, QStringLiteral("BitBtn_Annulla"));
    });
    // Annulla makes EditMixPercentages return false and leaves e.texts as it was, so the typed 40
    // is not written back. A single sum error is recorded during the exchange.
    EXPECT_FALSE(EditMixPercentages(e));
    EXPECT_EQ(Dialogs().errorTexts(), QStringList(QStringLiteral("Errore: La somma non è uguale a 100%")));
    EXPECT_EQ(e.texts[1], QStringLiteral("39"));
}

// ---- selections -------------------------------------------------------------

TEST_F(EntryWindowTest, SenzaHidesTheAdmixtureLinesEvenWithWeights)
{
    // Weights are typed into the admixture lines first, so hiding them cannot rest on their being
    // empty.
    OnModal(QStringLiteral("Form_EdDati"), [](QWidget *w) {
        Type(w, QStringLiteral("Edit_Ps8"), QStringLiteral("6"));
        Type(w, QStringLiteral("Edit_Ps9"), QStringLiteral("2"));
        EXPECT_TRUE(Child<QWidget>(w, QStringLiteral("Edit_Ps9"))->isVisibleTo(w));
        Child<QRadioButton>(w, QStringLiteral("RadioButton_TsAsenza"))->setChecked(true);
        for (const char *n : {"Edit_Ps8", "Edit_Ps9", "Edit_Ps10", "Label_Cp8"})
            EXPECT_FALSE(Child<QWidget>(w, QLatin1String(n))->isVisibleTo(w)) << n;
        EXPECT_TRUE(Child<QWidget>(w, QStringLiteral("Edit_Ps6"))->isVisibleTo(w));
        // No table for the choice without admixture.
        EXPECT_TRUE(Text(w, QStringLiteral("Label1")).contains(QStringLiteral("DA DEFINIRE")));
        // Choosing with admixture again shows the lines and removes the "DA DEFINIRE" note from
        // Label1.
        Child<QRadioButton>(w, QStringLiteral("RadioButton_TsAcon"))->setChecked(true);
        EXPECT_TRUE(Child<QWidget>(w, QStringLiteral("Edit_Ps8"))->isVisibleTo(w));
        EXPECT_FALSE(Text(w, QStringLiteral("Label1")).contains(QStringLiteral("DA DEFINIRE")));
        Dialogs().queueAnswer(AnswerNo); // changed: left without saving
        Click(w, QStringLiteral("BitBtn_Ann"));
    });
    OpenMixRecord(MixModeNew);
}

TEST_F(EntryWindowTest, ConcreteKindShowsItsClassList)
{
    // The default kind shows the R15 class list; choosing RadioButton_Crich swaps it for the D150
    // list.
    window->prepare(MixModeNew);
    auto *r = Child<QWidget>(window.get(), QStringLiteral("ComboBox_R15"));
    auto *d = Child<QWidget>(window.get(), QStringLiteral("ComboBox_D150"));
    EXPECT_TRUE(r->isVisibleTo(window.get()));
    EXPECT_FALSE(d->isVisibleTo(window.get()));
    Child<QRadioButton>(window.get(), QStringLiteral("RadioButton_Crich"))->setChecked(true);
    EXPECT_FALSE(r->isVisibleTo(window.get()));
    EXPECT_TRUE(d->isVisibleTo(window.get()));
    // Items carry padding, so the text is trimmed before comparing.
    EXPECT_EQ(Child<QComboBox>(window.get(), QStringLiteral("ComboBox_D150"))->itemText(0).trimmed(),
              QStringLiteral("D150"));
}

TEST_F(EntryWindowTest, CaptionsComeFromTheSharedParameters)
{
    // The captions are set before prepare reads them. Group box titles get a space on each side,
    // while labels take the text as it is.
    MixGlobal().shared.captionGauge = QStringLiteral("Pressione");
    MixGlobal().shared.unitTotalOrder = QStringLiteral("m3");
    MixGlobal().shared.captionDosage = QStringLiteral("Dose");
    window->prepare(MixModeNew);
    EXPECT_EQ(Child<QGroupBox>(window.get(), QStringLiteral("GroupBox_Man"))->title(), QStringLiteral(" Pressione "));
    EXPECT_EQ(Text(window.get(), QStringLiteral("Label_TotFornUm")), QStringLiteral("m3"));
    EXPECT_EQ(Text(window.get(), QStringLiteral("Label_DosR")), QStringLiteral("Dose"));
    EXPECT_EQ(Child<QGroupBox>(window.get(), QStringLiteral("GroupBox_DdT"))->title(),
              QStringLiteral(" DdT di riferimento "));
}

TEST_F(EntryWindowTest, PageButtonsOnlyOnTheFirstPageAndGridColours)
{
    // The window has five pages; ModMix and Azz are disabled on page 1 and enabled again on page
    // 0.
    window->prepare(MixModeModify);
    auto *pages = Child<QTabWidget>(window.get(), QStringLiteral("PageControl1"));
    EXPECT_EQ(pages->count(), 5);
    pages->setCurrentIndex(1);
    EXPECT_FALSE(Child<QWidget>(window.get(), QStringLiteral("BitBtn_ModMix"))->isEnabled());
    EXPECT_FALSE(Child<QWidget>(window.get(), QStringLiteral("BitBtn_Azz"))->isEnabled());
    pages->setCurrentIndex(0);
    EXPECT_TRUE(Child<QWidget>(window.get(), QStringLiteral("BitBtn_ModMix"))->isEnabled());
    // Printing is connected by the printing module; until then its buttons are disabled.
    EXPECT_FALSE(Child<QWidget>(window.get(), QStringLiteral("BitBtn_Stampa"))->isEnabled());

    // backgroundColour takes column then row: row 7 is light blue, row 1 cream and row 2 white.
    // Column 0 darkens the row's base by 12 and column 1 by 6.
    EXPECT_EQ(MixGridDelegate::backgroundColour(3, 7), QColor(228, 239, 252));
    EXPECT_EQ(MixGridDelegate::backgroundColour(3, 1), QColor(255, 252, 234));
    EXPECT_EQ(MixGridDelegate::backgroundColour(3, 2), QColor(Qt::white));
    EXPECT_EQ(MixGridDelegate::backgroundColour(0, 2), ShadeColour(QColor(Qt::white), -12));
    EXPECT_EQ(MixGridDelegate::backgroundColour(1, 2), ShadeColour(QColor(Qt::white), -6));
    // Column 1 of row 3 has blue text and column 6 of row 3 dark red.
    EXPECT_EQ(MixGridDelegate::textColour(CurrentLoadedMix(), 1, 3), QColor(0, 0, 255));
    EXPECT_EQ(MixGridDelegate::textColour(CurrentLoadedMix(), 6, 3), QColor(128, 0, 0));
}

// What the grid really draws in a cell: the text colour, the background and
// where the text stands.
TEST_F(EntryWindowTest, GridCellsAsDrawn)
{
    window->prepare(MixModeModify);
    auto *grid = Child<QTableWidget>(window.get(), QStringLiteral("StringGrid1"));
    ASSERT_NE(grid, nullptr);
    struct Case
    {
        int col, row;
        QColor text;
        QColor background;
    };
    const QColor white(Qt::white);
    const QColor odd(255, 252, 234);
    const Case cases[] = {
        {0, 0, Qt::black, ShadeColour(white, -12)},          {1, 0, QColor(0, 0, 255), ShadeColour(white, -12)},
        {4, 0, QColor(0, 128, 0), ShadeColour(white, -12)},  {6, 0, QColor(128, 0, 0), ShadeColour(white, -12)},
        {12, 0, Qt::black, ShadeColour(white, -12)},         {11, 0, QColor(0, 0, 255), ShadeColour(white, -12)},
        {0, 1, Qt::black, ShadeColour(odd, -12)},            {1, 1, QColor(0, 0, 255), ShadeColour(odd, -6)},
        {5, 7, QColor(0, 128, 0), QColor(228, 239, 252)},    {7, 2, QColor(128, 0, 0), white},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.col << "," << c.row);
        // A wide sample text is set in each cell so that the paint leaves enough pixels to find
        // both text edges.
        grid->item(c.row, c.col)->setText(QStringLiteral("WWW 88"));
        // The cell is 90 wide and two font lines plus 4 pixels high. The image is filled with
        // magenta first, so any pixel the delegate leaves unpainted differs from the expected
        // background.
        const QRect cell(0, 0, 90, 2 * grid->fontMetrics().height() + 4);
        QImage img(cell.size(), QImage::Format_RGB32);
        img.fill(Qt::magenta);
        {
            QPainter p(&img);
            QStyleOptionViewItem opt;
            opt.rect = cell;
            opt.font = grid->font();
            grid->itemDelegate()->paint(&p, opt, grid->model()->index(c.row, c.col));
        }
        // The background is sampled one pixel below the top edge at the middle, above the text.
        EXPECT_EQ(img.pixelColor(cell.width() / 2, 1), c.background);
        int left = cell.width(), right = -1;
        bool textColour = false;
        // The last column and row are left out of the scan. Every pixel that differs from the
        // background counts as text, and at least one must have exactly the text colour, since
        // antialiased edges blend it with the background.
        for (int y = 0; y < cell.height() - 1; ++y)
            for (int x = 0; x < cell.width() - 1; ++x) {
                const QColor px = img.pixelColor(x, y);
                if (px == c.background)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                textColour = textColour || px == c.text;
            }
        EXPECT_TRUE(textColour);
        // Column 0 is left-aligned, starting 2 to 5 pixels in. The other columns are centred, so
        // the left margin and the right margin (width - 1 - right) may differ by at most 3.
        if (c.col == 0) {
            EXPECT_GE(left, 2);
            EXPECT_LE(left, 5);
        } else {
            EXPECT_NEAR(left, cell.width() - 1 - right, 3);
        }
    }
}

} // namespace

namespace {

TEST_F(EntryWindowTest, CustomClassNamesAndTheirReset)
{
    SsaTable t;
    ResetSsaTable(t, 46000, {}, CurrentSsaPartitioning());
    t.customStrength = true;
    // The list is split at each bar; the empty item between C25/30 and C30/37 is shown as "-",
    // which is why index 2 reads "-".
    t.strengthList = QStringLiteral("C20/25|C25/30||C30/37|");
    t.cell(SsaComponentRow(1), 1) = QStringLiteral("Sabbia");
    writeTable(t, {});
    window->prepare(MixModeNew);
    auto *codes = Child<QComboBox>(window.get(), QStringLiteral("ComboBox_R15"));
    ASSERT_GE(codes->count(), 3);
    EXPECT_EQ(codes->itemText(0).trimmed(), QStringLiteral("C20/25"));
    EXPECT_EQ(codes->itemText(2).trimmed(), QStringLiteral("-"));

    // The record carries other names; a double click on "Codice" offers the table's.
    CurrentLoadedMix().strengthNames = QStringLiteral("X1|X2|");
    // showModel refills the list from the names stored in the record, so X1 comes first.
    window->showModel();
    EXPECT_EQ(codes->itemText(0).trimmed(), QStringLiteral("X1"));
    Dialogs().queueAnswer(AnswerYes);
    // Double-clicking the Codice label asks for confirmation; a Yes puts the table's names back.
    QTest::mouseDClick(Child<QLabel>(window.get(), QStringLiteral("Label_Codice")), Qt::LeftButton);
    EXPECT_EQ(Dialogs().questionTexts(), QStringList(QStringLiteral("Inizializzo i Codici")));
    EXPECT_EQ(codes->itemText(0).trimmed(), QStringLiteral("C20/25"));
}

// Lists whose items change with the table stay wide enough for their longest item.
TEST_F(EntryWindowTest, ChangingListsWidenForLongNames)
{
    window->prepare(MixModeNew);
    // The window is shown and events are processed so that widget widths are real before the list
    // changes.
    window->show();
    QApplication::processEvents();
    // The record and the table get the same long first name; the window is then prepared again in
    // modify mode to refill the list.
    CurrentLoadedMix().strengthNames = QStringLiteral("C25/30 XC2 S4 Dmax 31,5|C30/37|");
    SsaTable t;
    ResetSsaTable(t, 46000, {}, CurrentSsaPartitioning());
    t.customStrength = true;
    t.strengthList = CurrentLoadedMix().strengthNames;
    t.cell(SsaComponentRow(1), 1) = QStringLiteral("Sabbia");
    writeTable(t, {});
    window->prepare(MixModeModify);
    // Several rounds of events give queued layout work time to run before the width is measured.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    auto *codes = Child<QComboBox>(window.get(), QStringLiteral("ComboBox_R15"));
    ASSERT_NE(codes, nullptr);
    // The list must be at least 20 pixels wider than its first item's text.
    EXPECT_GE(codes->width(), codes->fontMetrics().horizontalAdvance(codes->itemText(0)) + 20)
        << codes->width();
    window->hide();
}

TEST_F(EntryWindowTest, ClickOnATemplateNameSelectsItsRow)
{
    window->prepare(MixModeNew);
    // Row 0 is selected at first; clicking the field Edit3s selects row 2, whose template name is
    // MixDef003.
    EXPECT_EQ(window->selectedTemplateRow(), 0);
    QTest::mouseClick(Child<QLineEdit>(window.get(), QStringLiteral("Edit3s")), Qt::LeftButton);
    EXPECT_EQ(window->selectedTemplateRow(), 2);
    EXPECT_EQ(window->templateName(2), QStringLiteral("MixDef003"));
}

} // namespace

namespace {

TEST_F(EntryWindowTest, RecordThatCannotBeWrittenKeepsTheEntryOnScreen)
{
    // A file where the year folder should be: the record cannot be written.
    writeFile(QStringLiteral("Archivi/2015"), "not a folder");
    // Counts both openings of the window: the first, where Verdi is typed, and the second, after
    // the failed save.
    int shown = 0;
    std::function<void(QWidget *)> second = [&shown](QWidget *w) {
        ++shown;
        // Everything typed is still there.
        EXPECT_EQ(Text(w, QStringLiteral("Edit_Cli")), QStringLiteral("Verdi"));
        Dialogs().queueAnswer(AnswerNo); // changed: left without saving
        Click(w, QStringLiteral("BitBtn_Ann"));
    };
    // The callback for the second opening is registered inside the first, just before clicking
    // save. It therefore catches the window shown again after the write fails, not the current
    // one.
    OnModal(QStringLiteral("Form_EdDati"), [&shown, second](QWidget *w) {
        ++shown;
        Type(w, QStringLiteral("Edit_Cli"), QStringLiteral("Verdi"));
        OnModal(QStringLiteral("Form_EdDati"), second);
        Click(w, QStringLiteral("BitBtn_Sav"));
    });
    // The entry ends cancelled, so false is returned, with exactly one error whose text starts
    // with the not-saved message.
    EXPECT_FALSE(OpenMixRecord(MixModeNew));
    EXPECT_EQ(shown, 2);
    ASSERT_EQ(Dialogs().errorTexts().size(), 1);
    EXPECT_TRUE(Dialogs().errorTexts().first().startsWith(QStringLiteral("Errore: Mix [DdT 1 / 2015] non salvato")));
}

} // namespace

namespace {

TEST_F(EntryWindowTest, ScaleAndEnlarge)
{
    // scalePercent gives 0 when the window would not be enlarged. Otherwise it gives the
    // percentage from the smaller of the two ratios: 1000 by 750 gives 120 and 1250 by 940 gives
    // 150.
    EXPECT_EQ(TForm_EdDati::scalePercent(800, 600), 0);   // 0,96: never scaled down
    EXPECT_EQ(TForm_EdDati::scalePercent(1000, 600), 0);  // the smaller ratio counts
    EXPECT_EQ(TForm_EdDati::scalePercent(1000, 750), 120);
    EXPECT_EQ(TForm_EdDati::scalePercent(1250, 940), 150);
    window->prepare(MixModeNew);
    window->resize(400, 300);
    // BitBtn_S enlarges the current size by a quarter: 400 by 300 becomes 500 by 375.
    Click(window.get(), QStringLiteral("BitBtn_S"));
    EXPECT_EQ(window->size(), QSize(500, 375));
}

// Scaled contents: the fields grow with the type, so their values still fit.
TEST_F(EntryWindowTest, ScaledWindowWidensItsFields)
{
    // The test relies on scaling being switched on in the local settings.
    ASSERT_TRUE(MixGlobal().local.scaleMixWindow);
    // A stored placement of 1250 by 940 matches scalePercent 150, so the window font is expected
    // at 1.5 times the application font.
    PlacementRecord rec;
    rec.width = 1250;
    rec.height = 940;
    rec.top = 10;
    rec.left = 10;
    ASSERT_TRUE(WritePlacementFile(PlacementFilePath(ProgramFolder(), QStringLiteral("Form_EdDati")), rec));
    // A main window wider than the test screen lets the placement keep its size.
    SetMainWindowBounds(QRect(0, 0, 1300, 1000));
    window->prepare(MixModeNew);
    window->show();
    QApplication::processEvents();
    EXPECT_NEAR(window->font().pointSizeF(), QApplication::font().pointSizeF() * 1.5, 0.01);
    struct Case
    {
        const char *name;
        const char *widest;
    };
    // Each field must be at least 12 pixels wider than the widest value it is meant to hold,
    // measured with its scaled font.
    for (const Case &c : {Case{"Edit_Ore", "23"}, Case{"Edit_Ps1", "88 888"}, Case{"Edit_Um1", "88,8"},
                          Case{"Edit_TotMc", "88,88"}, Case{"Edit_12s1", "88,88"}}) {
        auto *e = Child<QLineEdit>(window.get(), QLatin1String(c.name));
        ASSERT_NE(e, nullptr);
        EXPECT_GE(e->maximumWidth(), e->fontMetrics().horizontalAdvance(QLatin1String(c.widest)) + 12) << c.name;
    }
    window->hide();
}

} // namespace
