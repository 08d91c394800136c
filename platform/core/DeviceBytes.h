#pragma once

#include "platform/text/ChunkedFileSource.h"

#include <cstddef>
#include <string_view>

class QIODevice;

namespace platform {

// The bytes of an open Qt device, for a chunked file source to read; the device must outlive
// the source's reading.
ChunkedFileSource::ReadBytes deviceBytes(QIODevice& device);

// The lines of an open Qt device, read a chunk at a time and split as ChunkedLineReader
// splits them; a device that is no plain file (a character device, a pipe) is read up to
// ChunkedFileSource::streamByteLimit(). The device must outlive the reading.
class DeviceLines {
public:
    explicit DeviceLines(
        QIODevice& device, TextLineReader::ByteOrderMark mark = TextLineReader::ByteOrderMark::Skip,
        TextLineReader::FinalCarriageReturn finalCr = TextLineReader::FinalCarriageReturn::Keep,
        std::size_t chunkBytes = ChunkedFileSource::DefaultChunkBytes);

    bool next(std::string_view& line) { return m_lines.next(line); }
    // Whether the line handed out last ended with a line end (false only for a last line).
    bool lineEnded() const { return m_lines.lineEnded(); }
    // A read failed, or the device went on past its bound: the lines before the broken one
    // were handed out, no more will be.
    bool failed() const { return m_source.failed(); }
    ReadFault fault() const { return m_source.fault(); }

private:
    ChunkedFileSource m_source;
    ChunkedLineReader m_lines;
};

} // namespace platform
