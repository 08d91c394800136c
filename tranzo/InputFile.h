#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace tranzo {

// Buffered reading of a file as the translator's text stream: a CR right before a LF is
// dropped, so decks written with CR+LF line ends read like LF ones.
class InputFile {
public:
    static constexpr std::size_t kDefaultBuffer = 1 << 20;

    // Opens path for reading; a folder does not count as a readable file.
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
    // The same as a view that stays valid until the next read: a line that lies whole in the
    // buffer is handed out where it lies, so the passes copy no line on the way.
    bool ReadPiece(std::string_view& piece, std::size_t maxChars);

    dev_t Device() const { return m_device; }
    ino_t Inode() const { return m_inode; }

private:
    // Moves the bytes not yet taken to the front of the buffer and reads behind them.
    bool Fill();
    // Lists where the buffer holds line feeds, all in one scan after each fill.
    void FindLineFeeds();
    // The next line when it ends within the buffer and within maxChars; false otherwise,
    // having taken nothing.
    bool TakeBufferedLine(std::string_view& piece, std::size_t maxChars);

    int m_fd;
    bool m_ownsFd;
    std::size_t m_size;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_len = 0;   // bytes the scanner may see
    std::size_t m_total = 0; // m_len plus a CR held back until the byte after it is known
    bool m_eof = false;
    // Offsets of the line feeds among the m_len bytes; the next line's is at m_nextFeed or later.
    std::vector<std::size_t> m_lineFeeds;
    std::size_t m_nextFeed = 0;
    // A piece that did not lie whole in the buffer, gathered across fills.
    std::string m_spill;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

} // namespace tranzo
