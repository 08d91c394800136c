#pragma once
// The one way the programs write a file: the bytes go to a temporary file beside the target,
// every write, the flush to disk and the close are checked, and only then are they put in the
// target's place (platform::FileReplacement). When anything fails the target keeps its old
// bytes, the temporary goes away and commit() says false, so the caller can report it and keep
// its document modified. A symbolic link is followed and stays a link; an existing file keeps
// its owner, group, mode and hard links. An existing file that this process may not write is
// refused at open(); a device or a pipe is written directly (see FileReplacement).
//
// It keeps its own buffer and checks every flush of it: QSaveFile's buffer may drop a write
// that fails inside commit() and still rename the short file into place.

#include "platform/files/FileReplacement.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <string>
#include <string_view>

namespace platform {

class CheckedFile : public QIODevice {
public:
    explicit CheckedFile(const QString& path);
    explicit CheckedFile(const std::string& path);
    ~CheckedFile() override;

    // Creates the temporary file; only write access is offered. False, with errorString(),
    // when the target is a folder, may not be written or no file can be made beside it.
    bool open(OpenMode mode = WriteOnly) override;
    bool isSequential() const override { return true; }

    // Puts the written bytes in the target's place and syncs what a power cut could lose;
    // false (and the target untouched) when a write failed, the data could not be flushed or
    // not be put in place. False as well when only the folder could not be synced: the new
    // bytes are then in place, but not known to be safe on the disk.
    bool commit();
    // Drops what was written; the target stays as it was. So does the destructor of a file
    // that was not committed.
    void cancel();

    // Writes the whole of bytes to path through a CheckedFile.
    static bool writeAll(const QString& path, QByteArrayView bytes);
    static bool writeAll(const std::string& path, QByteArrayView bytes);
    // Writes a copy of the file source to path through a CheckedFile, in pieces; false when
    // source cannot be read or path written.
    static bool writeCopy(const QString& source, const QString& path);

    // Why the last save through a CheckedFile in this thread failed (the system's error text),
    // empty when it did not: like errno, it reaches the message a caller shows several calls
    // up from the write, through functions that only say whether they saved.
    static QString lastFailure();
    // message, followed on a line of its own by lastFailure() when there is one.
    static QString withLastFailure(const QString& message);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    // Neither drops nor commits: the device stays open for commit() or cancel(), and a
    // warning is logged. Hidden, so that only generic QIODevice code can reach it.
    void close() override;

    static constexpr size_t kBufferSize = 64 * 1024;
    bool flushBuffer();
    bool writeOut(std::string_view bytes);

    bool failWith(int error);
    bool failWith(const std::string& reason);

    FileReplacement m_file;
    bool m_failed = false;
    std::string m_buffer;
};

} // namespace platform
