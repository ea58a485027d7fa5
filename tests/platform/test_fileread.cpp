// Reading the program's files: regular files only (a pipe never blocks the
// program), at most the limit asked for.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/fileread.h"
#include "support/pipes.h"

namespace {

// A 5000-byte file is read whole by default; with 1000 as the limit, 1000 bytes come back and the
// read still reports ok.
TEST(FileRead, ReadsARegularFileUpToTheLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.dat"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(5000, 'x'));
    f.close();

    ReadResult r = ReadFileWhole(path);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.bytes.size(), 5000);
    r = ReadFileWhole(path, 1000);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.bytes.size(), 1000);
}

// A missing name and a folder both fail with an error text, and OpenRegularFile refuses both.
TEST(FileRead, MissingFilesAndFoldersAreNotRead)
{
    QTemporaryDir dir;
    for (const QString &path : {dir.filePath(QStringLiteral("manca.dat")), dir.path()}) {
        const ReadResult r = ReadFileWhole(path);
        EXPECT_FALSE(r.ok) << path.toStdString();
        EXPECT_FALSE(r.error.isEmpty());
        QFile f(path);
        EXPECT_FALSE(OpenRegularFile(f));
    }
}

// Each call runs against a named pipe that has no writer. FinishesWithoutAWriter checks that the
// call returns, and reading, opening and image loading must each fail rather than wait.
TEST(FileRead, APipeNeverBlocks)
{
    quarztest::Pipe pipe;
    if (!pipe.made())
        GTEST_SKIP() << "no named pipes here";
    EXPECT_TRUE(quarztest::FinishesWithoutAWriter(pipe, [&] { EXPECT_FALSE(ReadFileWhole(pipe.path()).ok); }));
    EXPECT_TRUE(quarztest::FinishesWithoutAWriter(pipe, [&] {
        QFile f(pipe.path());
        EXPECT_FALSE(OpenRegularFile(f));
    }));
    EXPECT_TRUE(quarztest::FinishesWithoutAWriter(pipe, [&] { EXPECT_TRUE(LoadImageFile(pipe.path()).isNull()); }));
}

TEST(FileRead, PicturesAreDecodedFromTheirBytes)
{
    QTemporaryDir dir;
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The name's extension says JPEG; the content decides.
    const QString path = dir.filePath(QStringLiteral("logo.jpg"));
    // PNG bytes are saved under a .jpg name; the decoder goes by content and gets the 4 × 3
    // picture back.
    ASSERT_TRUE(img.save(path, "PNG"));
    const QImage back = LoadImageFile(path);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(4, 3));
}

} // namespace
