#include "platform/files/FileReplacement.h"
#include "platform/files/SaveLock.h"
#include "tests/support/FilePermissions.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/MachineLimit.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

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
        // A name that fits its folder but would take the whole path past 4,095 bytes.
        {std::string(3900, 'd') + '/' + std::string(190, 'x'), 7, 187},
        {std::string(4090, 'd') + "/x", 7, 0},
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

// Commits file in a child process that the file size limit ends, by its signal, once a write
// reaches limit bytes; the signal it ended by, 0 when it was not killed.
int CommitKilledAt(FileReplacement& file, rlim_t limit) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        rlimit size{};
        ::getrlimit(RLIMIT_FSIZE, &size);
        size.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &size);
        file.commit();
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// A save written in place and killed part way used to leave new text followed by old in the
// file, the old text only in a file of a random name. It is now found, complete, under the
// file's name and ".before-save": beside the file, or in the private temporary folder when the
// file's folder takes no new file; a later save leaves that copy alone.
TEST(FileReplacement, InPlaceSaveKilledPartWayLeavesTheOldCopyUnderItsName) {
    const HonouredFilePermissions permissions;
    if (!permissions.hold())
        SKIP_FOR_MACHINE_LIMIT(MachineLimit::FilePermissions);
    QByteArray old;
    for (int i = 0; i < 20000; ++i)
        old += "old line " + QByteArray::number(i) + '\n';
    const QByteArray fresh(2 * old.size(), 'n');
    for (const bool folderWritable : {true, false}) {
        SCOPED_TRACE(folderWritable ? "writable folder" : "write-protected folder");
        ScratchDir dir;
        ScratchDir temporary;
        const QByteArray previousTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        const QString path = dir.write(QStringLiteral("shared.txt"), old);
        if (folderWritable) {
            ASSERT_EQ(::link(QFile::encodeName(path),
                             QFile::encodeName(dir.path(QStringLiteral("twin")))),
                      0);
        } else {
            ASSERT_EQ(::chmod(QFile::encodeName(dir.path()), 0555), 0);
        }
        const QString oldCopy = (folderWritable ? dir.path() : temporary.path()) +
                                QStringLiteral("/shared.txt.before-save");

        FileReplacement file(QFile::encodeName(path).toStdString());
        ASSERT_TRUE(file.open());
        ASSERT_EQ(::write(file.fd(), fresh.constData(), size_t(fresh.size())), fresh.size());
        EXPECT_EQ(CommitKilledAt(file, rlim_t(old.size() + 4096)), SIGXFSZ);
        file.discard();
        const QByteArray cut = readBytes(path);
        EXPECT_TRUE(cut.startsWith(fresh.left(old.size())) && cut != fresh);
        EXPECT_EQ(readBytes(oldCopy), old);

        // The next save keeps its own copy under the next name and leaves the earlier one.
        FileReplacement again(QFile::encodeName(path).toStdString());
        ASSERT_TRUE(again.open());
        ASSERT_EQ(::write(again.fd(), "new\n", 4), 4);
        EXPECT_TRUE(again.commit());
        EXPECT_EQ(readBytes(path), "new\n");
        EXPECT_EQ(readBytes(oldCopy), old);
        EXPECT_FALSE(QFile::exists(oldCopy + QStringLiteral("-2")));
        ::chmod(QFile::encodeName(dir.path()), 0755);
        qputenv("TMPDIR", previousTemp);
    }
}

// A save killed while it copied the old bytes aside left that copy cut short under the name
// that says it holds the old text (the file itself was still whole).
TEST(FileReplacement, InPlaceSaveKilledWhileKeepingTheOldBytesLeavesNoPartialCopy) {
    QByteArray old;
    for (int i = 0; i < 20000; ++i)
        old += "old line " + QByteArray::number(i) + '\n';
    ScratchDir dir;
    const QString path = dir.write(QStringLiteral("shared.txt"), old);
    ASSERT_EQ(::link(QFile::encodeName(path), QFile::encodeName(dir.path(QStringLiteral("twin")))),
              0);
    const QString oldCopy = path + QStringLiteral(".before-save");

    FileReplacement file(QFile::encodeName(path).toStdString());
    ASSERT_TRUE(file.open());
    ASSERT_EQ(::write(file.fd(), "new\n", 4), 4);
    EXPECT_EQ(CommitKilledAt(file, rlim_t(old.size() / 2)), SIGXFSZ);
    file.discard();
    EXPECT_EQ(readBytes(path), old);
    EXPECT_FALSE(QFile::exists(oldCopy));

    FileReplacement again(QFile::encodeName(path).toStdString());
    ASSERT_TRUE(again.open());
    ASSERT_EQ(::write(again.fd(), "new\n", 4), 4);
    EXPECT_TRUE(again.commit());
    EXPECT_EQ(readBytes(path), "new\n");
    EXPECT_FALSE(QFile::exists(oldCopy));
}

// Links were followed by hand, past the kernel's rule for shared sticky folders, so a link
// another user put in such a folder had the saver write wherever it pointed.
TEST(FileReplacement, LinkOfAnotherUserInASharedStickyFolderIsNotFollowed) {
    ScratchDir dir;
    const QString shared = dir.path(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared), 01777), 0);
    const QString victim = dir.write(QStringLiteral("victim.txt"), "private\n");
    const QString own = shared + QStringLiteral("/own.sp");
    const QString planted = shared + QStringLiteral("/planted.sp");
    ASSERT_TRUE(QFile::link(dir.path(QStringLiteral("made.sp")), own));
    ASSERT_TRUE(QFile::link(victim, planted));

    FileReplacement ownLink(QFile::encodeName(own).toStdString());
    ASSERT_TRUE(ownLink.open());
    ASSERT_EQ(::write(ownLink.fd(), "new\n", 4), 4);
    EXPECT_TRUE(ownLink.commit());
    EXPECT_EQ(readBytes(dir.path(QStringLiteral("made.sp"))), QByteArray("new\n"));

    // Only root can give a link to somebody else; as another user the own link is the case.
    if (::geteuid() != 0)
        return;
    ASSERT_EQ(::lchown(QFile::encodeName(planted), 65534, 65534), 0);
    FileReplacement plantedLink(QFile::encodeName(planted).toStdString());
    EXPECT_FALSE(plantedLink.open());
    EXPECT_EQ(plantedLink.error(), EACCES);
    EXPECT_EQ(readBytes(victim), QByteArray("private\n"));
    EXPECT_TRUE(QFileInfo(planted).isSymLink());
}

// An in-place save reopened the file by its name with a plain open: a link put at that name
// after the check (by a user sharing the folder) had the document written into the file it
// pointed to, and another file put there was overwritten, both reported as saved.
TEST(FileReplacement, InPlaceSaveWritesOnlyIntoTheFileItChecked) {
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "link put in its place" : "other file put in its place");
        ScratchDir dir;
        const QString path = dir.write(QStringLiteral("shared.txt"), "old\n");
        const QString twin = dir.path(QStringLiteral("twin.txt"));
        ASSERT_EQ(::link(QFile::encodeName(path), QFile::encodeName(twin)), 0);
        const QString other = dir.write(QStringLiteral("private.txt"), "private\n");

        FileReplacement file(QFile::encodeName(path).toStdString());
        ASSERT_TRUE(file.open());
        ASSERT_EQ(::write(file.fd(), "new\n", 4), 4);
        ASSERT_TRUE(QFile::remove(path));
        if (link) {
            ASSERT_TRUE(QFile::link(other, path));
        } else {
            ASSERT_TRUE(QFile::copy(other, path));
        }

        EXPECT_FALSE(file.commit());
        EXPECT_EQ(file.error(), ESTALE);
        EXPECT_EQ(readBytes(other), "private\n");
        EXPECT_EQ(readBytes(path), "private\n");
        EXPECT_EQ(readBytes(twin), "old\n");
        EXPECT_EQ(QFileInfo(path).isSymLink(), link);
    }
}

// Two in-place saves of one file at once wrote into each other: one text followed by the
// tail of the other, both reported as saved. The second now waits for the lock the first
// holds (here a saver holding it through the file's other name, half way through its text).
TEST(FileReplacement, SecondInPlaceSaveWaitsForTheFirst) {
    ScratchDir dir;
    const QString path = dir.write(QStringLiteral("shared.txt"), "old\n");
    const QString twin = dir.path(QStringLiteral("twin.txt"));
    ASSERT_EQ(::link(QFile::encodeName(path), QFile::encodeName(twin)), 0);
    const QByteArray first(4096, 'a');
    const QByteArray second(1024, 'b');

    const int holder = ::open(QFile::encodeName(twin).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    ASSERT_EQ(::pwrite(holder, first.constData(), 2048, 0), 2048);
    bool saved = false;
    std::thread saver([&] {
        FileReplacement file(QFile::encodeName(path).toStdString());
        saved = file.open() &&
                file.write(second.constData(), size_t(second.size())) == second.size() &&
                file.commit();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(readBytes(path), first.left(2048)) << "written while another saver held the file";
    ASSERT_EQ(::pwrite(holder, first.constData() + 2048, 2048, 2048), 2048);
    ASSERT_EQ(::ftruncate(holder, first.size()), 0);
    ::close(holder);
    saver.join();

    EXPECT_TRUE(saved);
    EXPECT_EQ(readBytes(path), second);
}

// On FUSE each name of a hard-linked file is an inode of its own to the kernel, so the file's
// own lock was granted to two savers at once and the file ended mixed. Saves now also meet at a
// lock named after the device and inode number every name shares; the saver that waits for it
// says so, for a window to show.
TEST(FileReplacement, InPlaceSaveWaitsForTheLockOfTheFilesIdentity) {
    ScratchDir dir;
    const QString path = dir.write(QStringLiteral("shared.txt"), "old\n");
    ASSERT_EQ(::link(QFile::encodeName(path), QFile::encodeName(dir.path("twin.txt"))), 0);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    const std::string lockPath = platform::saveLockPath(st.st_dev, st.st_ino);
    if (lockPath.empty())
        SKIP_FOR_MACHINE_LIMIT(MachineLimit::LockFolder);
    std::vector<bool> told;
    platform::setSaveWaitNotice([&told](bool waiting) { told.push_back(waiting); });
    const auto save = [&path](const QByteArray& text) {
        FileReplacement file(QFile::encodeName(path).toStdString());
        return file.open() && file.write(text.constData(), size_t(text.size())) == text.size() &&
               file.commit();
    };

    EXPECT_TRUE(save("first\n"));
    EXPECT_EQ(told, std::vector<bool>()) << "told of a wait when nobody held the file";

    // Another saver holds the lock of the file's identity, not the file's own lock.
    const int holder = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(holder, 0) << lockPath;
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    bool saved = false;
    std::thread saver([&] { saved = save("second\n"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(readBytes(path), "first\n") << "written while another saver held the file";
    ::close(holder);
    saver.join();
    platform::setSaveWaitNotice({});

    EXPECT_TRUE(saved);
    EXPECT_EQ(readBytes(path), "second\n");
    EXPECT_EQ(told, std::vector<bool>({true, false}));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(lockPath))) << "lock file left behind";
}

// A file whose path takes all 4,095 bytes but for a short name had no room for any temporary
// beside it and could not be saved; it is now written in place.
TEST(FileReplacement, FileAtThePathLimitIsWrittenInPlace) {
    ScratchDir dir;
    ScratchDir temporary;
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    const QString name = QStringLiteral("/a.v");
    const qsizetype length = PATH_MAX - 1 - name.size(); // of the folder
    QString folder = dir.path();
    while (length - folder.size() > 202)
        folder += '/' + QString(200, QChar('d'));
    folder += '/' + QString(length - folder.size() - 1, QChar('e'));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + name;
    ASSERT_EQ(QFile::encodeName(path).size(), PATH_MAX - 1);
    writeBytes(path, "old\n");

    FileReplacement file(QFile::encodeName(path).toStdString());
    ASSERT_TRUE(file.open());
    ASSERT_EQ(::write(file.fd(), "new\n", 4), 4);
    EXPECT_TRUE(file.commit()) << std::strerror(file.error());
    EXPECT_EQ(readBytes(path), "new\n");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"a.v"}));
    EXPECT_EQ(QDir(temporary.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    qputenv("TMPDIR", previousTemp);
}

} // namespace
