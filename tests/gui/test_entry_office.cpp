// The entry window as a plant office uses it: leaving a changed load, values
// out of bounds, the size taken from any page, the view mode's legibility and
// a placement that always fits the screen.
#include "gui/test_entry_support.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QScreen>
#include <QTabWidget>

#include "foundation/ui/windowplacement.h"
#include "foundation/messages.h"

using namespace entrytest;
using quarztest::Dialogs;

namespace {

// Fixture for office use of the entry window. It adds a stored worked-example load and an Escape
// key helper.
class EntryOfficeTest : public RecordWindowTest
{
protected:
    // The print hooks are restored before the base teardown, so hooks a test replaces do not reach
    // the next test.
    void TearDown() override
    {
        MixPrintHooks() = MixEntryPrintHooks();
        RecordWindowTest::TearDown();
    }

    // Writes load 1 of 2015 with the worked-example values and client "Bianchi", so view and
    // modify modes have a record to open.
    void storeLoad()
    {
        LoadedMix m;
        ResetLoadedMix(m, QStringLiteral("1"), 46000, kDefaultStrengthNames, kDefaultDosageNames,
                       QDateTime(QDate(2015, 3, 2), QTime(8, 30)));
        m.number = QStringLiteral("1");
        m.year = 2015;
        quarztest::SetWorkedExampleLoad(m);
        m.Edit_Cli = QStringLiteral("Bianchi");
        EnsureYearFolder(2015);
        QString error;
        ASSERT_TRUE(WriteRecordFile(recordPath(), m, error)) << error.toStdString();
    }

    // The key event is delivered synchronously, so the window has reacted to Escape by the time
    // this returns.
    static void pressEscape(QWidget *w)
    {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &esc);
    }
};

// ---- leaving a changed load ---------------------------------------------------

TEST_F(EntryOfficeTest, LeavingAChangedLoadAsksToSave)
{
    // Each case combines a way of leaving the window with the answer given to the save question.
    // `saved` says whether the record should then exist.
    enum Leave { Escape, Cancel, CloseBox };
    const struct
    {
        Leave how;
        int answer;
        bool saved;
    } cases[] = {
        {Escape, AnswerYes, true}, {Cancel, AnswerNo, false}, {CloseBox, AnswerYes, true}, {Escape, AnswerNo, false},
    };
    // The weight is incremented before use, so the cases type 1851, 1852, 1853 and 1854.
    int weight = 1850;
    for (const auto &c : cases) {
        // Each case starts with no record file and with no queued answers or recorded dialog
        // texts.
        QFile::remove(recordPath());
        Dialogs().clear();
        // A new load starts from the last one: each case types a new weight.
        const QString typed = QString::number(++weight);
        OnModal(QStringLiteral("Form_EdDati"), [&c, typed](QWidget *w) {
            Type(w, QStringLiteral("Edit_Ps1"), typed);
            // "Annulla" first: the window stays and keeps the value.
            Dialogs().queueAnswer(AnswerCancel);
            pressEscape(w);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(Text(w, QStringLiteral("Edit_Ps1")), typed);
            // This answer is for the second question, which decides whether the load is saved.
            Dialogs().queueAnswer(c.answer);
            if (c.how == Escape)
                pressEscape(w);
            else if (c.how == Cancel)
                Click(w, QStringLiteral("BitBtn_Ann"));
            else
                w->close();
        });
        // The result of OpenMixRecord and the file's existence must both match `saved`. The
        // message names the case.
        EXPECT_EQ(OpenMixRecord(MixModeNew), c.saved) << int(c.how) << " " << c.answer;
        EXPECT_EQ(QFile::exists(recordPath()), c.saved);
        // Every case asks the same question twice: once for the cancelled attempt and once for the
        // deciding one.
        EXPECT_EQ(Dialogs().questionTexts(),
                  QStringList({QStringLiteral("Salvare le modifiche"), QStringLiteral("Salvare le modifiche")}));
        if (c.saved) {
            // The value typed into Edit_Ps1 is stored as the first element of Edit_Ps.
            EXPECT_EQ(readRecord().Edit_Ps[0], typed);
        }
    }
}

// Closing a stored load in view or modify mode, or cancelling an untouched new load, asks nothing.
// Switching to page 4 first shows that changing pages alone is not a change.
TEST_F(EntryOfficeTest, UnchangedOrViewedLoadsCloseWithoutAQuestion)
{
    storeLoad();
    for (int mode : {MixModeView, MixModeModify}) {
        OnModal(QStringLiteral("Form_EdDati"), [](QWidget *w) {
            w->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(4);
            pressEscape(w);
        });
        EXPECT_FALSE(OpenMixRecord(mode));
    }
    MixGlobal().currentNumber = QStringLiteral("2");
    OnModal(QStringLiteral("Form_EdDati"), [](QWidget *w) { Click(w, QStringLiteral("BitBtn_Ann")); });
    EXPECT_FALSE(OpenMixRecord(MixModeNew));
    // Checked once after all three openings, so a question from any of them would fail the test.
    EXPECT_TRUE(Dialogs().questionTexts().isEmpty());
}

// ---- bounds of the input ------------------------------------------------------

TEST_F(EntryOfficeTest, ValuesOutOfBoundsAreRefusedAndNeverSaved)
{
    // Each case names a field, a text outside its bounds and the first error message expected for
    // it.
    const struct
    {
        const char *field;
        const char *typed;
        const char *error;
    } cases[] = {
        {"Edit_Ore", "ab", "Errore: Ora non valida (ab): da 0 a 23"},
        {"Edit_Ore", "24", "Errore: Ora non valida (24): da 0 a 23"},
        {"Edit_Min", "75", "Errore: Minuti non validi (75): da 0 a 59"},
        {"Edit_Min", "-1", "Errore: Minuti non validi (-1): da 0 a 59"},
        {"Edit_Ps1", "12345678901234567890123", "Errore: Valore numerico errato (12345678901234567890123)"},
        {"Edit_Ps8", "100001", "Errore: Valore numerico errato (100001)"},
        {"Edit_TotMc", "101", "Errore: Valore numerico errato (101)"},
        {"Edit_Um1", "-101", "Errore: Valore numerico errato (-101)"},
    };
    for (const auto &c : cases) {
        QFile::remove(recordPath());
        Dialogs().clear();
        // Message state is reset too, so each case's first error text comes from that case alone.
        ResetMessageState();
        OnModal(QStringLiteral("Form_EdDati"), [&c](QWidget *w) {
            // A valid hour and minute are typed so that only the case's field is wrong; in the
            // hour and minute cases the case's text replaces them.
            Type(w, QStringLiteral("Edit_Ore"), QStringLiteral("7"));
            Type(w, QStringLiteral("Edit_Min"), QStringLiteral("05"));
            Type(w, QLatin1String(c.field), QLatin1String(c.typed));
            // Saving from page 4 shows that the refusal brings back page 0, where the case's
            // fields are.
            w->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(4);
            Click(w, QStringLiteral("BitBtn_Sav"));
            // Not saved: back on the field's page for the correction.
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->currentIndex(), 0);
            // "2" is within bounds for every field in the list, so the second save succeeds and
            // OpenMixRecord returns true.
            Type(w, QLatin1String(c.field), QStringLiteral("2"));
            Click(w, QStringLiteral("BitBtn_Sav"));
        });
        EXPECT_TRUE(OpenMixRecord(MixModeNew)) << c.field << " " << c.typed;
        ASSERT_FALSE(Dialogs().errorTexts().isEmpty()) << c.field << " " << c.typed;
        EXPECT_EQ(Dialogs().errorTexts().first(), QLatin1String(c.error));
        const LoadedMix m = readRecord();
        // Spot checks that the refused hour and minute texts did not reach the saved record.
        EXPECT_FALSE(m.Edit_Ore.contains(QLatin1Char('a')));
        EXPECT_NE(m.Edit_Min, QStringLiteral("75"));
    }
}

// Values within bounds are accepted without error, and each field shows its formatted value. Hour
// "0" and an empty weight both show as an empty field. The numeric fields show FormatNumber's
// output with that field's first argument.
TEST_F(EntryOfficeTest, ValuesWithinBoundsAreTakenAsEver)
{
    // The window is prepared directly, with no modal run, so Type and Text act on it in place.
    window->prepare(MixModeNew);
    const struct
    {
        const char *field;
        const char *typed;
        QString shown;
    } cases[] = {
        {"Edit_Ore", "0", QString()},           {"Edit_Ore", "23", QStringLiteral("23")},
        {"Edit_Min", "59", QStringLiteral("59")},         {"Edit_Ps1", "100000", FormatNumber(0, true, 100000)},
        {"Edit_Um1", "-2", FormatNumber(22, true, -2)},   {"Edit_TotMc", "12", FormatNumber(10, true, 12)},
        {"Edit_Ps1", "", QString()},
    };
    for (const auto &c : cases) {
        Type(window.get(), QLatin1String(c.field), QLatin1String(c.typed));
        EXPECT_EQ(Text(window.get(), QLatin1String(c.field)), c.shown) << c.field << " " << c.typed;
    }
    EXPECT_TRUE(Dialogs().errorTexts().isEmpty()) << Dialogs().errorTexts().join(QLatin1Char('\n')).toStdString();
}

// ---- the size text from any page ----------------------------------------------

TEST_F(EntryOfficeTest, SizeListIsTakenFromEveryPage)
{
    // The expected size text is the third of CurrentAggregateLabels(), which the test ties to
    // partitioning by aggregate.
    ASSERT_TRUE(CurrentSsaPartitioning().byAggregate);
    QStringList printed;
    // Both hooks record the mix's size text at the moment of printing, in place of a real print or
    // preview.
    MixPrintHooks().print = [&printed](TForm_EdDati &w, const QString &) {
        printed << w.mix().Edit_Dim;
        return true;
    };
    MixPrintHooks().preview = [&printed](TForm_EdDati &w, const QString &) { printed << w.mix().Edit_Dim; };
    OnModal(QStringLiteral("Form_EdDati"), [](QWidget *w) {
        Child<QComboBox>(w, QStringLiteral("ComboBox_Dim"))->setCurrentIndex(2);
        w->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(4); // "Prove"
        Click(w, QStringLiteral("BitBtn_Stampa"));
        Click(w, QStringLiteral("BitBtn_Anteprima"));
        Click(w, QStringLiteral("BitBtn_Sav"));
    });
    EXPECT_TRUE(OpenMixRecord(MixModeNew));
    const QString third = CurrentAggregateLabels().value(2);
    ASSERT_FALSE(third.isEmpty());
    // One entry comes from printing and one from preview. Both show the size chosen on another
    // page, and the saved record holds it too.
    EXPECT_EQ(printed, QStringList({third, third}));
    EXPECT_EQ(readRecord().Edit_Dim, third);
}

// ---- view mode ----------------------------------------------------------------

TEST_F(EntryOfficeTest, ViewedLoadReadsClearlyAndNothingIsEditable)
{
    storeLoad();
    OnModal(QStringLiteral("Form_EdDati"), [](QWidget *w) {
        auto *pages = w->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        const QWidget *print = w->findChild<QWidget *>(QStringLiteral("TabSheet4"));
        // Walks every control inside PageControl1 except those on TabSheet4. Line edits and spin
        // boxes count as editable unless read-only. Combos, check boxes and radio buttons always
        // count as editable. Other widgets are skipped. An editable control must not be enabled.
        for (QWidget *c : w->findChildren<QWidget *>()) {
            if (print->isAncestorOf(c) || !pages->isAncestorOf(c))
                continue;
            bool editable = false;
            if (auto *e = qobject_cast<QLineEdit *>(c))
                editable = !e->isReadOnly();
            else if (auto *s = qobject_cast<QAbstractSpinBox *>(c))
                editable = !s->isReadOnly();
            else if (qobject_cast<QComboBox *>(c) || qobject_cast<QCheckBox *>(c) || qobject_cast<QRadioButton *>(c))
                editable = true;
            else
                continue;
            EXPECT_FALSE(editable && c->isEnabled()) << c->objectName().toStdString();
        }
        // Values read in the colours of an entry, not greyed out.
        const QPalette normal = QApplication::palette();
        for (const char *name : {"Edit_Ps1", "Edit_Cli", "ComboBox_ClsCons", "Edit_Rev"}) {
            auto *c = Child<QWidget>(w, QLatin1String(name));
            // The disabled text and button-text colours must equal the application's active ones,
            // so values stay legible.
            EXPECT_EQ(c->palette().color(QPalette::Disabled, QPalette::Text), normal.color(QPalette::Active, QPalette::Text))
                << name;
            EXPECT_EQ(c->palette().color(QPalette::Disabled, QPalette::ButtonText),
                      normal.color(QPalette::Active, QPalette::ButtonText))
                << name;
        }
        Click(w, QStringLiteral("BitBtn_Ann"));
    });
    // The window is reused afterwards, so the return value is ignored here.
    OpenMixRecord(MixModeView);

    // Modes that edit grey out what is disabled as usual.
    window->prepare(MixModeModify);
    // After preparing modify mode, a disabled field uses the application's own disabled text
    // colour again.
    EXPECT_EQ(Child<QWidget>(window.get(), QStringLiteral("Edit_Mix1"))->palette().color(QPalette::Disabled, QPalette::Text),
              QApplication::palette().color(QPalette::Disabled, QPalette::Text));
}

// ---- placement ----------------------------------------------------------------

TEST_F(EntryOfficeTest, PlacementAlwaysFitsTheScreen)
{
    // The available geometry is the screen minus the areas the desktop reserves.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The title bar and the button panel stay on the screen; so does the whole
    // window wherever the screen is wide enough for its contents.
    auto fits = [&screen](QWidget *w) {
        // Geometry is the client area, so the frame margins are added to test the whole window.
        const QRect whole = w->geometry().marginsAdded(WindowFrameMargins(w));
        // The right edge is checked only when the window's minimum width, plus 16, fits the
        // screen.
        const bool wide = w->minimumSizeHint().width() + 16 <= screen.width();
        return whole.top() >= screen.top() && whole.bottom() <= screen.bottom() && whole.left() >= screen.left()
            && (!wide || whole.right() <= screen.right());
    };
    const QString pos = PlacementFilePath(ProgramFolder(), QStringLiteral("Form_EdDati"));
    // Each opening checks the fit on opening and after two clicks on "S", then cancels. When
    // `saves` is set, it also checks that the stored placement is no taller than the screen and
    // does not start above it.
    auto open = [&](const char *what, bool saves = true) {
        OnModal(QStringLiteral("Form_EdDati"), [&fits, what](QWidget *w) {
            EXPECT_TRUE(fits(w)) << what << " opened";
            Click(w, QStringLiteral("BitBtn_S"));
            Click(w, QStringLiteral("BitBtn_S"));
            EXPECT_TRUE(fits(w)) << what << " enlarged";
            Click(w, QStringLiteral("BitBtn_Ann"));
        });
        // The window is run directly in view mode, so no record file is needed.
        window->prepare(MixModeView);
        window->exec();
        if (!saves)
            return;
        const PlacementRecord stored = ReadPlacementFile(pos);
        EXPECT_LE(stored.height, screen.height()) << what;
        EXPECT_GE(stored.top, screen.top()) << what;
    };
    // A placement stored larger than the screen, one low on the screen, and
    // the enlarged window reopened.
    PlacementRecord rec;
    // The stored size is 200 larger than the screen both ways, at position (1, 1).
    rec.width = screen.width() + 200;
    rec.height = screen.height() + 200;
    rec.top = 1;
    rec.left = 1;
    ASSERT_TRUE(WritePlacementFile(pos, rec));
    open("larger than the screen", false); // "S" cannot enlarge it: nothing to save
    rec.width = 500;
    rec.height = 500;
    // With a height of 500 and a top at screen height minus 300, the window would extend 200 below
    // the screen unless it is moved.
    rec.top = screen.height() - 300;
    rec.left = 10;
    ASSERT_TRUE(WritePlacementFile(pos, rec));
    open("low on the screen");
    // Each reopening starts from the placement the previous opening stored after its two
    // enlargements.
    open("reopened");
    open("reopened again");
}

// FitOnScreen on its own, with a 1024×768 screen and a frame of 4 left, 30 top, 4 right and 4
// bottom. For the oversized case the result starts at (4, 30), inside the frame, and is
// 1024−8=1016 wide and 768−34=734 high. For the case beyond the edges, x becomes 1024−4−800=220
// and y becomes 768−4−600=164. For the case above and left, the window moves to (4, 30).
TEST(PlacementFit, WindowAndFrameStayOnTheScreen)
{
    const QRect screen(0, 0, 1024, 768);
    const QMargins frame(4, 30, 4, 4);
    const struct
    {
        QRect client;
        QRect fitted;
    } cases[] = {
        {QRect(100, 100, 600, 400), QRect(100, 100, 600, 400)},  // fits: unchanged
        {QRect(1, 1, 1280, 1000), QRect(4, 30, 1016, 734)},      // larger than the screen
        {QRect(500, 500, 800, 600), QRect(220, 164, 800, 600)},  // beyond the right and bottom edges
        {QRect(-50, -20, 300, 200), QRect(4, 30, 300, 200)},     // above and left of the screen
    };
    // The failure message gives the client's origin to identify the case.
    for (const auto &c : cases)
        EXPECT_EQ(FitOnScreen(c.client, frame, screen), c.fitted) << c.client.x() << "," << c.client.y();
}

} // namespace
