#pragma once
// Access-control tests: a program folder with the mix state and the access
// state reset, a user table written as "MixPkey.dat", and a scripted login
// dialog. Header only: the test programs that include this link the admin
// library.
#include <QFile>
#include <QList>
#include <QStringList>

#include "admin/access.h"
#include "admin/accesslog.h"
#include "foundation/messages.h"
#include "foundation/paths.h"
#include "mix/mixrecord.h"
#include "support/mixfixtures.h"

namespace quarztest {

// Answers the login dialog from a queue and records the default name each
// time it was offered; a dialog with no answer queued fails the test and is
// cancelled.
class ScriptedLogins
{
public:
    void ok(const QString &name, const QString &password) { m_answers.append({true, name, password}); }
    void cancel() { m_answers.append(LoginAnswer()); }
    LoginAnswer operator()(const QString &defaultName)
    {
        m_offered << defaultName;
        if (m_answers.isEmpty()) {
            ADD_FAILURE() << "unexpected login dialog";
            return LoginAnswer();
        }
        return m_answers.takeFirst();
    }
    const QStringList &offered() const { return m_offered; }
    int pending() const { return int(m_answers.size()); }

private:
    QList<LoginAnswer> m_answers;
    QStringList m_offered;
};

class AccessFolderTest : public MixFolderTest
{
protected:
    void SetUp() override
    {
        MixFolderTest::SetUp();
        ResetLastUsed();
        EnsureFolder(WorkingFolder());
        SetLoggedInUserSource(CurrentUser);
        SetLoginPrompt([this](const QString &name) { return logins(name); });
        // Each message as if typed some seconds after the last: a repeated
        // error (another wrong password) is shown again.
        SetMessageClock([] {
            static qint64 now = 0;
            return now += 10000;
        });
    }
    void TearDown() override
    {
        EXPECT_EQ(logins.pending(), 0) << "queued login(s) never asked for";
        ResetLastUsed();
        MixFolderTest::TearDown();
    }

    // A slot of the table.
    static UserSlot user(const QString &name, const QString &password, const QString &access, bool active = true)
    {
        UserSlot s;
        s.name = name;
        s.password = password;
        s.access = access;
        s.active = active;
        return s;
    }

    // Writes the table as "MixPkey.dat" of the working folder.
    void writeAccessFile(const UserTable &t)
    {
        QString error;
        ASSERT_TRUE(WriteAccessFile(AccessFilePath(), t, &error)) << error.toStdString();
    }

    // A controlled table: ROSSI (module 3 "N", 4 protected, 6 blocked), BIANCHI
    // inactive, VERDI with no rights set.
    static UserTable sampleTable()
    {
        UserTable t;
        t.controlled = true;
        t.userSlots[0] = user(QStringLiteral("ROSSI"), QStringLiteral("R1"), QStringLiteral("LLNPLBLLLL"));
        t.userSlots[1] = user(QStringLiteral("BIANCHI"), QStringLiteral("B1"), QStringLiteral("LLLLLLLLLL"), false);
        t.userSlots[2] = user(QStringLiteral("VERDI"), QStringLiteral("V1"), QString());
        return t;
    }

    // Entry texts of the access log ("Inizio: ROSSI", …), without date and workstation.
    QStringList accessLogEntries() const
    {
        QStringList out;
        QFile f(AccessLogPath());
        if (!f.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray &line : SplitFileLines(f.readAll())) {
            const QString text = DecodeAnsi(line);
            out << text.mid(text.indexOf(QLatin1String("] ")) + 2);
        }
        return out;
    }

    ScriptedLogins logins;
};

} // namespace quarztest
