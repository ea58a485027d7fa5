/*
 * Exercises the question and notice dialog, the wait window and the column-fitting helper under a
 * running Qt application. Layout tests build a TFormDomand directly and call prepareQuestion or
 * prepareMessage, so positions and visibility can be read without a modal loop. Tests of the
 * blocking calls first queue a reaction through WhenModal. That reaction clicks, closes or presses
 * a key on the dialog once it appears, and the test then compares what the call returns or what
 * DomandResult holds. The wait window is one shared instance reached through static calls, and the
 * WaitWindow fixture closes it after each test.
 */
#include "support/modal.h"
#include "support/testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

#include "foundation/ui/tablefit.h"
#include "foundation/ui/tformdomand.h"
#include "foundation/ui/tformmessaggio.h"
#include "foundation/ui/windowdialogbackend.h"

namespace {

// Runs `act` on the modal dialog once it is shown; fails if none appears.
void WhenModal(std::function<void(QWidget *)> act)
{
    // Has to be called before the call that opens the dialog, because askQuestion and
    // showMessageBox only return once the dialog is closed, so the reaction must already be
    // waiting when it appears.
    quarztest::OnNextModal(std::move(act));
}

// Looks a push button up by object name among the form's children; a missing one is recorded as a
// non-fatal failure carrying the name, and the null pointer is still returned to the caller.
QPushButton *button(QWidget *form, const char *name)
{
    auto *b = form->findChild<QPushButton *>(QLatin1String(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

} // namespace

// The table gives, for each pair of flags, where No and Tutti land; Si and Annulla keep their
// fixed places in every row. With neither extra button, No moves to the Annulla place. With only
// Tutti, Tutti takes the Annulla place and No sits 38 pixels left of the Tutti place. With only
// Annulla, No takes that same spot while the hidden Tutti keeps PlaceTutti. With both, every
// button keeps its own place.
TEST(TFormDomand, ButtonPlacesFollowTheButtonsShown)
{
    struct Case
    {
        // all shows Tutti and cancel shows Annulla; noX and tuttiX are the x positions expected
        // for No and Tutti.
        bool all, cancel;
        int noX, tuttiX;
    } cases[] = {
        {false, false, TFormDomand::PlaceAnnulla, TFormDomand::PlaceTutti},
        {false, true, TFormDomand::PlaceTutti - 38, TFormDomand::PlaceTutti},
        {true, false, TFormDomand::PlaceTutti - 38, TFormDomand::PlaceAnnulla},
        {true, true, TFormDomand::PlaceNo, TFormDomand::PlaceTutti},
    };
    for (const auto &c : cases) {
        TFormDomand form;
        // The empty title makes the window title fall back to ApplicationTitle(), as the last
        // check of the loop expects.
        form.prepareQuestion(QString(), QStringLiteral("Continuare?"), c.all, c.cancel);
        QPushButton *si = button(&form, "Button1_si"), *no = button(&form, "Button2_no");
        QPushButton *tutti = button(&form, "Button3_tutti"), *annulla = button(&form, "Button4_annulla");
        EXPECT_FALSE(si->isHidden());
        EXPECT_FALSE(no->isHidden());
        // Si and No are shown in every question; Tutti and Annulla follow their flags, and the
        // loop covers all four combinations.
        EXPECT_EQ(tutti->isHidden(), !c.all);
        EXPECT_EQ(annulla->isHidden(), !c.cancel);
        EXPECT_EQ(si->x(), TFormDomand::PlaceSi);
        // Streaming the two flags labels a failure with the case that produced it.
        EXPECT_EQ(no->x(), c.noX) << c.all << c.cancel;
        EXPECT_EQ(tutti->x(), c.tuttiX) << c.all << c.cancel;
        EXPECT_EQ(annulla->x(), TFormDomand::PlaceAnnulla);
        // The width is 81 for hidden buttons as well as shown ones.
        for (QPushButton *b : {si, no, tutti, annulla})
            EXPECT_EQ(b->width(), 81);
        EXPECT_EQ(si->text(), QStringLiteral("&Si"));
        EXPECT_EQ(no->text(), QStringLiteral("&No"));
        EXPECT_EQ(tutti->text(), QStringLiteral("&Tutti"));
        EXPECT_EQ(annulla->text(), QStringLiteral("&Annulla"));
        // A question hides the read-confirmation checkbox that RequireReadEnablesOkOnlyWhenTicked
        // expects to see, and shows the question icon.
        EXPECT_TRUE(form.findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->isHidden());
        EXPECT_EQ(form.visibleIcon(), MessageIcon::Question);
        EXPECT_EQ(form.windowTitle(), ApplicationTitle());
    }
}

// Each button name maps to the value askQuestion returns after that button is clicked; the null
// entry stands for closing the window, which yields 0 rather than any answer constant.
TEST(TFormDomand, ButtonsSetTheResultAndTheCloseBoxGivesZero)
{
    struct Case
    {
        const char *button; // null: the close box
        int result;
    } cases[] = {{"Button1_si", AnswerYes},
                 {"Button2_no", AnswerNo},
                 {"Button3_tutti", AnswerAll},
                 {"Button4_annulla", AnswerCancel},
                 {nullptr, 0}};
    for (const auto &c : cases) {
        SetDomandResult(AnswerYes); // a stale value must not leak into the next dialog
        const char *name = c.button;
        // The callback runs inside the dialog's modal loop; a null name closes the window the way
        // the title-bar close box does, instead of clicking a button.
        WhenModal([name](QWidget *w) {
            if (name)
                QTest::mouseClick(w->findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
            else
                w->close();
        });
        // Both flags are true so that Tutti and Annulla are shown and can be clicked; the failure
        // message names the button or the close box.
        EXPECT_EQ(TFormDomand::askQuestion(QStringLiteral("Copia"), QStringLiteral("Sovrascrivere?"), true, true),
                  c.result)
            << (name ? name : "close box");
    }

    // Escape on a question with only Si and No also gives 0, the same as the close box.
    WhenModal([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(TFormDomand::askQuestion(QString(), QStringLiteral("Uscire?"), false, false), 0);
}

// Each icon kind maps to the one image label expected to be visible; Image1_pi appears in no row,
// so it must be hidden for every notice.
TEST(TFormDomand, NoticeHasOneCentredOkButtonAndTheIconOfItsText)
{
    struct Case
    {
        MessageIcon icon;
        const char *visible;
    } cases[] = {{MessageIcon::Information, "Image_Ok"},
                 {MessageIcon::Warning, "Image_fr"},
                 {MessageIcon::Error, "Image_Er"}};
    for (const auto &c : cases) {
        TFormDomand form;
        form.prepareMessage(QStringLiteral("Errore"), QStringLiteral("Errore: disco pieno"), c.icon, false);
        QPushButton *ok = button(&form, "Button1_si");
        auto *panel = form.findChild<QFrame *>(QStringLiteral("Panel1n"));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(ok->text(), QStringLiteral("&Ok"));
        // OK is centred in the button panel by integer halving: a 400-pixel panel and an 81-pixel
        // button would give x = (400 - 81) / 2 = 159.
        EXPECT_EQ(ok->x(), (panel->width() - ok->width()) / 2);
        EXPECT_TRUE(button(&form, "Button2_no")->isHidden());
        EXPECT_TRUE(button(&form, "Button3_tutti")->isHidden());
        EXPECT_TRUE(button(&form, "Button4_annulla")->isHidden());
        // All four image labels exist on every notice, each 48 by 48 and centred on the form's
        // width rather than the panel's, so they share one spot and only the visible one shows.
        for (const char *name : {"Image1_pi", "Image_Ok", "Image_fr", "Image_Er"}) {
            auto *icon = form.findChild<QLabel *>(QLatin1String(name));
            ASSERT_NE(icon, nullptr) << name;
            EXPECT_EQ(icon->isHidden(), QLatin1String(name) != QLatin1String(c.visible)) << name;
            EXPECT_EQ(icon->size(), QSize(48, 48));
            EXPECT_EQ(icon->x(), (form.width() - 48) / 2);
        }
        // A non-empty title is used as given, unlike the empty one of the question test, and the
        // text goes into Label1 unchanged.
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Errore"));
        EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Errore: disco pieno"));
        EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    }
}

TEST(TFormDomand, RequireReadEnablesOkOnlyWhenTicked)
{
    // Each flag starts at the opposite of its expected value, so the checks below fail if the
    // callback never runs.
    bool enabledBefore = true, enabledAfter = false, hiddenCheck = true;
    WhenModal([&](QWidget *w) {
        auto *check = w->findChild<QCheckBox *>(QStringLiteral("CheckBox1"));
        auto *ok = w->findChild<QPushButton *>(QStringLiteral("Button1_si"));
        hiddenCheck = check->isHidden();
        enabledBefore = ok->isEnabled();
        // The click lands 5 pixels from the left edge, where the box is drawn, rather than at the
        // widget's centre that QTest uses by default.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
        enabledAfter = ok->isEnabled();
        // OK is clicked only after it became enabled; closing through it is what stores the result
        // read below.
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    TFormDomand::showMessageBox(QString(), QStringLiteral("Leggere con attenzione"), MessageIcon::Warning, true);
    EXPECT_FALSE(hiddenCheck);
    EXPECT_FALSE(enabledBefore);
    EXPECT_TRUE(enabledAfter);
    // A notice closed with OK leaves AnswerYes in the shared result, the same value as Si on a
    // question.
    EXPECT_EQ(DomandResult(), AnswerYes);
}

TEST(TFormDomand, LongTextsMakeTheDialogTaller)
{
    TFormDomand shortForm, longForm;
    shortForm.prepareMessage(QString(), QStringLiteral("Fatto"), MessageIcon::Information, false);
    // The long text is 20 words of 40 letters each, 820 characters, which has to wrap over several
    // lines of the label.
    longForm.prepareMessage(QString(), QString(40, u'x').append(u' ').repeated(20), MessageIcon::Information, false);
    EXPECT_GT(longForm.height(), shortForm.height());
    auto *label = longForm.findChild<QLabel *>(QStringLiteral("Label1"));
    auto *panel = longForm.findChild<QFrame *>(QStringLiteral("Panel1n"));
    // The label must end above the panel's top edge. The panel's bottom(), which is y + height -
    // 1, must equal height - 1, so the panel stays flush with the form's lower edge after the form
    // grows.
    EXPECT_LE(label->geometry().bottom(), panel->y());
    EXPECT_EQ(panel->geometry().bottom(), longForm.height() - 1);
}

TEST(WindowDialogBackend, AnswersThroughTheDialog)
{
    // The backend goes through the same dialog, so clicking No gives AnswerNo; for the notice only
    // the return after the close matters, and nothing is compared.
    WindowDialogBackend backend;
    WhenModal([](QWidget *w) { QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Button2_no")), Qt::LeftButton); });
    EXPECT_EQ(backend.askQuestion(QStringLiteral("Q"), QStringLiteral("Salvare?"), false, false), AnswerNo);
    WhenModal([](QWidget *w) { w->close(); });
    backend.showMessageBox(QStringLiteral("Q"), QStringLiteral("Fatto"), MessageIcon::Information, false);
}

class WaitWindow : public ::testing::Test
{
protected:
    // Closing after every test keeps a failed assertion from leaving the shared window shown, with
    // its wait cursor, for the next test.
    void TearDown() override { TFormMessaggio::closeWait(); }
};

TEST_F(WaitWindow, ShowUpdateAndClose)
{
    // With true the progress bar is shown from the start.
    TFormMessaggio::showWait(QStringLiteral("Lettura archivio"), true);
    TFormMessaggio *w = TFormMessaggio::instance();
    ASSERT_TRUE(TFormMessaggio::isShown());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    // The window has a fixed 477 by 98 size. With the bar 22 high and its bottom() at 97, the
    // bar's y is 97 - 22 + 1 = 76, so it fills the last rows of the window.
    EXPECT_EQ(w->size(), QSize(477, 98));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Messaggio"));
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("LabelTitolo"))->text(), QStringLiteral("Attendere ..."));
    EXPECT_TRUE(w->findChild<QLabel *>(QStringLiteral("LabelTitolo"))->font().bold());
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("LabelMessaggio"))->text(), QStringLiteral("Lettura archivio"));
    auto *bar = w->findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->height(), 22);
    EXPECT_EQ(bar->geometry().bottom(), 97);
    EXPECT_EQ(bar->value(), 0);
    // showWait sets the wait cursor as the application override cursor; closeWait has to remove
    // it, as checked at the end.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    TFormMessaggio::updateWait(QStringLiteral("Passo 1"), 1, 4);
    // Position 1 of 4 gives 25 on the bar.
    EXPECT_EQ(bar->value(), 25);
    TFormMessaggio::updateWait(QStringLiteral("Passo 2"), 7, 0); // no total: the bar stays
    EXPECT_EQ(bar->value(), 25);
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("LabelMessaggio"))->text(), QStringLiteral("Passo 2"));
    // Out-of-range positions are clamped: 9 of 4 stops at the bar's maximum and -3 of 4 goes back
    // to 0.
    TFormMessaggio::updateWait(QStringLiteral("Passo 9"), 9, 4); // beyond the total: stops at the end
    EXPECT_EQ(bar->value(), bar->maximum());
    TFormMessaggio::updateWait(QStringLiteral("Indietro"), -3, 4);
    EXPECT_EQ(bar->value(), 0);

    TFormMessaggio::closeWait();
    EXPECT_FALSE(TFormMessaggio::isShown());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(TFormMessaggio::instance(), w); // kept for the rest of the run
}

TEST_F(WaitWindow, UpdateShowsTheWindowWhenHidden)
{
    // The first step shows the window with its bar at the start; the next one moves it.
    TFormMessaggio::updateWait(QStringLiteral("Calcolo"), 1, 2);
    ASSERT_TRUE(TFormMessaggio::isShown());
    TFormMessaggio *w = TFormMessaggio::instance();
    auto *bar = w->findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("LabelTitolo"))->text(), QStringLiteral("Attendere ..."));
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("LabelMessaggio"))->text(), QStringLiteral("Calcolo"));
    // With the window already shown, the same call now moves the bar: 1 of 2 gives 50.
    TFormMessaggio::updateWait(QStringLiteral("Calcolo"), 1, 2);
    EXPECT_EQ(bar->value(), 50);
    TFormMessaggio::closeWait();

    // After closing, an update with a total of 0 leaves the bar hidden.
    TFormMessaggio::updateWait(QStringLiteral("Senza barra"), 0, 0);
    EXPECT_TRUE(bar->isHidden());
}

TEST_F(WaitWindow, ClickAnywhereCloses)
{
    // The empty name stands for the window itself; the two labels check that a click on a child
    // closes the window just as well, and each round shows the window again first.
    for (const char *target : {"", "LabelTitolo", "LabelMessaggio"}) {
        TFormMessaggio::showWait(QStringLiteral("Attesa"), false);
        TFormMessaggio *w = TFormMessaggio::instance();
        QWidget *where = *target ? w->findChild<QWidget *>(QLatin1String(target)) : static_cast<QWidget *>(w);
        // The click goes 3 pixels in from the target's top-left corner; closing must also drop the
        // wait cursor.
        QTest::mouseClick(where, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_FALSE(TFormMessaggio::isShown()) << target;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << target;
    }
}

TEST(TableFit, AdaptsATableWidget)
{
    // Three rows by five columns in an 800 by 200 table; only columns 0, 1 and 4 are checked.
    QTableWidget table(3, 5);
    table.resize(800, 200);
    table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("Sabbia di fiume lavata")));
    table.setItem(1, 0, new QTableWidgetItem(QStringLiteral("x")));
    table.setItem(1, 4, new QTableWidgetItem(QStringLiteral("kg")));
    // Each checked column is measured with the table's font. Column 0 takes its widest text plus
    // 10, since the one-letter item in row 1 is narrower. Column 1, which holds no item, comes out
    // at 9, and column 4 takes "kg" plus 10.
    FitColumnWidths(&table, 0, -1, false, 0, 3, -1, 0);
    const QFontMetrics fm(table.font());
    EXPECT_EQ(table.columnWidth(0), fm.horizontalAdvance(QStringLiteral("Sabbia di fiume lavata")) + 10);
    EXPECT_EQ(table.columnWidth(1), 9);
    EXPECT_EQ(table.columnWidth(4), fm.horizontalAdvance(QStringLiteral("kg")) + 10);
}
