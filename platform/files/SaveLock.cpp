#include "platform/files/SaveLock.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

// How long a save waits for another saver of the same file to finish, and how often it looks;
// a save that takes longer is refused rather than mixed into.
constexpr auto kLockWait = std::chrono::seconds(10);
constexpr auto kLockPoll = std::chrono::milliseconds(20);
// Tries at the lock file while others make and remove it, before saving without it.
constexpr int kOpenAttempts = 100;

SaveWaitNotice& waitNotice() {
    static SaveWaitNotice notice;
    return notice;
}

// Any user may make a file there and none may remove another's.
bool isSharedFolder(const char* folder) {
    struct stat st {};
    return ::stat(folder, &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) &&
           (st.st_mode & S_IWOTH);
}

const char* sharedLockFolder() {
    for (const char* folder : {"/run/lock", "/dev/shm", "/tmp"}) {
        if (isSharedFolder(folder))
            return folder;
    }
    return nullptr;
}

bool namesOpenFile(const std::string& path, int fd) {
    struct stat named {
    }, open{};
    return ::stat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// The lock file at path, made when it is not there; -1 when it cannot be had. It is opened for
// reading only, which is all a lock needs, so that one another user made serves as well; never
// through a link or as a pipe, which anyone could have put at the name.
int openLockFile(const std::string& path) {
    constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        int fd = ::open(path.c_str(), kFlags);
        // Made exclusively: an existing file of another user in a sticky folder may not be
        // opened with O_CREAT where the kernel protects such files.
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0644);
            if (fd >= 0)
                ::fchmod(fd, 0644); // readable to the other users of the file whatever the umask
        }
        if (fd < 0 && (errno == ENOENT || errno == EEXIST))
            continue; // removed or made by another saver meanwhile
        if (fd < 0)
            return -1;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
            return fd;
        ::close(fd);
        return -1;
    }
    return -1;
}

} // namespace

void setSaveWaitNotice(SaveWaitNotice notice) {
    waitNotice() = std::move(notice);
}

std::string saveLockPath(dev_t device, ino_t inode) {
    const char* folder = sharedLockFolder();
    if (!folder)
        return {};
    char name[80];
    std::snprintf(name, sizeof name, "/circuit-suite-save-%llx-%llx.lock",
                  static_cast<unsigned long long>(device), static_cast<unsigned long long>(inode));
    return folder + std::string(name);
}

bool SaveLock::lock(int file) {
    unlock();
    m_deadline = std::chrono::steady_clock::now() + kLockWait;
    m_waiting = false;
    struct stat st {};
    bool locked = ::fstat(file, &st) == 0 && lockIdentity(st.st_dev, st.st_ino) && lockFile(file);
    const int error = errno;
    if (m_waiting && waitNotice())
        waitNotice()(false);
    if (!locked)
        unlock();
    errno = error;
    return locked;
}

// The lock file's last holder removes it while it still holds it; one who was waiting for it
// meanwhile finds its name gone or given to a new file and tries again.
bool SaveLock::lockIdentity(dev_t device, ino_t inode) {
    const std::string path = saveLockPath(device, inode);
    if (path.empty())
        return true;
    for (;;) {
        const int fd = openLockFile(path);
        if (fd < 0)
            return true; // no lock file to be had: the file's own lock is all there is
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (namesOpenFile(path, fd)) {
                m_identityLock = fd;
                m_identityPath = path;
                return true;
            }
            ::close(fd);
            continue;
        }
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK && error != EINTR)
            return true; // a folder without locks
        if (!waitForTheOtherSaver())
            return false;
    }
}

// flock rather than fcntl: its lock belongs to this open of the file, so neither closing
// another descriptor of the same file drops it nor do two saves within one process share it.
bool SaveLock::lockFile(int file) {
    while (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return true; // a file system without locks is written unlocked, as it always was
        if (!waitForTheOtherSaver())
            return false;
    }
    return true;
}

bool SaveLock::waitForTheOtherSaver() {
    if (std::chrono::steady_clock::now() >= m_deadline) {
        errno = EWOULDBLOCK;
        return false;
    }
    if (!m_waiting && waitNotice())
        waitNotice()(true);
    m_waiting = true;
    std::this_thread::sleep_for(kLockPoll);
    return true;
}

void SaveLock::unlock() {
    if (m_identityLock < 0)
        return;
    // Fails on another user's lock file in a sticky folder, which then stays for the next save.
    ::unlink(m_identityPath.c_str());
    ::close(m_identityLock);
    m_identityLock = -1;
    m_identityPath.clear();
}

} // namespace platform
