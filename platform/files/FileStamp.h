#pragma once
// What tells one state of a file from another without reading it: the file it is (device and
// inode, which every name of it shares), its size and the time it was last written. A program
// that keeps the stamp of what it read or saved can tell, before it saves again, whether
// another window, program or user has written the file since.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    // The stamp of the file at path (a link followed); none when it cannot be looked at.
    static std::optional<FileStamp> Of(const std::string& path);

    // Both are the one file, through whatever names.
    bool SameFileAs(const FileStamp& other) const {
        return device == other.device && inode == other.inode;
    }
    bool operator==(const FileStamp&) const = default;
};

} // namespace platform
