// The main window of a multi-user workstation: the presence claim at start,
// "Sblocca Archivi", the record occupation around the entry window and the
// sign off at exit.
#include "gui/test_entry_support.h"

#include <QAction>
#include <QFile>
#include <QSpinBox>
#include <QToolButton>
#include <QtEndian>

#include "admin/multiuser.h"
#include "admin/ui/multiuserwiring.h"
#include "app/ui/mainwindow.h"
#include "app/ui/shellwindows.h"

using namespace entrytest;
using quarztest::Dialogs;

namespace {

// Fixture for workstation 2, named "Pesa", of a three-workstation installation. Each test gets its
// own main window and an entry window built with it, and that entry window is registered as the
// one the mix code opens.
class MultiUserMainWindowTest : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        // Multi-user support is installed and both settings files are written before the main
        // window is constructed, so the window sees them from its first step.
        InstallMultiUser();
        // Workstation 2 "Pesa" of an installation of three.
        MixGlobal().workstations = 3;
        ASSERT_TRUE(WriteInstallation());
        MixGlobal().local.workstationNumber = 2;
        MixGlobal().local.workstationName = QStringLiteral("Pesa");
        ASSERT_TRUE(WriteLocalSettings());
        // The entry window from the base fixture is dropped and rebuilt with the new main window
        // passed in.
        window.reset();
        main = std::make_unique<TForm1>();
        window = std::make_unique<TForm_EdDati>(main.get());
        SetMixEntryWindow(window.get());
    }

    void TearDown() override
    {
        // Teardown runs in reverse order. The entry window is deregistered first, so nothing keeps
        // a pointer to it, and it is released before the main window it was built with. Then the
        // shell services and the occupation state, which outlive a window, are cleared.
        SetMixEntryWindow(nullptr);
        window.reset();
        main.reset();
        ResetShellServices();
        ResetOccupation();
        RecordWindowTest::TearDown();
    }

    void start()
    {
        // Pending events are processed after show, so work started by showing the window has run
        // before a test looks at the title, the presence file or the dialogs.
        main->show();
        QApplication::processEvents();
    }

    QAction *action(const char *name) { return Child<QAction>(main.get(), QLatin1String(name)); }

    // Reads a whole marker file from the working folder; a missing or unreadable file gives an
    // empty array.
    QByteArray marker(const char *name) const
    {
        QFile f(WorkingFolder() + QLatin1Char('/') + QLatin1String(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Record r is the little-endian 32-bit value at byte r*4 of the presence file, so record 2
    // needs at least 12 bytes and is read from bytes 8 to 11. A shorter or missing file gives -1,
    // which keeps absence apart from a 0 record.
    qint32 presenceRecord(int r) const
    {
        const QByteArray b = marker(PresenceFileName);
        return b.size() >= (r + 1) * 4 ? qFromLittleEndian<qint32>(b.constData() + r * 4) : -1;
    }

    // Another workstation of the installation on the same working folder.
    std::unique_ptr<MarkerWorkstation> other(int number, const QString &name)
    {
        // The lambda captures number and name by value and starts from this workstation's
        // settings, so the other workstation differs only in number and name and uses the same
        // working folder.
        return std::make_unique<MarkerWorkstation>([number, name] {
            WorkstationIdentity id = IdentityFromSettings();
            id.number = number;
            id.name = name;
            return id;
        });
    }

    // "Modifica" on delivery note 12 of 2015 through the picker.
    void modify12()
    {
        // The picker's handler is queued before the click, since the click opens the picker
        // modally and does not return until it closes.
        OnModal(QStringLiteral("Form_LegNum"), [](QWidget *picker) {
            Child<QSpinBox>(picker, QStringLiteral("SpinEdit_Anno"))->setValue(2015);
            Type(picker, QStringLiteral("Edit_DdT"), QStringLiteral("12"));
            Click(picker, QStringLiteral("BitBtn_Ok"));
        });
        Child<QToolButton>(main.get(), QStringLiteral("ToolButton_Mod"))->click();
    }

    // Built in SetUp and released in TearDown after the entry window.
    std::unique_ptr<TForm1> main;
};

TEST_F(MultiUserMainWindowTest, StartClaimsTheNumberAndExitGivesItBack)
{
    start();
    ASSERT_FALSE(main->closing());
    // The title ends with this workstation's number, the workstation count and its name: "2-3
    // Pesa".
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Quarzandiro 1 - Gestione Miscele di Calcestruzzo - Utente 2-3 Pesa"));
    // A fresh multi-user installation: "InfoMu.dat" made, workstation 2 present.
    EXPECT_EQ(presenceRecord(0), 1);
    // Record 2, this workstation's slot, holds its token. The token is nonzero, so the 0 written
    // on exit reads as signed off.
    EXPECT_EQ(presenceRecord(2), ThisWorkstation().token());
    EXPECT_NE(ThisWorkstation().token(), 0);
    EXPECT_EQ(ConnectedWorkstations(), QStringLiteral("2"));
    EXPECT_TRUE(Dialogs().all().isEmpty());
    main->close();
    // Closing the window gives the slot back by writing 0 into it.
    EXPECT_EQ(presenceRecord(2), 0);
}

TEST_F(MultiUserMainWindowTest, UnlockArchivesAsksThenResetsTheMarkers)
{
    start();
    // Workstation 3 occupies record 12 of 2015 first, so the occupation file holds an entry the
    // unlock must remove.
    ASSERT_EQ(other(3, QStringLiteral("Ufficio"))->markRecord(QStringLiteral("12-2015"), true), MarkOutcome::Done);
    QAction *unlock = action("SbloccaArchivi1");
    EXPECT_TRUE(unlock->isVisible());
    EXPECT_TRUE(unlock->isEnabled());

    // The file is snapshotted so that the declined unlock can be shown to leave it byte for byte
    // unchanged.
    const QByteArray before = marker(OccupationFileName);
    Dialogs().queueAnswer(AnswerNo);
    unlock->trigger();
    EXPECT_EQ(Dialogs().questionTexts(), QStringList(QStringLiteral("Confermi sblocco archivi")));
    EXPECT_EQ(marker(OccupationFileName), before);

    Dialogs().clear();
    // After a yes, the file holds only this workstation's own entry with "INIZIO", and workstation
    // 3's mark is gone.
    Dialogs().queueAnswer(AnswerYes);
    unlock->trigger();
    EXPECT_EQ(Dialogs().boxTexts(), QStringList(QStringLiteral("Archivi multiutenza sbloccati")));
    EXPECT_EQ(DecodeOccupationFile(marker(OccupationFileName)),
              QList<OccupationEntry>({{true, 2, QStringLiteral("Pesa"), QStringLiteral("INIZIO")}}));
    // The refresh after the command claimed the number again.
    EXPECT_EQ(presenceRecord(2), ThisWorkstation().token());
    EXPECT_FALSE(main->closing());
}

TEST_F(MultiUserMainWindowTest, ARecordEditedElsewhereIsNotOpened)
{
    start();
    ASSERT_EQ(other(3, QStringLiteral("Ufficio"))->markRecord(QStringLiteral("12-2015"), true), MarkOutcome::Done);
    modify12();
    // The message names the holder by number and name, taken from the other workstation's
    // identity, and the entry window stays hidden.
    EXPECT_EQ(Dialogs().boxTexts(),
              QStringList(QStringLiteral(
                  "Attenzione: Il Mix relativo al documento 12 risulta occupato dalla postazione N° 3 - Ufficio")));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(main->closing());
}

TEST_F(MultiUserMainWindowTest, ARecordIsOccupiedWhileTheEntryWindowIsOpen)
{
    start();
    auto office = other(3, QStringLiteral("Ufficio"));
    // Number 12 and year 2015 make the same "12-2015" key that workstation 3 uses inside the
    // handler.
    MixGlobal().currentNumber = QStringLiteral("12");
    MixGlobal().currentYear = 2015;
    // Runs while the entry window is open, when the record is held by this workstation and
    // reported as "2 - Pesa". Saving closes the window, after which the record is free.
    OnModal(QStringLiteral("Form_EdDati"), [&office](QWidget *w) {
        EXPECT_EQ(office->markRecord(QStringLiteral("12-2015"), true), MarkOutcome::Occupied);
        EXPECT_EQ(office->occupiedBy(), QStringLiteral("2 - Pesa"));
        Click(w, QStringLiteral("BitBtn_Sav"));
    });
    OpenMixRecord(MixModeNew);
    // Saved and closed: the record is free again.
    EXPECT_EQ(office->markRecord(QStringLiteral("12-2015"), true), MarkOutcome::Done);
}

// A working folder out of reach at start: the network questions, declined,
// count as a conflict; the duplicate-number path then gives the user one more
// chance and closes the program.
TEST_F(MultiUserMainWindowTest, AnUnreachableShareAtStartEndsTheProgram)
{
    // A plain file named "blocco" sits where a folder is needed, so "blocco/Archivi" can never be
    // made or reached.
    writeFile(QStringLiteral("blocco"), "un file, non una cartella");
    MixGlobal().dir.workingFolder = path(QStringLiteral("blocco/Archivi"));
    ASSERT_TRUE(WriteDirSettings());
    // The workstation's timings are set before start, which is when the presence claim and its
    // retries run.
    ThisWorkstation().setTimings({60, 150, 0.005});
    // Four No answers, one for each question in the order checked below: retry, give up, retry,
    // give up.
    for (int i = 0; i < 4; ++i)
        Dialogs().queueAnswer(AnswerNo);
    start();
    const QString retry = QStringLiteral("Rete non disponibile, riprovare");
    const QString giveUp = QStringLiteral("La rete potrebbe essere non attiva. Vuoi uscire dal programma");
    EXPECT_EQ(Dialogs().questionTexts(), QStringList({retry, giveUp, retry, giveUp}));
    EXPECT_EQ(Dialogs().errorTexts(), QStringList(QStringLiteral("Errore: Codice identificativo utente duplicato")));
    // The close is only requested here; the window stays visible until the queued events are
    // processed.
    EXPECT_TRUE(main->closing());
    QApplication::processEvents();
    EXPECT_FALSE(main->isVisible());
}

} // namespace
