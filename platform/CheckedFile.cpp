/*
 * Writes collect in m_buffer and reach the temporary file's descriptor through writeOut, whose
 * first failure sets m_failed so that every later write fails as well. commit() alone renames the
 * temporary over the target; close(), a failed commit and the destructor all end in cancel(),
 * which deletes the temporary.
 */
#include "platform/CheckedFile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

mode_t modeForNewFile() {
    // umask is read by setting it and putting it straight back; a mask of 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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
    // ReadWrite includes ReadOnly and is refused, as is a second open while a temporary is open.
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
    // mkostemp fills in the six X's with a unique name; staying in the target's folder keeps the
    // rename on one file system.
    std::string temp = m_path + ".XXXXXX";
    m_fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (m_fd < 0) {
        setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_tempPath = temp;
    m_failed = false;
    // mkstemp makes the file private; it takes the old file's rights, or the usual ones.
    ::fchmod(m_fd, exists ? (old.st_mode & 07777) : modeForNewFile());
    // Unbuffered sends every write() straight to writeData, so only this class's checked buffer
    // holds data.
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 CheckedFile::readData(char*, qint64) {
    return -1;
}

qint64 CheckedFile::writeData(const char* data, qint64 size) {
    if (m_fd < 0 || m_failed)
        return -1;
    // With 60 KiB buffered, a 10 KiB write flushes the 60 KiB and is then buffered; 64 KiB or more
    // goes straight out after the flush.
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
            setErrorString(QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC)));
        } else {
            bytes.remove_prefix(size_t(n));
        }
    }
    return !m_failed;
}

bool CheckedFile::commit() {
    if (m_fd < 0)
        return false;
    // close runs even after a failed flush or fsync, so the descriptor is not leaked; the rename
    // needs all three to succeed.
    bool ok = flushBuffer() && ::fsync(m_fd) == 0;
    ok = ::close(m_fd) == 0 && ok;
    // Cleared first so that cancel() below does not close the descriptor again.
    m_fd = -1;
    QIODevice::close();
    ok = ok && std::rename(m_tempPath.c_str(), m_path.c_str()) == 0;
    if (ok)
        m_tempPath.clear();
    else
        cancel();
    return ok;
}

void CheckedFile::close() {
    cancel();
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
    // On any failed step the destructor removes the temporary.
    return file.open() && file.write(bytes.data(), bytes.size()) == bytes.size() && file.commit();
}

} // namespace platform
