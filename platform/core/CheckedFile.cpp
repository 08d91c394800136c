#include "platform/core/CheckedFile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString errorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Creates a file that did not exist, named path followed by six random characters. The kernel
// applies the umask and the folder's default rights to it, as to any new file.
int createTemporary(const std::string& path, std::string& created) {
    static constexpr char kChars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = path + '.';
        for (int i = 0; i < 6; ++i)
            created += kChars[pick(random)];
        const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Renaming over a file needs only the folder's rights, so without asking the file itself a
// save would replace a file its owner protected. Opening it for writing (without truncating)
// asks exactly what a write would: the rights, read-only mounts and capabilities alike.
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
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty())
        folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

} // namespace

CheckedFile::CheckedFile(const QString& path) : m_path(QFile::encodeName(path).toStdString()) {}

CheckedFile::CheckedFile(const std::string& path) : m_path(path) {}

CheckedFile::~CheckedFile() {
    cancel();
}

bool CheckedFile::open(OpenMode mode) {
    if (isOpen() || (mode & ReadOnly) || !(mode & WriteOnly))
        return false;
    m_path = resolvedTarget(m_path);
    // A folder in the target's place would only fail at the rename, after all the writing.
    struct stat old {};
    const bool exists = ::stat(m_path.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        setErrorString(QStringLiteral("is a folder"));
        return false;
    }
    if (exists && S_ISREG(old.st_mode)) {
        if (const int error = writeAccessError(m_path)) {
            setErrorString(errorText(error));
            return false;
        }
    }
    m_fd = createTemporary(m_path, m_tempPath);
    if (m_fd < 0) {
        setErrorString(errorText(errno));
        m_tempPath.clear();
        return false;
    }
    m_failed = false;
    if (exists)
        ::fchmod(m_fd, old.st_mode & 07777);
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 CheckedFile::readData(char*, qint64) {
    return -1;
}

qint64 CheckedFile::writeData(const char* data, qint64 size) {
    if (m_fd < 0 || m_failed)
        return -1;
    if (m_buffer.size() + size_t(size) > kBufferSize && !flushBuffer())
        return -1;
    if (size_t(size) >= kBufferSize)
        return writeOut({data, size_t(size)}) ? size : -1;
    m_buffer.append(data, size_t(size));
    return size;
}

bool CheckedFile::flushBuffer() {
    const bool ok = writeOut(m_buffer);
    m_buffer.clear();
    return ok;
}

bool CheckedFile::writeOut(std::string_view bytes) {
    while (!bytes.empty() && !m_failed) {
        const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A short write is as bad as none: the file would be cut.
            m_failed = true;
            setErrorString(errorText(n < 0 ? errno : ENOSPC));
        } else {
            bytes.remove_prefix(size_t(n));
        }
    }
    return !m_failed;
}

bool CheckedFile::commit() {
    if (m_fd < 0)
        return false;
    bool ok = flushBuffer() && ::fsync(m_fd) == 0;
    ok = ::close(m_fd) == 0 && ok;
    m_fd = -1;
    QIODevice::close();
    if (!ok || std::rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        if (!m_failed)
            setErrorString(errorText(errno));
        cancel();
        return false;
    }
    m_tempPath.clear();
    if (const int error = folderSyncError(m_path)) {
        setErrorString(errorText(error));
        return false;
    }
    return true;
}

void CheckedFile::close() {
    // Generic code that closes the device must neither lose the bytes nor put a file in place
    // that its owner never finished; commit() or cancel() decide, and the destructor cancels.
    qWarning("CheckedFile::close() ignored: call commit() or cancel()");
}

void CheckedFile::cancel() {
    m_buffer.clear();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (isOpen())
        QIODevice::close();
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

bool CheckedFile::writeAll(const QString& path, QByteArrayView bytes) {
    return writeAll(QFile::encodeName(path).toStdString(), bytes);
}

bool CheckedFile::writeAll(const std::string& path, QByteArrayView bytes) {
    CheckedFile file(path);
    return file.open() && file.write(bytes.data(), bytes.size()) == bytes.size() && file.commit();
}

} // namespace platform
