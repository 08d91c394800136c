#include "platform/text/FileBytes.h"

namespace platform {

bool readFileBytes(const std::string& path, std::string& bytes, ReadFault* fault) {
    if (fault)
        *fault = ReadFault::None;
    ChunkedFileSource source;
    if (!source.open(path))
        return false;
    // The size on disk sizes the text once; a file that grows meanwhile, or has no size to
    // tell (a pipe), is read to its end all the same.
    std::string read;
    read.reserve(std::size_t(source.fileSize()));
    while (source.fill(1)) {
        const std::string_view chunk = source.buffered();
        read.append(chunk);
        source.take(chunk.size());
    }
    if (source.failed()) {
        if (fault)
            *fault = source.fault();
        return false;
    }
    bytes = std::move(read);
    return true;
}

} // namespace platform
