/*
 * Provides a write-only QIODevice that collects bytes and hands them to m_file, whose new contents
 * take the old file's place only on commit(); cancel() and the destructor discard them. Every
 * failure sets the device's error string and also a per-thread last failure, which each new
 * CheckedFile clears, so callers can append the reason of the latest failed save with
 * withLastFailure. writeAll and writeCopy wrap open, write and commit for a whole byte array or a
 * copy of a file.
 */
#include "platform/core/CheckedFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <unistd.h>

namespace platform {

namespace {

// Per thread, so saves on different threads do not overwrite each other's reason.
thread_local QString t_lastFailure;

} // namespace

// A new file starts a new save: a failure of an earlier one is no reason for this one.
CheckedFile::CheckedFile(const QString& path) : m_file(QFile::encodeName(path).toStdString()) {
    t_lastFailure.clear();
}

CheckedFile::CheckedFile(const std::string& path) : m_file(path) {
    t_lastFailure.clear();
}

CheckedFile::~CheckedFile() {
    cancel();
}

bool CheckedFile::failWith(int error) {
    return failWith(FileReplacement::errorText(error));
}

bool CheckedFile::failWith(const std::string& reason) {
    // Once failed, every later write returns -1; returning false lets callers return this
    // directly.
    m_failed = true;
    setErrorString(QString::fromLocal8Bit(reason));
    t_lastFailure = errorString();
    return false;
}

bool CheckedFile::open(OpenMode mode) {
    // Only a plain write mode is accepted, and an open device is never reopened.
    if (isOpen() || (mode & ReadOnly) || !(mode & WriteOnly))
        return false;
    if (!m_file.open())
        return failWith(m_file.errorMessage());
    m_failed = false;
    // Unbuffered, since the class keeps its own buffer.
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 CheckedFile::readData(char*, qint64) {
    return -1;
}

qint64 CheckedFile::writeData(const char* data, qint64 size) {
    if (m_file.fd() < 0 || m_failed)
        return -1;
    // If the buffer would overflow kBufferSize it is flushed first; a chunk of kBufferSize or more
    // then bypasses the buffer.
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
    // Retries after EINTR and continues after partial writes until every byte is out or a failure
    // is recorded.
    while (!bytes.empty() && !m_failed) {
        const ssize_t n = m_file.write(bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            failWith(n < 0 ? errno
                           : ENOSPC); // a short write is as bad as none: the file would be cut
        else
            bytes.remove_prefix(size_t(n));
    }
    return !m_failed;
}

bool CheckedFile::commit() {
    if (m_file.fd() < 0)
        return false;
    // If the final flush fails, the new contents are discarded, so a partly written file never
    // takes the old one's place.
    const bool written = flushBuffer();
    QIODevice::close();
    if (!written) {
        m_file.discard();
        return false;
    }
    if (m_file.commit())
        return true;
    failWith(m_file.errorMessage());
    if (!m_file.oldBytesKeptIn().empty())
        setErrorString(errorString() + QStringLiteral("; the old contents are in ") +
                       QFile::decodeName(QByteArray::fromStdString(m_file.oldBytesKeptIn())));
    // Stored again because the path appended above changed the error string.
    t_lastFailure = errorString();
    return false;
}

void CheckedFile::close() {
    // Generic code that closes the device must neither lose the bytes nor put a file in place
    // that its owner never finished; commit() or cancel() decide, and the destructor cancels.
    qWarning("CheckedFile::close() ignored: call commit() or cancel()");
}

void CheckedFile::cancel() {
    m_buffer.clear();
    m_file.discard();
    if (isOpen())
        QIODevice::close();
}

bool CheckedFile::writeAll(const QString& path, QByteArrayView bytes) {
    return writeAll(QFile::encodeName(path).toStdString(), bytes);
}

bool CheckedFile::writeAll(const std::string& path, QByteArrayView bytes) {
    CheckedFile file(path);
    // Commit is reached only after every byte was accepted; otherwise the destructor cancels.
    return file.open() && file.write(bytes.data(), bytes.size()) == bytes.size() && file.commit();
}

QString CheckedFile::lastFailure() {
    return t_lastFailure;
}

QString CheckedFile::withLastFailure(const QString& message) {
    return t_lastFailure.isEmpty() ? message : message + QChar('\n') + t_lastFailure;
}

bool CheckedFile::writeCopy(const QString& source, const QString& path) {
    QFile in(source);
    CheckedFile out(path);
    if (!in.open(QIODevice::ReadOnly)) {
        t_lastFailure = in.errorString();
        return false;
    }
    if (!out.open())
        return false;
    // Copies in pieces of kBufferSize; any early return leaves `out` uncommitted, so its
    // destructor discards it.
    QByteArray piece(qsizetype(kBufferSize), Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(piece.data(), piece.size());
        if (n < 0) {
            t_lastFailure = in.errorString();
            return false;
        }
        if (n == 0)
            break;
        if (out.write(piece.constData(), n) != n)
            return false;
    }
    return out.commit();
}

} // namespace platform
