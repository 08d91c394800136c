/*
 * Reads a file through a chunked byte source and cuts the buffered bytes into pieces that end at a
 * line feed or at a length limit. A CR before the LF is overwritten with the LF inside the buffer.
 * Open opens the path and records its device and inode. The constructor attaches a read function
 * for the descriptor. ReadPiece looks up the next line feed in a list of absolute file positions,
 * cuts a piece, or else calls Fill for more bytes. Fill then scans only the new bytes. Because the
 * positions are absolute, they stay valid when taken bytes leave the buffer.
 */
#include "tranzo/InputFile.h"

#include <bit>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tranzo {

namespace {

// Reads of a descriptor as the file source takes them; a read error ends the text like the
// end of the file does.
platform::ChunkedFileSource::ReadBytes DescriptorBytes(int fd) {
    // Retries reads interrupted by a signal; any other error returns -1.
    return [fd](char* buffer, std::size_t size) -> std::ptrdiff_t {
        ssize_t n;
        do {
            n = ::read(fd, buffer, size);
        } while (n < 0 && errno == EINTR);
        return n;
    };
}

} // namespace

std::unique_ptr<InputFile> InputFile::Open(const std::string& path, std::size_t bufferSize) {
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor from being inherited by programs that are started later.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        // If fstat fails, st stays zeroed, so S_ISDIR is false and fstat's errno is the one kept.
        const int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        errno = error; // for the caller's message
        return nullptr;
    }
    auto file = std::make_unique<InputFile>(fd, true, bufferSize);
    file->m_device = st.st_dev;
    file->m_inode = st.st_ino;
    return file;
}

InputFile::InputFile(int fd, bool ownsFd, std::size_t bufferSize)
    : m_fd(fd), m_ownsFd(ownsFd), m_source(bufferSize) {
    m_source.attach(DescriptorBytes(fd));
}

InputFile::~InputFile() {
    if (m_ownsFd)
        ::close(m_fd);
}

void InputFile::Fill() {
    // Passes one more than the number of bytes already buffered; a false result marks the end of
    // the file.
    m_ended = !m_source.fill(m_source.buffered().size() + 1);
    FindLineFeeds();
}

void InputFile::FindLineFeeds() {
    const std::uint64_t start = m_source.position();
    // Line feeds before the buffer's start belong to bytes already taken and are dropped.
    while (m_nextFeed < m_lineFeeds.size() && m_lineFeeds[m_nextFeed] < start)
        ++m_nextFeed;
    m_lineFeeds.erase(m_lineFeeds.begin(), m_lineFeeds.begin() + std::ptrdiff_t(m_nextFeed));
    m_nextFeed = 0;
    const std::string_view bytes = m_source.buffered();
    // Scanning resumes at the first unscanned byte, as an offset into the buffer.
    std::size_t i = std::size_t(m_scanned - start);
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi8('\n');
    for (; i + 16 <= bytes.size(); i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
        // Each set bit marks a LF among 16 bytes; for mask 0b10000010, LFs sit at i + 1 and i + 7.
        // mask &= mask - 1 clears the lowest bit.
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lineFeed)));
        for (; mask != 0; mask &= mask - 1)
            m_lineFeeds.push_back(start + i + std::countr_zero(mask));
    }
#endif
    // Scans the tail of fewer than 16 bytes, or every byte when SSE2 is not available.
    for (; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            m_lineFeeds.push_back(start + i);
    }
    m_scanned = start + bytes.size();
}

std::size_t InputFile::NextLineFeed() {
    const std::uint64_t position = m_source.position();
    while (m_nextFeed < m_lineFeeds.size() && m_lineFeeds[m_nextFeed] < position)
        ++m_nextFeed;
    return m_nextFeed < m_lineFeeds.size() ? std::size_t(m_lineFeeds[m_nextFeed] - position)
                                           : std::string_view::npos;
}

std::string_view InputFile::Take(std::size_t count) {
    const std::string_view piece = m_source.buffered().substr(0, count);
    m_source.take(count);
    return piece;
}

bool InputFile::ReadPiece(std::string_view& piece, std::size_t maxChars) {
    for (;;) {
        const std::string_view bytes = m_source.buffered();
        const std::size_t lf = NextLineFeed();
        if (lf != std::string_view::npos && lf <= maxChars) {
            const std::size_t keep = lf > 0 && bytes[lf - 1] == '\r' ? lf - 1 : lf;
            // With maxChars 80, a LF at 80 after a CR fits as an 80-byte piece. Without the CR,
            // keep is 80 and the line is cut by Take instead, leaving the LF for the next piece.
            if (keep < maxChars) {
                // The CR of a CR+LF line end gives way to the LF, in the buffer itself.
                m_source.bufferedData()[keep] = '\n';
                piece = bytes.substr(0, keep + 1);
                // Takes the CR too, so the buffer moves past the whole line end.
                m_source.take(lf + 1);
                return true;
            }
        }
        // A CR last in the buffer may be the first half of a line end: it waits for the byte
        // after it before it is cut into a piece.
        const std::size_t ready = bytes.size() - (!m_ended && bytes.ends_with('\r') ? 1 : 0);
        if (lf != std::string_view::npos || ready >= maxChars) {
            // Take caps count at the number of bytes buffered.
            piece = Take(maxChars);
            return true;
        }
        if (m_ended) {
            // Nothing left after the end means there are no more pieces; a last line without a LF
            // still comes out whole.
            if (bytes.empty())
                return false;
            piece = Take(bytes.size());
            return true;
        }
        Fill();
    }
}

bool InputFile::ReadPiece(std::string& piece, std::size_t maxChars) {
    std::string_view view;
    const bool read = ReadPiece(view, maxChars);
    // The view points into the buffer and may be invalidated by the next read, so it is copied
    // now.
    piece.assign(view);
    return read;
}

} // namespace tranzo
