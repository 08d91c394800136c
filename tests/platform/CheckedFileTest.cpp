/*
 * Tests platform::CheckedFile, a writer whose bytes reach the target path only when commit
 * succeeds, used both through the one-shot writeAll and through open, write and commit on an
 * object. Each test works in its own QTemporaryDir and reads results back with fileContents. The
 * cases cover dropping uncommitted writes, writing through a symbolic link, keeping the target's
 * permission bits, the modes a new file gets under several umask values, and a FIFO whose reader
 * leaves early.
 */
#include "platform/core/CheckedFile.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(CheckedFile, ReplacesOnlyOnCommitAndKeepsRightsAndLinks) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("real.txt"));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(platform::CheckedFile::writeAll(target, "first"));
    // Owner read/write plus group read; the later check expects exactly these bits to survive the
    // replacement.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ASSERT_TRUE(QFile::link(target, link));

    {
        // The object goes out of scope without commit, so the target must still read "first".
        platform::CheckedFile unfinished(link);
        ASSERT_TRUE(unfinished.open());
        unfinished.write("dropped");
    } // never committed
    EXPECT_EQ(QString::fromStdString(fileContents(target.toStdString())), QStringLiteral("first"));

    // Through the link and past the writer's own buffer.
    const QByteArray big(200 * 1024, 'x');
    ASSERT_TRUE(platform::CheckedFile::writeAll(link, big));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QByteArray::fromStdString(fileContents(target.toStdString())), big);
    // Qt also reports the User bits, because the process running the test owns the file.
    EXPECT_EQ(QFile::permissions(target), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                              QFile::ReadUser | QFile::WriteUser);
    // Only the target and the link remain, so the commit left no temporary file behind in the
    // folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);

    // A directory as target and a path inside a missing folder both make writeAll return false.
    EXPECT_FALSE(platform::CheckedFile::writeAll(dir.path(), "a folder is no file"));
    EXPECT_FALSE(platform::CheckedFile::writeAll(dir.filePath(QStringLiteral("no/such")), "x"));
}

// Closing the device through QIODevice, as generic code does, used to drop what was written.
TEST(CheckedFile, GenericCloseNeitherDropsNorReplaces) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("kept.txt"));
    ASSERT_TRUE(platform::CheckedFile::writeAll(target, "old"));
    platform::CheckedFile file(target);
    ASSERT_TRUE(file.open());
    file.write("new");
    // Closing through the base class must neither commit nor discard: the file stays open with
    // "new" pending until commit.
    static_cast<QIODevice&>(file).close();
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(fileContents(target.toStdString()), "old");
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(fileContents(target.toStdString()), "new");
}

TEST(CheckedFile, NewFilesTakeTheRightsTheUmaskLeaves) {
    QTemporaryDir dir;
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
        const std::string path = dir.filePath(QString::number(mask)).toStdString();
        // The old mask is put back right after the write, before any assertion can return early
        // and leave the test process with a changed umask.
        const mode_t previous = ::umask(mask);
        const bool written = platform::CheckedFile::writeAll(path, "x");
        ::umask(previous);
        ASSERT_TRUE(written) << mask;
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // With 022 the expected mode is 0666 & ~022 = 0644, with 077 it is 0600, and with 002 it
        // is 0664.
        EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask) << mask;
    }
}

// A pipe is written directly; one whose reader went away part way used to end the program
// with SIGPIPE. The save now fails like any other write.
TEST(CheckedFile, PipeWhoseReaderLeavesFailsTheSave) {
    QTemporaryDir dir;
    const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("pipe")));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    // O_NONBLOCK lets this read end open without a writer; once a reader exists, the writer's open
    // succeeds instead of blocking.
    const int reader = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    platform::CheckedFile file(QFile::decodeName(pipe));
    ASSERT_TRUE(file.open());
    ::close(reader);
    const QByteArray big(200 * 1024, 'x');
    EXPECT_NE(file.write(big), big.size());
    EXPECT_FALSE(file.commit());
    struct stat st {};
    ASSERT_EQ(::stat(pipe.constData(), &st), 0);
    // The path is still a FIFO, so the failed commit put no regular file in its place.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

} // namespace
