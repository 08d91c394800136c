/*
 * Builds a FileStamp from stat(2) on a path, which follows links; a failed stat gives no stamp.
 */
#include "platform/files/FileStamp.h"

#include <sys/stat.h>

namespace platform {

std::optional<FileStamp> FileStamp::Of(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    // The nanoseconds are kept so that two writes within one second give different stamps.
    return FileStamp{std::uint64_t(info.st_dev), std::uint64_t(info.st_ino),
                     std::int64_t(info.st_size), std::int64_t(info.st_mtim.tv_sec),
                     std::int64_t(info.st_mtim.tv_nsec)};
}

} // namespace platform
