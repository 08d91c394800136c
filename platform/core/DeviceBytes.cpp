#include "platform/core/DeviceBytes.h"

#include <QIODevice>

namespace platform {

ChunkedFileSource::ReadBytes deviceBytes(QIODevice& device) {
    return [&device](char* buffer, std::size_t size) -> std::ptrdiff_t {
        return std::ptrdiff_t(device.read(buffer, qint64(size)));
    };
}

DeviceLines::DeviceLines(QIODevice& device, TextLineReader::ByteOrderMark mark,
                         TextLineReader::FinalCarriageReturn finalCr, std::size_t chunkBytes)
    : m_source(chunkBytes), m_lines(m_source, mark, finalCr) {
    // Qt calls a device sequential when it has no size to tell: anything but a plain file.
    m_source.attach(deviceBytes(device), device.isSequential()
                                             ? ChunkedFileSource::streamByteLimit()
                                             : ChunkedFileSource::Unbounded);
}

} // namespace platform
