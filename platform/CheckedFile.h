#pragma once
// The one way the programs write a file: the bytes go to a temporary file beside the target,
// every write, the flush to disk and the close are checked, and only then is the temporary
// renamed over the target. When anything fails the target keeps its old bytes, the temporary
// goes away and commit() says false, so the caller can report it and keep its document
// modified. A symbolic link is followed and stays a link; the file keeps its permissions.
//
// It keeps its own buffer and checks every flush of it: QSaveFile's buffer may drop a write
// that fails inside commit() and still rename the short file into place.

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

    // Creates the temporary file; only write access is offered.
    bool open(OpenMode mode = WriteOnly) override;
    bool isSequential() const override { return true; }

    // Puts the written bytes in the target's place; false (and the target untouched) when a
    // write failed, the data could not be flushed or the rename failed.
    bool commit();
    // Drops what was written; the target stays as it was. close() does the same, so only an
    // explicit commit() ever replaces the target.
    void cancel();
    void close() override;

    // Writes the whole of bytes to path through a CheckedFile.
    static bool writeAll(const QString& path, QByteArrayView bytes);
    static bool writeAll(const std::string& path, QByteArrayView bytes);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    static constexpr size_t kBufferSize = 64 * 1024;
    bool flushBuffer();
    bool writeOut(std::string_view bytes);

    std::string m_path;
    std::string m_tempPath;
    int m_fd = -1;
    bool m_failed = false;
    std::string m_buffer;
};

} // namespace platform
