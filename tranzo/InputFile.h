#pragma once

#include "platform/text/ChunkedFileSource.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace tranzo {

// A file read as the translator's text stream, in pieces: a CR right before a LF is dropped,
// so decks written with CR+LF line ends read like LF ones. The bytes come in chunks through
// the shared file source; how they are cut into pieces is the translator's own rule.
class InputFile {
public:
    static constexpr std::size_t kDefaultBuffer = 1 << 20;

    // Opens path for reading; a folder does not count as a readable file. nullptr, with errno
    // telling why, when it cannot be read.
    static std::unique_ptr<InputFile> Open(const std::string& path,
                                           std::size_t bufferSize = kDefaultBuffer);
    // Reads from a descriptor the caller keeps owning, from its current offset.
    explicit InputFile(int fd, bool ownsFd = false, std::size_t bufferSize = kDefaultBuffer);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // One physical line including its LF, or its first maxChars characters when longer.
    // Returns false at the end of the file.
    bool ReadPiece(std::string& piece, std::size_t maxChars);
    // The same as a view into the buffer that stays valid until the next read, so the passes
    // copy no line on the way.
    bool ReadPiece(std::string_view& piece, std::size_t maxChars);

    dev_t Device() const { return m_device; }
    ino_t Inode() const { return m_inode; }

private:
    // Reads more bytes behind those buffered, or marks the file ended when it has no more.
    void Fill();
    // Lists where the bytes read since the last scan hold line feeds, in one pass.
    void FindLineFeeds();
    // The offset of the first line feed among the buffered bytes; npos when none is there.
    std::size_t NextLineFeed();
    // Hands out the first count buffered bytes as the piece.
    std::string_view Take(std::size_t count);

    int m_fd;
    bool m_ownsFd;
    platform::ChunkedFileSource m_source;
    bool m_ended = false;
    // File positions of the line feeds scanned; the next line's is at m_nextFeed or later.
    std::vector<std::uint64_t> m_lineFeeds;
    std::size_t m_nextFeed = 0;
    std::uint64_t m_scanned = 0; // the file position up to which bytes were scanned
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

} // namespace tranzo
