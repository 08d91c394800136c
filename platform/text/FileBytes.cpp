#include "platform/text/FileBytes.h"

#include "platform/text/ChunkedFileSource.h"

#include <cstdio>
#include <filesystem>

namespace platform {

bool readFileBytes(const std::string& path, std::string& bytes) {
    const FileHandle file = openFileForReading(path);
    if (!file)
        return false;
    // The size on disk sizes the buffer once; a file that grows meanwhile, or has no size to
    // tell (a pipe), is read to its end all the same.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::string read;
    read.resize(ec ? 0 : std::size_t(size) + 1);
    std::size_t length = 0;
    for (;;) {
        if (length == read.size())
            read.resize(read.size() + (1 << 20));
        const std::size_t got =
            std::fread(read.data() + length, 1, read.size() - length, file.get());
        length += got;
        if (got == 0)
            break;
    }
    if (std::ferror(file.get()))
        return false;
    read.resize(length);
    bytes = std::move(read);
    return true;
}

} // namespace platform
