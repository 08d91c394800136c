#include "platform/files/SaveLock.h"

#include "platform/files/Accounts.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <sstream>
#include <sys/file.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

// How long a save waits for another saver of the same file to finish, and how often it looks;
// a save that takes longer is refused rather than mixed into.
constexpr auto kLockWait = std::chrono::seconds(10);
constexpr auto kLockPoll = std::chrono::milliseconds(20);
// Tries at a lock file while others make and remove it, before its folder is passed over.
constexpr int kOpenAttempts = 100;
constexpr char kLockPrefix[] = "circuit-suite-save-";
constexpr char kLockEnding[] = ".lock";

SaveWaitNotice& waitNotice() {
    static SaveWaitNotice notice;
    return notice;
}

std::vector<std::string>& chosenLockFolders() {
    static std::vector<std::string> folders;
    return folders;
}

std::vector<std::string> lockFolders() {
    if (!chosenLockFolders().empty())
        return chosenLockFolders();
    return {"/run/lock", "/dev/shm", "/tmp"};
}

std::string lockFileName(dev_t device, ino_t inode) {
    char name[80];
    std::snprintf(name, sizeof name, "/%s%llx-%llx%s", kLockPrefix,
                  static_cast<unsigned long long>(device), static_cast<unsigned long long>(inode),
                  kLockEnding);
    return name;
}

// Any user may make a file there and none may remove another's.
bool isSharedFolder(const std::string& folder) {
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) &&
           (st.st_mode & S_IWOTH);
}

bool namesOpenFile(const std::string& path, int fd) {
    struct stat named {
    }, open{};
    return ::stat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

std::string userName(uid_t user) {
    return "user " + accountName(user);
}

bool isInGroup(uid_t user, gid_t group) {
    passwd account{};
    std::vector<char> buffer;
    if (!accountOf(user, account, buffer))
        return false;
    if (account.pw_gid == group)
        return true;
    std::vector<gid_t> groups(64);
    int count = int(groups.size());
    if (::getgrouplist(account.pw_name, account.pw_gid, groups.data(), &count) < 0) {
        groups.resize(std::size_t(count));
        if (::getgrouplist(account.pw_name, account.pw_gid, groups.data(), &count) < 0)
            return false;
    }
    groups.resize(std::size_t(count));
    for (const gid_t g : groups) {
        if (g == group)
            return true;
    }
    return false;
}

// Whether user may write the saved file, by its owner, group and mode: only such a user may
// hold its saves up.
bool mayWrite(uid_t user, const struct stat& saved) {
    if (user == 0 || user == ::geteuid())
        return true;
    if (user == saved.st_uid)
        return saved.st_mode & S_IWUSR;
    if (isInGroup(user, saved.st_gid))
        return saved.st_mode & S_IWGRP;
    return saved.st_mode & S_IWOTH;
}

// The effective user of the process whose /proc folder this is. Its status says so: the folder
// itself is root's once the process changed its user.
bool effectiveUserOf(const std::string& processFolder, uid_t& user) {
    std::ifstream status(processFolder + "/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream words(line);
        std::string key;
        unsigned long real = 0, effective = 0;
        if (words >> key >> real >> effective && key == "Uid:") {
            user = uid_t(effective);
            return true;
        }
    }
    return false;
}

// The process that took a flock on the file of this identity ("major:minor:inode"), when the
// line of /proc/locks, or of a process's fdinfo after "lock:", is one; else 0. A waiter's line
// reads "->" where a holder's names the kind.
pid_t flockTakerOf(const std::string& line, const std::string& identity) {
    std::istringstream words(line);
    std::string number, kind, advisory, mode, key;
    long pid = 0;
    if (!(words >> number >> kind) || kind != "FLOCK" ||
        !(words >> advisory >> mode >> pid >> key) || key != identity || pid <= 0)
        return 0;
    return pid_t(pid);
}

// Whether the process still holds the flock through a file it has open, as its fdinfo lists
// them: a number in /proc/locks is the one of the process that took the lock, which may since
// have ended and its number gone to another. Nothing is known where this user may not look
// into the process (only its own and, for root, every one).
enum class Holding { Yes, No, Unknown };

Holding holdsFlock(const std::string& processFolder, const std::string& identity) {
    const std::string fdinfo = processFolder + "/fdinfo";
    DIR* entries = ::opendir(fdinfo.c_str());
    if (!entries)
        return Holding::Unknown;
    Holding holding = Holding::No;
    while (const dirent* entry = ::readdir(entries)) {
        std::ifstream info(fdinfo + '/' + entry->d_name);
        std::string line;
        while (holding == Holding::No && std::getline(info, line)) {
            if (line.starts_with("lock:") && flockTakerOf(line.substr(5), identity) > 0)
                holding = Holding::Yes;
        }
    }
    ::closedir(entries);
    return holding;
}

struct Holders {
    bool anyMayWrite = false;
    std::string writer; // the first holder who may write the file, for a refusal
    // The first other holder and why it is not waited for, for a folder passed over.
    std::string other = "a program /proc/locks does not list";
};

// Who holds a flock on the file with this device and inode, as /proc/locks lists them. Only a
// holder shown to be allowed to write the file counts as one who may: its process is running,
// this user sees it and its user, and it still holds the lock. A process that ended (a child
// keeps its lock) or that this user cannot see would otherwise hold every save up for as long
// as anyone liked.
Holders flockHolders(dev_t device, ino_t inode, const struct stat& saved) {
    char identity[64];
    std::snprintf(identity, sizeof identity, "%02x:%02x:%llu", ::major(device), ::minor(device),
                  static_cast<unsigned long long>(inode));
    Holders holders;
    bool seenOther = false;
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        const pid_t pid = flockTakerOf(line, identity);
        if (pid <= 0)
            continue;
        const std::string folder = "/proc/" + std::to_string(pid);
        uid_t user = 0;
        const bool shown =
            effectiveUserOf(folder, user) && holdsFlock(folder, identity) != Holding::No;
        const bool writer = shown && mayWrite(user, saved);
        if (writer ? !holders.writer.empty() : seenOther)
            continue;
        std::string named = "process " + std::to_string(pid);
        if (shown) {
            std::string program;
            std::getline(std::ifstream(folder + "/comm"), program);
            named += (program.empty() ? "" : " (" + program + ")") + " of " + userName(user);
        }
        if (writer) {
            holders.anyMayWrite = true;
            holders.writer = named;
        } else {
            seenOther = true;
            holders.other = named + (shown ? ", who may not write the file"
                                           : ", which has ended or which this user cannot see");
        }
    }
    return holders;
}

// Lock files of saves that were killed stay behind; one nobody holds is removed as its last
// holder would have removed it, by whoever the sticky folder lets: its owner or root.
void removeLeftLockFiles(const std::string& folder) {
    DIR* entries = ::opendir(folder.c_str());
    if (!entries)
        return;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (name.rfind(kLockPrefix, 0) != 0 || !name.ends_with(kLockEnding))
            continue;
        const std::string path = folder + '/' + name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            (st.st_uid == ::geteuid() || ::geteuid() == 0) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            namesOpenFile(path, fd))
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(entries);
}

} // namespace

void setSaveWaitNotice(SaveWaitNotice notice) {
    waitNotice() = std::move(notice);
}

void setSaveLockFolders(std::vector<std::string> folders) {
    chosenLockFolders() = std::move(folders);
}

std::string saveLockPath(dev_t device, ino_t inode) {
    for (const std::string& folder : lockFolders()) {
        if (isSharedFolder(folder))
            return folder + lockFileName(device, inode);
    }
    return {};
}

bool SaveLock::lock(int file) {
    unlock();
    m_why.clear();
    m_holder.clear();
    m_deadline = std::chrono::steady_clock::now() + kLockWait;
    m_waiting = false;
    struct stat saved {};
    if (::fstat(file, &saved) != 0)
        return false;
    int error = 0;
    for (;;) {
        const Outcome outcome = lockAll(file, saved);
        if (outcome == Outcome::Locked)
            break;
        // Nothing is held while waiting, so no two savers can each hold what the other waits for.
        releaseAll();
        if (outcome == Outcome::NoPlace) {
            error = ENOLCK;
            std::string problems;
            for (const std::string& problem : m_problems)
                problems += (problems.empty() ? "" : "; ") + problem;
            m_why =
                "no lock folder serves (" + problems + "); the administrator can mend one of them";
            break;
        }
        if (!waitForTheOtherSaver()) {
            error = EWOULDBLOCK;
            m_why = (m_holder.empty() ? std::string("a program this user cannot see") : m_holder) +
                    " holds it; save again once that program is done, or ask its user to end it";
            break;
        }
    }
    if (m_waiting && waitNotice())
        waitNotice()(false);
    errno = error;
    return error == 0;
}

SaveLock::Outcome SaveLock::lockAll(int file, const struct stat& saved) {
    const Outcome identity = lockIdentity(saved);
    return identity == Outcome::Locked ? lockFile(file, saved) : identity;
}

// First the lock file in the first folder that serves, made there when missing; then once more
// over the others, without making any: a lock file another saver made meanwhile in a folder
// passed over here (what was in the way went), or one after it, is this save's to hold too, or
// two saves could each hold a lock of their own.
SaveLock::Outcome SaveLock::lockIdentity(const struct stat& saved) {
    m_problems.clear();
    const std::string name = lockFileName(saved.st_dev, saved.st_ino);
    for (const bool first : {true, false}) {
        for (const std::string& folder : lockFolders()) {
            const std::string path = folder + name;
            if (holdsPlace(path))
                continue;
            if (!isSharedFolder(folder)) {
                m_problems.push_back(folder + ": not a folder every user may make files in");
                continue;
            }
            const Outcome outcome = lockPlace(path, first && m_places.empty(), saved);
            if (outcome == Outcome::Busy)
                return outcome;
        }
        if (m_places.empty())
            return Outcome::NoPlace;
    }
    return Outcome::Locked;
}

bool SaveLock::holdsPlace(const std::string& path) const {
    for (const HeldPlace& place : m_places) {
        if (place.path == path)
            return true;
    }
    return false;
}

// Locks the lock file at path, made when missing if create, and holds it. Locked, or Busy while
// a user who may write the saved file holds it; NoPlace with the reason in m_problems when it
// cannot serve, and also when it is just missing (and not to be made).
SaveLock::Outcome SaveLock::lockPlace(const std::string& path, bool create,
                                      const struct stat& saved) {
    // Opened for reading only, which is all a lock needs, so that one another user made serves
    // as well; never through a link or as a pipe, which anyone could have put at the name.
    constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    bool lookedAgain = false;
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        int fd = ::open(path.c_str(), kFlags);
        if (fd < 0 && errno == ENOENT && !create)
            return Outcome::NoPlace;
        // Made exclusively: an existing file of another user in a sticky folder may not be
        // opened with O_CREAT where the kernel protects such files.
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0644);
            if (fd >= 0)
                ::fchmod(fd, 0644); // readable to the other users of the file whatever the umask
        }
        if (fd < 0 && (errno == ENOENT || errno == EEXIST))
            continue; // removed or made by another saver meanwhile
        if (fd < 0) {
            m_problems.push_back(
                path + ": " + (errno == ELOOP ? "a link is in its place" : std::strerror(errno)));
            return Outcome::NoPlace;
        }
        struct stat st {};
        std::string problem;
        if (::fstat(fd, &st) != 0)
            problem = std::strerror(errno);
        else if (!S_ISREG(st.st_mode))
            problem =
                "something other than a lock file, of " + userName(st.st_uid) + ", is in its place";
        else if (!mayWrite(st.st_uid, saved))
            problem = "made by " + userName(st.st_uid) + ", who may not write the file";
        if (!problem.empty()) {
            ::close(fd);
            m_problems.push_back(path + ": " + problem);
            return Outcome::NoPlace;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (namesOpenFile(path, fd)) {
                m_places.push_back({fd, path});
                return Outcome::Locked;
            }
            ::close(fd); // its last holder removed it meanwhile
            continue;
        }
        const int error = errno;
        ::close(fd);
        if (error == EINTR)
            return Outcome::Busy;
        if (error != EWOULDBLOCK) {
            m_problems.push_back(path + ": " + std::strerror(error));
            return Outcome::NoPlace;
        }
        const Holders holders = flockHolders(st.st_dev, st.st_ino, saved);
        if (holders.anyMayWrite) {
            m_holder = holders.writer;
            return Outcome::Busy;
        }
        // A writer that let go between the try and the look is no longer listed: try again
        // once before the folder is passed over.
        if (!lookedAgain) {
            lookedAgain = true;
            continue;
        }
        m_problems.push_back(path + ": locked by " + holders.other);
        return Outcome::NoPlace;
    }
    m_problems.push_back(path + ": made and removed by others again and again");
    return Outcome::NoPlace;
}

// flock rather than fcntl: its lock belongs to this open of the file, so neither closing another
// descriptor of the same file drops it nor do two saves within one process share it; and
// /proc/locks names its holder. A holder who may not write the file is passed over: the lock
// file keeps the saves apart.
SaveLock::Outcome SaveLock::lockFile(int file, const struct stat& saved) {
    if (::flock(file, LOCK_EX | LOCK_NB) == 0) {
        m_lockedFile = file;
        return Outcome::Locked;
    }
    if (errno == EINTR)
        return Outcome::Busy;
    if (errno != EWOULDBLOCK)
        return Outcome::Locked; // a file system without locks: the lock file is all there is
    const Holders holders = flockHolders(saved.st_dev, saved.st_ino, saved);
    if (!holders.anyMayWrite)
        return Outcome::Locked;
    m_holder = holders.writer;
    return Outcome::Busy;
}

bool SaveLock::waitForTheOtherSaver() {
    if (std::chrono::steady_clock::now() >= m_deadline)
        return false;
    if (!m_waiting && waitNotice())
        waitNotice()(true);
    m_waiting = true;
    std::this_thread::sleep_for(kLockPoll);
    return true;
}

// The last holder of a lock file removes it while it still holds it; one who was waiting for it
// meanwhile finds its name gone or given to a new file and tries again.
void SaveLock::releaseAll() {
    for (const HeldPlace& place : m_places) {
        // Fails on another user's lock file in a sticky folder, which then stays for the next
        // save, unlocked.
        ::unlink(place.path.c_str());
        ::close(place.fd);
    }
    m_places.clear();
    if (m_lockedFile >= 0)
        ::flock(m_lockedFile, LOCK_UN);
    m_lockedFile = -1;
}

void SaveLock::unlock() {
    if (m_places.empty() && m_lockedFile < 0)
        return;
    releaseAll();
    for (const std::string& folder : lockFolders())
        removeLeftLockFiles(folder);
}

} // namespace platform
