#include "platform/files/FileReplacement.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t kRandomLength = 6;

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
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = stem;
        for (std::size_t i = 0; i < kRandomLength; ++i)
            created += kChars[pick(random)];
        const int fd = ::open(created.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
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

// The file a write really replaces: a link's target, so the link itself survives.
std::string resolvedTarget(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec))
        return path;
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : target.string();
}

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
    const std::size_t room =
        std::size_t(nameMax) > suffixBytes ? std::size_t(nameMax) - suffixBytes : 1;
    std::size_t end = path.size();
    if (end - nameStart > room) {
        end = nameStart + room;
        while (end > nameStart && (static_cast<unsigned char>(path[end]) & 0xC0) == 0x80)
            --end;
    }
    return path.substr(0, end);
}

FileReplacement::FileReplacement(std::string path) : m_path(std::move(path)) {}

FileReplacement::~FileReplacement() {
    discard();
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
    m_keptOldBytes.clear();
    m_path = resolvedTarget(m_path);
    struct stat old {};
    const bool exists = ::stat(m_path.c_str(), &old) == 0;
    // A folder in the file's place would only fail at the rename, after all the writing.
    if (exists && S_ISDIR(old.st_mode))
        return fail(EISDIR);
    if (exists && S_ISREG(old.st_mode)) {
        if (const int error = writeAccessError(m_path))
            return fail(error);
    }
    m_fd = createTemporary(temporaryStem(m_path), 0666, m_tempPath);
    if (m_fd < 0) {
        m_tempPath.clear();
        return fail(errno);
    }
    m_inPlace = exists && S_ISREG(old.st_mode) && !keepIdentity(old);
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

bool FileReplacement::commit() {
    if (m_fd < 0)
        return false;
    if (::fsync(m_fd) != 0) {
        fail(errno);
        discard();
        return false;
    }
    return m_inPlace ? commitInPlace() : commitByRename();
}

bool FileReplacement::commitByRename() {
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (!closed || std::rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        fail(errno);
        discard();
        return false;
    }
    m_tempPath.clear();
    if (const int error = folderSyncError(m_path))
        return fail(error);
    return true;
}

bool FileReplacement::commitInPlace() {
    const int file = ::open(m_path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (file < 0) {
        fail(errno);
        discard();
        return false;
    }
    std::string oldPath;
    const int old = createTemporary(temporaryStem(m_path), 0600, oldPath);
    bool ok = old >= 0 && copyContents(file, old);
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
