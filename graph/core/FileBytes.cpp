#include "FileBytes.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace graph {

bool ReadFileBytes(const std::string& path, std::string& bytes) {
    std::error_code ec;
    // A folder opens as a stream on Linux and reads as empty; it is no file to read.
    if (std::filesystem::is_directory(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    bytes = std::move(read);
    return true;
}

} // namespace graph
