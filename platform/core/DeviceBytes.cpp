#include "platform/core/DeviceBytes.h"

#include <QIODevice>

namespace platform {

ChunkedFileSource::ReadBytes deviceBytes(QIODevice& device) {
    return [&device](char* buffer, std::size_t size) -> std::ptrdiff_t {
        return std::ptrdiff_t(device.read(buffer, qint64(size)));
    };
}

} // namespace platform
