#include "tranzo/InputFile.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tranzo {

std::unique_ptr<InputFile> InputFile::Open(const std::string& path, std::size_t bufferSize) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    auto file = std::make_unique<InputFile>(fd, true, bufferSize);
    file->m_device = st.st_dev;
    file->m_inode = st.st_ino;
    return file;
}

InputFile::InputFile(int fd, bool ownsFd, std::size_t bufferSize)
    : m_fd(fd), m_ownsFd(ownsFd), m_size(bufferSize < 2 ? 2 : bufferSize),
      m_buffer(new char[m_size]) {}

InputFile::~InputFile() {
    if (m_ownsFd)
        ::close(m_fd);
}

bool InputFile::Fill() {
    std::memmove(m_buffer.get(), m_buffer.get() + m_pos, m_total - m_pos);
    m_total -= m_pos;
    m_pos = 0;
    while (!m_eof && m_total < m_size) {
        const ssize_t n = ::read(m_fd, m_buffer.get() + m_total, m_size - m_total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A read error ends the text like the end of the file does.
            m_eof = true;
            break;
        }
        m_total += static_cast<std::size_t>(n);
        if (m_buffer[m_total - 1] != '\r')
            break;
    }
    m_len = m_total;
    if (!m_eof && m_len > 0 && m_buffer[m_len - 1] == '\r')
        --m_len;
    FindLineFeeds();
    return m_len > m_pos;
}

void InputFile::FindLineFeeds() {
    m_lineFeeds.clear();
    m_nextFeed = 0;
    const char* const bytes = m_buffer.get();
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi8('\n');
    for (; i + 16 <= m_len; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lineFeed)));
        for (; mask != 0; mask &= mask - 1)
            m_lineFeeds.push_back(i + std::countr_zero(mask));
    }
#endif
    for (; i < m_len; ++i) {
        if (bytes[i] == '\n')
            m_lineFeeds.push_back(i);
    }
}

bool InputFile::ReadPiece(std::string& piece, std::size_t maxChars) {
    piece.clear();
    while (piece.size() < maxChars) {
        if (m_pos == m_len && !Fill())
            return !piece.empty();
        const char* p = m_buffer.get() + m_pos;
        const std::size_t avail = m_len - m_pos;
        const std::size_t room = maxChars - piece.size();
        const std::size_t scan = std::min(avail, room + 1);
        if (const void* lf = std::memchr(p, '\n', scan)) {
            const std::size_t k = static_cast<const char*>(lf) - p;
            const std::size_t keep = (k > 0 && p[k - 1] == '\r') ? k - 1 : k;
            if (keep + 1 <= room) {
                piece.append(p, keep);
                piece.push_back('\n');
                m_pos += k + 1;
                return true;
            }
        }
        const std::size_t take = std::min(avail, room);
        piece.append(p, take);
        m_pos += take;
    }
    return true;
}

} // namespace tranzo

namespace tranzo {

bool InputFile::TakeBufferedLine(std::string_view& piece, std::size_t maxChars) {
    while (m_nextFeed < m_lineFeeds.size() && m_lineFeeds[m_nextFeed] < m_pos)
        ++m_nextFeed;
    if (m_nextFeed == m_lineFeeds.size() || m_lineFeeds[m_nextFeed] - m_pos > maxChars)
        return false;
    char* const p = m_buffer.get() + m_pos;
    const std::size_t k = m_lineFeeds[m_nextFeed] - m_pos;
    const std::size_t keep = (k > 0 && p[k - 1] == '\r') ? k - 1 : k;
    if (keep + 1 > maxChars)
        return false;
    // The CR of a CR+LF line end gives way to the LF, in the buffer itself.
    p[keep] = '\n';
    piece = std::string_view(p, keep + 1);
    m_pos += k + 1;
    return true;
}

bool InputFile::ReadPiece(std::string_view& piece, std::size_t maxChars) {
    if (TakeBufferedLine(piece, maxChars))
        return true;
    // A line running past the buffered bytes is read on into the buffer when it can fit there.
    if (!m_eof && m_len - m_pos <= maxChars && Fill() && TakeBufferedLine(piece, maxChars))
        return true;
    if (!ReadPiece(m_spill, maxChars))
        return false;
    piece = m_spill;
    return true;
}

} // namespace tranzo
