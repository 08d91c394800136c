#include "platform/files/FileReplacement.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::FileReplacement;

TEST(FileReplacement, NamesAreCutToLeaveRoomForWhatFollows) {
    const std::string japanese = "\xE6\x97\xA5"; // three bytes
    std::string longJapanese;
    for (int i = 0; i < 85; ++i)
        longJapanese += japanese;
    const struct {
        std::string path;
        std::size_t suffix;
        std::size_t keptBytes; // of the last name
    } cases[] = {
        {"a/b.txt", 7, 5},
        {std::string(248, 'x'), 7, 248},
        {std::string(255, 'x'), 7, 248},
        {"dir/" + std::string(255, 'x'), 5, 250},
        // 248 bytes would end inside the 83rd character.
        {longJapanese, 7, 246},
        {longJapanese, 5, 249},
    };
    for (const auto& c : cases) {
        const std::string cut = platform::pathCutToFit(c.path, c.suffix);
        const std::size_t start = c.path.rfind('/') + 1;
        EXPECT_EQ(cut.size() - start, c.keptBytes) << c.path;
        EXPECT_EQ(cut, c.path.substr(0, cut.size()));
    }
}

// What the file is, beyond its bytes.
struct stat StatOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// A file with a second hard link is written in place; when that write fails part way (here at
// a file size limit met only after the new bytes were safely beside it), the old bytes are put
// back from their copy, and neither copy is left behind.
TEST(FileReplacement, InPlaceWriteThatFailsPutsTheOldBytesBack) {
    ScratchDir dir;
    const QString path = dir.write(QStringLiteral("shared.txt"), "old bytes\n");
    const QString twin = dir.path(QStringLiteral("twin.txt"));
    ASSERT_EQ(::link(QFile::encodeName(path), QFile::encodeName(twin)), 0);
    const ino_t inode = StatOf(path).st_ino;
    const QByteArray fresh(64 * 1024 + 7, 'n');

    for (const bool fits : {false, true}) {
        SCOPED_TRACE(fits ? "fits" : "too large");
        FileReplacement file(QFile::encodeName(path).toStdString());
        ASSERT_TRUE(file.open());
        ASSERT_EQ(::write(file.fd(), fresh.constData(), size_t(fresh.size())), fresh.size());
        const rlim_t limit = fits ? rlim_t(fresh.size()) : rlim_t(10);
        const int committed = runWithFileSizeLimit(limit, [&] {
            const bool ok = file.commit();
            return (ok ? 1 : 0) | (file.oldBytesKeptIn().empty() ? 0 : 2);
        });
        file.discard();
        EXPECT_EQ(committed, fits ? 1 : 0);
        const QByteArray expected = fits ? fresh : QByteArray("old bytes\n");
        EXPECT_EQ(readBytes(path), expected);
        EXPECT_EQ(readBytes(twin), expected);
        EXPECT_EQ(StatOf(path).st_ino, inode);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
                  QStringList({QStringLiteral("shared.txt"), QStringLiteral("twin.txt")}));
    }
}

} // namespace
