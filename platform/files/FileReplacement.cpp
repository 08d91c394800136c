#include "platform/files/FileReplacement.h"

#include "platform/files/SaveLock.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <pthread.h>
#include <random>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t kRandomLength = 6;
constexpr char kOldCopyEnding[] = ".before-save";
// Names tried before a folder full of earlier temporaries or old copies is given up.
constexpr int kNameAttempts = 100;
// Links followed in a chain before it counts as a loop, as the kernel counts them.
constexpr int kLinkHops = 40;

std::string folderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

// Where a temporary beside path begins: a long name must save like a short one.
std::string temporaryStem(const std::string& path) {
    return pathCutToFit(path, 1 + kRandomLength) + '.';
}

// Creates a file that did not exist, named stem followed by random characters. The kernel
// applies the umask and the folder's default rights to it, as to any new file.
int createTemporary(const std::string& stem, mode_t mode, std::string& created) {
    static constexpr char kChars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    if (keepsEveryEntry(folderOf(stem))) {
        errno = EPERM;
        return -1;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        created = stem;
        for (std::size_t i = 0; i < kRandomLength; ++i)
            created += kChars[pick(random)];
        const int fd =
            ::open(created.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Opening for writing (without truncating) asks exactly what a write would: the rights,
// read-only mounts and capabilities alike.
int writeAccessError(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

// The rename is an entry of the folder; until the folder reaches the disk a power cut can
// lose the new name. A folder that cannot be opened for reading cannot be synced at all.
int folderSyncError(const std::string& path) {
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    // Some file systems cannot sync a folder and say so with EINVAL.
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

// A link in a sticky folder that anyone may write (/tmp, a shared drop folder) may have been
// put there by anybody: it is followed only when it is the saver's own or the folder owner's,
// the rule the kernel applies to its own opens, which following links by hand would pass by.
bool mayFollowLink(const std::string& link, const struct stat& linkStat) {
    struct stat folder {};
    if (::stat(folderOf(link).c_str(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || linkStat.st_uid == ::geteuid() || linkStat.st_uid == folder.st_uid;
}

// The file a write really replaces: the end of a chain of links, so the links themselves
// survive; a link to a file not made yet names the file to make. Empty, with errno, when the
// chain loops, a link cannot be read or is one nobody the saver trusts put there.
std::string resolvedTarget(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < kLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        if (!mayFollowLink(current, st)) {
            errno = EACCES;
            return {};
        }
        std::string target(std::size_t(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0)
            return {};
        target.resize(std::size_t(n));
        current = target.front() == '/' ? target : folderOf(current) + '/' + target;
    }
    errno = ELOOP;
    return {};
}

// Where a file of the user's own may be made when the target's folder takes no new files.
std::string privateFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

std::string nameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Also when no temporary's name fits beside a file whose path is near the length limit.
bool mayNotMakeFilesIn(int error) {
    return error == EACCES || error == EPERM || error == EROFS || error == ENAMETOOLONG;
}

// Creates, exclusively, the copy of the old bytes an in-place write keeps while it overwrites
// the file: path + ".before-save", or "-2", "-3" ... after it while an earlier copy is there.
int createOldCopy(const std::string& path, std::string& created) {
    const std::string stem = pathCutToFit(path, sizeof kOldCopyEnding + 3) + kOldCopyEnding;
    for (int attempt = 1; attempt < kNameAttempts; ++attempt) {
        created = attempt == 1 ? stem : stem + '-' + std::to_string(attempt);
        const int fd =
            ::open(created.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Gives the complete copy draft its name, path + ".before-save" (or "-2", "-3" ...), by a
// hard link, which like an exclusive create never takes a name already there.
bool linkOldCopy(const std::string& draft, const std::string& path, std::string& named) {
    const std::string stem = pathCutToFit(path, sizeof kOldCopyEnding + 3) + kOldCopyEnding;
    for (int attempt = 1; attempt < kNameAttempts; ++attempt) {
        named = attempt == 1 ? stem : stem + '-' + std::to_string(attempt);
        if (::link(draft.c_str(), named.c_str()) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

// A write into a pipe whose reader has gone must fail, not end the program.
class PipeSignalHeld {
public:
    PipeSignalHeld() {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        m_held = pthread_sigmask(SIG_BLOCK, &m_pipe, &m_previous) == 0;
    }
    ~PipeSignalHeld() {
        if (!m_held)
            return;
        // The write's errno outlives what follows (sigtimedwait sets EAGAIN when it finds none).
        const int error = errno;
        // A signal this write raised is taken away before it could be delivered.
        static constexpr timespec kNoWait{0, 0};
        if (!m_wasPending)
            while (sigtimedwait(&m_pipe, nullptr, &kNoWait) > 0) {
            }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
        errno = error;
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    sigset_t m_pipe{};
    sigset_t m_previous{};
    bool m_wasPending = false;
    bool m_held = false;
};

// Copies the whole of from over the start of to, then cuts to there and syncs it.
bool copyContents(int from, int to) {
    static constexpr std::size_t kPiece = 64 * 1024;
    char buffer[kPiece];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(from, buffer, kPiece, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::pwrite(to, buffer + done, std::size_t(n - done), offset + done);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                if (w == 0)
                    errno = ENOSPC;
                return false;
            }
            done += w;
        }
        offset += n;
    }
    return ::ftruncate(to, offset) == 0 && ::fsync(to) == 0;
}

} // namespace

std::string pathCutToFit(const std::string& path, std::size_t suffixBytes) {
    const std::size_t nameStart = path.rfind('/') + 1; // 0 without a folder
    long nameMax = ::pathconf(folderOf(path).c_str(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = NAME_MAX;
    std::size_t room = std::size_t(nameMax) > suffixBytes ? std::size_t(nameMax) - suffixBytes : 1;
    // The whole path must fit too (its terminating zero included): a path near the limit gets
    // a shorter name, down to none.
    const std::size_t pathRoom = PATH_MAX - 1;
    if (nameStart + room + suffixBytes > pathRoom)
        room = pathRoom > nameStart + suffixBytes ? pathRoom - nameStart - suffixBytes : 0;
    std::size_t end = path.size();
    if (end - nameStart > room) {
        end = nameStart + room;
        while (end > nameStart && (static_cast<unsigned char>(path[end]) & 0xC0) == 0x80)
            --end;
    }
    return path.substr(0, end);
}

bool keepsEveryEntry(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false; // what is wrong with the folder shows when a file is made in it
    int flags = 0;
    const bool known = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(fd);
    return known && (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

FileReplacement::FileReplacement(std::string path) : m_path(std::move(path)) {}

FileReplacement::~FileReplacement() {
    discard();
}

std::string FileReplacement::errorText(int error) {
    switch (error) {
    case EISDIR:
        return "is a folder";
    case ENXIO:
        return "a pipe that no program reads";
    case ENOTSUP:
        return "a disk or a socket, not a file";
    case ESTALE:
        return "another file was put in its place while it was being saved";
    case EWOULDBLOCK:
        return "another program is saving it";
    case ENOLCK:
        return "it cannot be locked against other saves of it";
    default:
        return std::strerror(error);
    }
}

std::string FileReplacement::errorMessage() const {
    const std::string text = errorText(m_error);
    return m_errorDetail.empty() ? text : text + ": " + m_errorDetail;
}

bool FileReplacement::fail(int error) {
    if (m_error == 0)
        m_error = error;
    return false;
}

bool FileReplacement::open() {
    if (m_fd >= 0)
        return false;
    m_error = 0;
    m_errorDetail.clear();
    m_keptOldBytes.clear();
    m_inPlace = m_direct = false;
    m_path = resolvedTarget(m_path);
    if (m_path.empty())
        return fail(errno);
    struct stat old {};
    const bool exists = ::stat(m_path.c_str(), &old) == 0;
    // A folder in the file's place would only fail at the rename, after all the writing.
    if (exists && S_ISDIR(old.st_mode))
        return fail(EISDIR);
    m_checkedDevice = exists ? old.st_dev : 0;
    m_checkedInode = exists ? old.st_ino : 0;
    if (exists && !S_ISREG(old.st_mode))
        return openDirect(old);
    if (exists) {
        if (const int error = writeAccessError(m_path))
            return fail(error);
    }
    m_fd = createTemporary(temporaryStem(m_path), 0666, m_tempPath);
    if (m_fd < 0 && exists && mayNotMakeFilesIn(errno)) {
        // The file may be written but its folder takes no new file: the new bytes wait in a
        // private folder and are then written into the file itself.
        m_fd = createTemporary(privateFolder() + '/' + temporaryStem(nameOf(m_path)), 0600,
                               m_tempPath);
        m_inPlace = m_fd >= 0;
    }
    if (m_fd < 0) {
        m_tempPath.clear();
        return fail(errno);
    }
    if (exists && !m_inPlace)
        m_inPlace = !keepIdentity(old);
    return true;
}

// A device or a pipe is no file to replace: it is written as it is, and a pipe only while a
// program reads it, never waiting for one.
bool FileReplacement::openDirect(const struct stat& old) {
    // A disk or a socket never takes a document.
    if (S_ISBLK(old.st_mode) || S_ISSOCK(old.st_mode))
        return fail(ENOTSUP);
    m_fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0)
        return fail(errno); // ENXIO: a pipe that no program reads
    struct stat now {};
    int error = 0;
    if (::fstat(m_fd, &now) != 0)
        error = errno;
    else if ((now.st_mode & S_IFMT) != (old.st_mode & S_IFMT))
        error = ESTALE; // another file put in its place meanwhile is not written
    else if (const int flags = ::fcntl(m_fd, F_GETFL);
             flags < 0 || ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        error = errno;
    if (error != 0) {
        ::close(m_fd);
        m_fd = -1;
        return fail(error);
    }
    m_direct = true;
    return true;
}

// Gives the temporary the old file's owner, group and mode; false when a rename could not
// keep them or the file's other hard links. The temporary then stays private: it is only a
// step towards the file, and the file may be private.
bool FileReplacement::keepIdentity(const struct stat& old) {
    struct stat temp {};
    if (::fstat(m_fd, &temp) != 0)
        return false;
    const bool sameOwners = temp.st_uid == old.st_uid && temp.st_gid == old.st_gid;
    if (old.st_nlink > 1 || (!sameOwners && ::fchown(m_fd, old.st_uid, old.st_gid) != 0)) {
        ::fchmod(m_fd, 0600);
        return false;
    }
    // After the owner: a change of owner clears the set-id bits.
    ::fchmod(m_fd, old.st_mode & 07777);
    return true;
}

ssize_t FileReplacement::write(const void* bytes, std::size_t size) {
    if (!m_direct)
        return ::write(m_fd, bytes, size);
    const PipeSignalHeld held;
    return ::write(m_fd, bytes, size);
}

bool FileReplacement::commit() {
    if (m_fd < 0)
        return false;
    if (m_direct)
        return commitDirect();
    if (::fsync(m_fd) != 0) {
        fail(errno);
        discard();
        return false;
    }
    return m_inPlace ? commitInPlace() : commitByRename();
}

bool FileReplacement::commitDirect() {
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    return closed || fail(errno);
}

bool FileReplacement::commitByRename() {
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    const bool renamed = closed && std::rename(m_tempPath.c_str(), m_path.c_str()) == 0;
    if (closed && !renamed && errno == EBUSY) {
        // The file is a mount point of its own (a single file bound into place): no rename
        // reaches it, but it can be written in place, as a file in a locked folder is.
        m_fd = ::open(m_tempPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (m_fd >= 0) {
            m_inPlace = true;
            return commitInPlace();
        }
    }
    if (!renamed) {
        fail(errno);
        discard();
        return false;
    }
    m_tempPath.clear();
    if (const int error = folderSyncError(m_path))
        return fail(error);
    return true;
}

// The old bytes are kept under a name that says what they are, complete and on the disk,
// before the file is overwritten; so a save cut short at any point leaves them to be found.
// The copy is made under a random name and only linked to that name once complete: a copy cut
// short must never be taken for the old text. Where the file system has no hard links it is
// written under that name directly.
int FileReplacement::keepOldCopy(int file, std::string& oldPath) {
    std::string besides = m_path;
    std::string draft;
    int old = createTemporary(temporaryStem(besides), 0600, draft);
    if (old < 0 && mayNotMakeFilesIn(errno)) {
        besides = privateFolder() + '/' + nameOf(m_path);
        old = createTemporary(temporaryStem(besides), 0600, draft);
    }
    if (old < 0)
        return -1;
    bool copied = copyContents(file, old);
    int error = errno;
    if (copied && !linkOldCopy(draft, besides, oldPath)) {
        // No hard links here: the complete draft is copied under the name instead.
        const int named = createOldCopy(besides, oldPath);
        copied = named >= 0 && copyContents(old, named);
        error = errno;
        if (named >= 0) {
            ::close(old);
            old = named;
            if (!copied)
                ::unlink(oldPath.c_str());
        }
    }
    ::unlink(draft.c_str());
    if (copied) {
        error = folderSyncError(oldPath);
        copied = error == 0;
        if (!copied)
            ::unlink(oldPath.c_str());
    }
    if (!copied) {
        ::close(old);
        errno = error;
        return -1;
    }
    return old;
}

// The file open() checked, opened for writing and locked; -1, with errno, when another file or
// a link was put at its name since (by whoever may write its folder): writing through it would
// put the document into a file nobody chose.
int FileReplacement::openCheckedFile(SaveLock& lock) {
    const int file =
        ::open(m_path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) {
        if (errno == ELOOP)
            errno = ESTALE;
        return -1;
    }
    struct stat now {};
    int error = 0;
    if (!lock.lock(file)) {
        error = errno;
        if (m_error == 0)
            m_errorDetail = lock.why();
    } else if (::fstat(file, &now) != 0)
        error = errno;
    else if (!S_ISREG(now.st_mode) || now.st_dev != m_checkedDevice || now.st_ino != m_checkedInode)
        error = ESTALE;
    if (error != 0) {
        ::close(file);
        errno = error;
        return -1;
    }
    return file;
}

bool FileReplacement::commitInPlace() {
    SaveLock lock;
    const int file = openCheckedFile(lock);
    if (file < 0) {
        fail(errno);
        discard();
        return false;
    }
    std::string oldPath;
    const int old = keepOldCopy(file, oldPath);
    bool ok = old >= 0;
    if (!ok) {
        fail(errno);
    } else if (!copyContents(m_fd, file)) {
        fail(errno);
        ok = false;
        if (!copyContents(old, file))
            m_keptOldBytes = oldPath;
    }
    ::close(file);
    if (old >= 0) {
        ::close(old);
        if (m_keptOldBytes.empty())
            ::unlink(oldPath.c_str());
    }
    discard();
    return ok;
}

void FileReplacement::discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

} // namespace platform
