// The whole-file writer: on a full disk, a read-only target, a missing folder,
// a share that refuses QSaveFile's temporary file and a kill in the middle of
// a save, the target is the old file or the new one, never empty, cut or gone.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include "platform/filewrite.h"

namespace {

// "<missing>" takes the place of an unopenable file, so a vanished target fails the comparisons
// with a readable value.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Text lines, so that a cut file shows where it was cut.
QByteArray lines(char tag, int size)
{
    QByteArray out;
    // Builds lines "o0\r\n", "o1\r\n"… until the size is reached, then cuts to exactly size bytes.
    // The same arguments always give the same bytes, so expected contents can be rebuilt for
    // comparison.
    for (int i = 0; out.size() < size; ++i)
        out += tag + QByteArray::number(i) + "\r\n";
    out.truncate(size);
    return out;
}

// The permission bits of a file (the "User" ones say what the running user,
// maybe an administrator, may do).
QFile::Permissions permissionBits(const QString &path)
{
    return QFile::permissions(path)
           & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

QStringList entries(const QString &folder)
{
    // Hidden files are listed too, so a leftover temporary file shows up even if its name starts
    // with a dot.
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
}

class FileWrite : public ::testing::Test
{
protected:
    // The refusal switch is reset after every test so that one test's setting does not carry into
    // the next.
    void TearDown() override { SetSaveFileRefusedForTests(false); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// --- a full disk: a child process whose files may not grow past a limit ---

#ifdef QUARZ_WRITEFILE
struct ChildResult
{
    // -1 stays when the child timed out or did not exit normally, so no expected exit code can
    // match.
    int exitCode = -1;
    QString error;
};

// Gives the child 30 s to finish; its stderr, trimmed, becomes the error text.
ChildResult runWriter(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(QUARZ_WRITEFILE), args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()).trimmed()};
}

struct FullDiskCase
{
    const char *name;
    int newSize;
    // Makes the child take the named-temporary path instead of QSaveFile.
    bool refuseSaveFile;
};

class FullDiskSave : public FileWrite, public ::testing::WithParamInterface<FullDiskCase>
{
};

// The old file (700 bytes) fits the 1000-byte limit but none of the new contents do. The child
// must exit 1 with a message, keep the old bytes exactly and leave only the two starting files.
TEST_P(FullDiskSave, FailsAndKeepsTheOldFile)
{
    const FullDiskCase c = GetParam();
    constexpr int limit = 1000;
    const QByteArray old = lines('o', 700);
    writeBytes(path(QStringLiteral("MixCar_7.Rmc")), old);
    writeBytes(path(QStringLiteral("new.src")), lines('n', c.newSize));
    QStringList args{QStringLiteral("--limit"), QString::number(limit)};
    if (c.refuseSaveFile)
        args << QStringLiteral("--refuse-savefile");
    args << path(QStringLiteral("MixCar_7.Rmc")) << path(QStringLiteral("new.src"));

    const ChildResult r = runWriter(args);
    EXPECT_EQ(r.exitCode, 1) << "a save that did not fit was reported as done";
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(readBytes(path(QStringLiteral("MixCar_7.Rmc"))), old);
    EXPECT_EQ(entries(m_dir.path()), (QStringList{QStringLiteral("MixCar_7.Rmc"), QStringLiteral("new.src")}))
        << "no temporary file is left behind";
}

// Sizes run from 2 KiB to 200 KiB on both paths, and each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Sizes, FullDiskSave,
                         ::testing::Values(FullDiskCase{"InsideQtsWriteBuffer", 2048, false},
                                           FullDiskCase{"AcrossQtsWriteBuffer", 11 * 1024, false},
                                           FullDiskCase{"FarBeyondTheBuffer", 200 * 1024, false},
                                           FullDiskCase{"NamedTemporaryInsideBuffer", 2048, true},
                                           FullDiskCase{"NamedTemporaryBeyondBuffer", 200 * 1024, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// Without an old file, a failed save leaves no target at all, not even an empty one.
TEST_F(FileWrite, FullDiskWithoutOldFileLeavesNoFile)
{
    writeBytes(path(QStringLiteral("new.src")), lines('n', 4096));
    const ChildResult r = runWriter({QStringLiteral("--limit"), QStringLiteral("1000"),
                                     path(QStringLiteral("Tab.TbS")), path(QStringLiteral("new.src"))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Tab.TbS"))));
}

TEST_F(FileWrite, ChildWritesWhatFitsUnderTheLimit)
{
    // The limit itself does not make every write fail.
    writeBytes(path(QStringLiteral("new.src")), lines('n', 900));
    const ChildResult r = runWriter({QStringLiteral("--limit"), QStringLiteral("1000"),
                                     path(QStringLiteral("a.dat")), path(QStringLiteral("new.src"))});
    EXPECT_EQ(r.exitCode, 0) << r.error.toStdString();
    EXPECT_EQ(readBytes(path(QStringLiteral("a.dat"))), lines('n', 900));
}

// --- a kill in the middle of a save ---

class KilledSave : public FileWrite, public ::testing::WithParamInterface<bool>
{
};

// Each round starts a child that keeps writing a and then b to the target, kills it 1–39 ms after
// its first output, and checks that the target holds one whole content. The two sizes differ (3
// MiB and 2 MiB + 17), so a cut file cannot pass.
TEST_P(KilledSave, LeavesTheOldOrTheNewFileNeverNone)
{
    const QByteArray a = lines('a', 3 * 1024 * 1024);
    const QByteArray b = lines('b', 2 * 1024 * 1024 + 17);
    writeBytes(path(QStringLiteral("a.src")), a);
    writeBytes(path(QStringLiteral("b.src")), b);
    const QString target = path(QStringLiteral("MixCar_1.Rmc"));
    for (int round = 0; round < 25; ++round) {
        QProcess p;
        QStringList args;
        if (GetParam())
            args << QStringLiteral("--refuse-savefile");
        args << QStringLiteral("--loop") << target << path(QStringLiteral("a.src")) << path(QStringLiteral("b.src"));
        p.start(QStringLiteral(QUARZ_WRITEFILE), args);
        ASSERT_TRUE(p.waitForReadyRead(30000)) << "the writer did not start";
        QThread::msleep(QRandomGenerator::global()->bounded(1, 40));
        p.kill();
        p.waitForFinished(30000);
        const QByteArray now = readBytes(target);
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": the file holds " << now.size() << " bytes";
    }
}

// false runs the QSaveFile path and true the named temporary.
INSTANTIATE_TEST_SUITE_P(Paths, KilledSave, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "NamedTemporary" : "SaveFile"; });
#endif

// --- in the test process ---

TEST_F(FileWrite, ReadOnlyTargetIsAnErrorAndStaysAsItWas)
{
    // On both paths, a read-only target makes the write fail with an error, while the content, the
    // permission bits and the folder listing stay as they were.
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "named temporary" : "QSaveFile");
        SetSaveFileRefusedForTests(refused);
        const QString target = path(QStringLiteral("MixSys.dat"));
        QFile::remove(target);
        writeBytes(target, "old\r\n");
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        ASSERT_TRUE(QFile::setPermissions(target, readOnly));

        const WriteResult r = WriteFileWhole(target, "new\r\n");
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(readBytes(target), QByteArray("old\r\n"));
        EXPECT_EQ(permissionBits(target), readOnly);
        EXPECT_EQ(entries(m_dir.path()), QStringList{QStringLiteral("MixSys.dat")});
        // Gives the owner write bit back before the next round removes the file.
        QFile::setPermissions(target, readOnly | QFile::WriteOwner);
    }
}

TEST_F(FileWrite, MissingFolderIsAnError)
{
    for (const bool refused : {false, true}) {
        SetSaveFileRefusedForTests(refused);
        // The folder 2015 does not exist, and neither path creates it.
        const WriteResult r = WriteFileWhole(path(QStringLiteral("2015/MixCar_1.Rmc")), "x");
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("2015"))));
    }
}

// A folder carries the target's name: the write fails and the folder is left in place.
TEST_F(FileWrite, TargetThatIsAFolderIsAnError)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("x.dat")));
    const WriteResult r = WriteFileWhole(path(QStringLiteral("x.dat")), "x");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("x.dat"))).isDir());
}

// With QSaveFile refused, a 5000-byte file is replaced by 70000 bytes, keeps owner read/write and
// group read, and leaves no temporary file. An empty content still creates an empty file.
TEST_F(FileWrite, NamedTemporaryReplacesTheFileAndKeepsItsPermissions)
{
    SetSaveFileRefusedForTests(true);
    const QString target = path(QStringLiteral("Modello.Pmp"));
    writeBytes(target, lines('o', 5000));
    const QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(target, perms));

    const WriteResult r = WriteFileWhole(target, lines('n', 70000));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(readBytes(target), lines('n', 70000));
    EXPECT_EQ(permissionBits(target), perms);
    EXPECT_EQ(entries(m_dir.path()), QStringList{QStringLiteral("Modello.Pmp")});

    ASSERT_TRUE(WriteFileWhole(path(QStringLiteral("new.dat")), QByteArray()).ok);
    EXPECT_EQ(readBytes(path(QStringLiteral("new.dat"))), QByteArray());
}

// On the default path a 30000-byte file shrinks to 10 bytes, so nothing of the longer old content
// may remain.
TEST_F(FileWrite, SaveFileReplacesTheFile)
{
    const QString target = path(QStringLiteral("Tab.TbS"));
    writeBytes(target, lines('o', 30000));
    ASSERT_TRUE(WriteFileWhole(target, lines('n', 10)).ok);
    EXPECT_EQ(readBytes(target), lines('n', 10));
    EXPECT_EQ(entries(m_dir.path()), QStringList{QStringLiteral("Tab.TbS")});
}

} // namespace
