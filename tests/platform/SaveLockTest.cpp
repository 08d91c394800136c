#include "platform/files/SaveLock.h"
#include "platform/core/CheckedFile.h"
#include "platform/files/FileReplacement.h"
#include "tests/support/MachineLimit.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using platform::FileReplacement;

// A user other than root that no file of the test belongs to.
constexpr uid_t kOtherUser = 65534;

std::string UserName(uid_t user) {
    const passwd* account = ::getpwuid(user);
    return account ? account->pw_name : std::to_string(user);
}

// Two lock folders of the test's own, in place of the system's, for as long as it lives.
class OwnLockFolders {
public:
    OwnLockFolders() {
        for (const QString& folder : {first(), second()}) {
            QDir().mkpath(folder);
            ::chmod(QFile::encodeName(folder).constData(), 01777);
        }
        platform::setSaveLockFolders(
            {QFile::encodeName(first()).toStdString(), QFile::encodeName(second()).toStdString()});
    }
    ~OwnLockFolders() { platform::setSaveLockFolders({}); }
    OwnLockFolders(const OwnLockFolders&) = delete;
    OwnLockFolders& operator=(const OwnLockFolders&) = delete;

    QString first() const { return m_dir.path(QStringLiteral("first")); }
    QString second() const { return m_dir.path(QStringLiteral("second")); }
    // The name of the lock file of the file at path.
    static QString lockName(const QString& path) {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return QFileInfo(QString::fromStdString(platform::saveLockPath(st.st_dev, st.st_ino)))
            .fileName();
    }

private:
    ScratchDir m_dir;
};

// A process that holds an exclusive flock on each of files until it is let go, as user (which
// only root may be when it is not this process's own). A file missing is made, owned by user.
// Its keeper is the process that took the locks, or a child of it that keeps them after the
// taker has ended, which /proc/locks still names.
class LockHolder {
public:
    enum class Keeper { Taker, ChildOfEndedTaker };

    LockHolder(const std::vector<QString>& files, uid_t user, Keeper keeper = Keeper::Taker) {
        std::vector<QByteArray> names;
        for (const QString& file : files)
            names.push_back(QFile::encodeName(file));
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            std::vector<int> fds;
            for (const QByteArray& name : names) {
                int fd = ::open(name.constData(), O_RDONLY);
                if (fd < 0) {
                    fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_EXCL, 0644);
                    if (fd < 0 || ::fchown(fd, user, gid_t(-1)) != 0)
                        ::_exit(1);
                }
                fds.push_back(fd);
            }
            if (user != ::geteuid() && ::setresuid(user, user, user) != 0)
                ::_exit(1);
            for (const int fd : fds) {
                if (::flock(fd, LOCK_EX) != 0)
                    ::_exit(1);
            }
            if (keeper == Keeper::ChildOfEndedTaker && ::fork() != 0)
                ::_exit(0); // the child keeps the locks, and the ready pipe open till it ends
            char byte = 1;
            if (::write(ready[1], &byte, 1) != 1)
                ::_exit(1);
            ::read(release[0], &byte, 1); // until the test lets go
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        m_ready = ready[0];
        char byte = 0;
        m_holding = m_pid > 0 && ::read(m_ready, &byte, 1) == 1;
        if (keeper == Keeper::ChildOfEndedTaker)
            reapTaker();
    }
    ~LockHolder() { letGo(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool holding() const { return m_holding; }
    pid_t pid() const { return m_pid; }
    void letGo() {
        if (m_release >= 0)
            ::close(m_release);
        m_release = -1;
        // The keeper's end of the ready pipe closes when it ends, and its locks with it.
        char byte = 0;
        while (m_ready >= 0 && ::read(m_ready, &byte, 1) > 0) {
        }
        if (m_ready >= 0)
            ::close(m_ready);
        m_ready = -1;
        reapTaker();
    }

private:
    void reapTaker() {
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    pid_t m_pid = -1;
    int m_release = -1;
    int m_ready = -1;
    bool m_holding = false;
};

struct SaveResult {
    bool saved = false;
    int error = 0;
    std::string message;
};

SaveResult SaveText(const QString& path, const QByteArray& text) {
    FileReplacement file(QFile::encodeName(path).toStdString());
    SaveResult result;
    result.saved = file.open() &&
                   file.write(text.constData(), size_t(text.size())) == text.size() &&
                   file.commit();
    result.error = file.error();
    result.message = file.errorMessage();
    return result;
}

// A file with a second name, so that it is saved in place, under a lock.
QString HardLinkedFile(const ScratchDir& dir) {
    const QString path = dir.write(QStringLiteral("shared.txt"), "old\n");
    ::link(QFile::encodeName(path).constData(),
           QFile::encodeName(dir.path(QStringLiteral("twin.txt"))).constData());
    return path;
}

enum class Obstacle {
    FolderAtTheName,
    FolderNotWritableByAll,
    FileOfANonWriter,
    HeldByANonWriter,
    HeldThroughAnEndedProcess,
};

struct ObstacleRow {
    const char* name;
    Obstacle obstacle;
};

const ObstacleRow kObstacleRows[] = {
    {"FolderAtTheLocksName", Obstacle::FolderAtTheName},
    {"FolderNotWritableByAll", Obstacle::FolderNotWritableByAll},
    {"LockFileMadeByAUserWhoMayNotWriteTheFile", Obstacle::FileOfANonWriter},
    {"LockFileHeldByAUserWhoMayNotWriteTheFile", Obstacle::HeldByANonWriter},
    {"LockFileLeftByAKilledSaveHeldThroughAProcessThatEnded", Obstacle::HeldThroughAnEndedProcess},
};

class LockFolderObstacles : public testing::TestWithParam<ObstacleRow> {};

// When the first lock folder could not serve (read-only, full, a folder at the lock's name), the
// save went on without a lock, and two saves through two hard links on FUSE mixed; a lock file
// another user made, or held, there held every save of the file up, also through a child of a
// process that had ended, which /proc/locks still named. The save now meets the others in the
// next folder: it waits there for a saver that holds it.
TEST_P(LockFolderObstacles, AFolderThatCannotServeIsPassedOverForTheNext) {
    const Obstacle obstacle = GetParam().obstacle;
    const bool otherUser = obstacle == Obstacle::FileOfANonWriter ||
                           obstacle == Obstacle::HeldByANonWriter ||
                           obstacle == Obstacle::HeldThroughAnEndedProcess;
    if (otherUser && ::geteuid() != 0)
        SKIP_FOR_MACHINE_LIMIT(MachineLimit::OtherUser);
    ScratchDir dir;
    const OwnLockFolders folders;
    const QString path = HardLinkedFile(dir);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    const QString name = OwnLockFolders::lockName(path);
    const QString firstLock = folders.first() + '/' + name;
    std::optional<LockHolder> nonWriter;
    switch (obstacle) {
    case Obstacle::FolderAtTheName:
        ASSERT_TRUE(QDir().mkpath(firstLock));
        break;
    case Obstacle::FolderNotWritableByAll:
        ASSERT_EQ(::chmod(QFile::encodeName(folders.first()).constData(), 0755), 0);
        break;
    case Obstacle::FileOfANonWriter:
        writeBytes(firstLock, "");
        ASSERT_EQ(::chown(QFile::encodeName(firstLock).constData(), kOtherUser, gid_t(-1)), 0);
        break;
    case Obstacle::HeldByANonWriter:
    case Obstacle::HeldThroughAnEndedProcess:
        writeBytes(firstLock, ""); // the file is root's, its lock the other user's
        nonWriter.emplace(std::vector<QString>{firstLock}, kOtherUser,
                          obstacle == Obstacle::HeldByANonWriter
                              ? LockHolder::Keeper::Taker
                              : LockHolder::Keeper::ChildOfEndedTaker);
        ASSERT_TRUE(nonWriter->holding());
        break;
    }

    const QString secondLock = folders.second() + '/' + name;
    const int holder =
        ::open(QFile::encodeName(secondLock).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    SaveResult result;
    std::thread saver([&] { result = SaveText(path, "new\n"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(readBytes(path), "old\n") << "written while another saver held the lock";
    ::close(holder);
    saver.join();

    EXPECT_TRUE(result.saved) << result.message;
    EXPECT_EQ(readBytes(path), "new\n");
    EXPECT_FALSE(QFileInfo::exists(secondLock)) << "lock file left behind";
}

INSTANTIATE_TEST_SUITE_P(SaveLock, LockFolderObstacles, testing::ValuesIn(kObstacleRows),
                         [](const testing::TestParamInfo<ObstacleRow>& row) {
                             return std::string(row.param.name);
                         });

// Where no lock folder served, the save went on unlocked and said it was saved; it is now
// refused, with what stood in each folder's way.
TEST(SaveLock, SaveIsRefusedWithEachFoldersReasonWhenNoneServes) {
    ScratchDir dir;
    const OwnLockFolders folders;
    const QString path = HardLinkedFile(dir);
    const QString name = OwnLockFolders::lockName(path);
    ASSERT_TRUE(QDir().mkpath(folders.first() + '/' + name));
    ASSERT_EQ(::chmod(QFile::encodeName(folders.second()).constData(), 0755), 0);

    const SaveResult result = SaveText(path, "new\n");
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.error, ENOLCK);
    EXPECT_NE(result.message.find(QFile::encodeName(folders.first() + '/' + name).toStdString()),
              std::string::npos)
        << result.message;
    EXPECT_NE(result.message.find(QFile::encodeName(folders.second()).toStdString() +
                                  ": not a folder every user may make files in"),
              std::string::npos)
        << result.message;
    // What a window shows says so too.
    EXPECT_FALSE(platform::CheckedFile::writeAll(path, "new\n"));
    EXPECT_TRUE(platform::CheckedFile::lastFailure().contains(
        folders.second() + QStringLiteral(": not a folder every user may make files in")))
        << platform::CheckedFile::lastFailure().toStdString();
    EXPECT_EQ(readBytes(path), "old\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"shared.txt", "twin.txt"}));
}

// A save held up for longer than the wait was refused with "another program is saving it" and
// no more: the user could not learn who held the file. The holder is now named, by process
// and user. As root the holder is another user who may write the file.
TEST(SaveLock, WhoHoldsTheFileTooLongIsNamed) {
    ScratchDir dir;
    const OwnLockFolders folders;
    const QString path = HardLinkedFile(dir);
    const uid_t user = ::geteuid() == 0 ? kOtherUser : ::geteuid();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    LockHolder holder({path}, user);
    ASSERT_TRUE(holder.holding());

    const SaveResult result = SaveText(path, "new\n");
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.error, EWOULDBLOCK);
    const std::string named = "another program is saving it: process " +
                              std::to_string(holder.pid()) + " (platform_tests) of user " +
                              UserName(user) + " holds it";
    EXPECT_EQ(result.message.rfind(named, 0), 0u) << result.message;
    EXPECT_EQ(readBytes(path), "old\n");
}

// A user who may only read a file held every in-place save of it up, by a lock on the file or
// on its lock file made first, and the one saving could neither remove it nor learn who held
// it; and so did the same locks kept by a child of a process that had ended, after 10 s "a
// program this user cannot see holds it". Such locks are now passed over.
TEST(SaveLock, AUserWhoMayNotWriteTheFileCannotHoldItsSavesUp) {
    if (::geteuid() != 0)
        SKIP_FOR_MACHINE_LIMIT(MachineLimit::OtherUser);
    const struct {
        const char* what;
        bool leftByAKilledSave; // the lock file is root's, else the reader's own
        LockHolder::Keeper keeper;
    } cases[] = {
        {"the reader's own lock file", false, LockHolder::Keeper::Taker},
        {"a killed save's lock file, kept by a child of a process that ended", true,
         LockHolder::Keeper::ChildOfEndedTaker},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const OwnLockFolders folders;
        const QString path = HardLinkedFile(dir);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        const QString planted = folders.first() + '/' + OwnLockFolders::lockName(path);
        if (c.leftByAKilledSave)
            writeBytes(planted, "");
        LockHolder reader({path, planted}, kOtherUser, c.keeper);
        ASSERT_TRUE(reader.holding());

        const SaveResult result = SaveText(path, "new\n");
        EXPECT_TRUE(result.saved) << result.message;
        EXPECT_EQ(readBytes(path), "new\n");
        EXPECT_TRUE(QFileInfo::exists(planted));
        EXPECT_FALSE(QFileInfo::exists(folders.second() + '/' + OwnLockFolders::lockName(path)))
            << "lock file left behind";
    }
}

} // namespace
