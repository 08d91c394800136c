#include "graph/core/FileLineSource.h"

#include "platform/text/TextLineReader.h"

#include <cstring>
#include <filesystem>
#include <string_view>

namespace graph {

namespace {
constexpr std::size_t kBufferSize = 1 << 20;
} // namespace

bool FileLineSource::Open(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return false;
    m_file.reset(std::fopen(path.c_str(), "rb"));
    if (!m_file)
        return false;
    const auto size = std::filesystem::file_size(path, ec);
    m_size = ec ? 0 : std::size_t(size);
    m_buffer.resize(kBufferSize);
    Restart();
    return true;
}

void FileLineSource::Restart() const {
    m_begin = m_end = 0;
    m_nextLine = 0;
    m_atEnd = false;
    if (!m_file)
        return;
    std::rewind(m_file.get());
    if (Refill() &&
        std::string_view(m_buffer.data(), m_end).starts_with(platform::Utf8ByteOrderMark))
        m_begin = platform::Utf8ByteOrderMark.size();
}

bool FileLineSource::Refill() const {
    if (m_atEnd)
        return false;
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
    }
    const std::size_t got =
        std::fread(m_buffer.data() + m_end, 1, m_buffer.size() - m_end, m_file.get());
    m_end += got;
    if (got == 0) {
        m_atEnd = true;
        m_failed = m_failed || std::ferror(m_file.get());
    }
    return got > 0;
}

bool FileLineSource::ReadLine(std::string& line) const {
    line.clear();
    bool any = false;
    bool ended = false;
    for (;;) {
        const char* start = m_buffer.data() + m_begin;
        const void* lf = std::memchr(start, '\n', m_end - m_begin);
        if (lf) {
            const std::size_t length = static_cast<const char*>(lf) - start;
            line.append(start, length);
            m_begin += length + 1;
            ended = true;
            break;
        }
        line.append(start, m_end - m_begin);
        any = any || m_end > m_begin;
        m_begin = m_end = 0;
        if (!Refill()) {
            if (!any)
                return false;
            break;
        }
    }
    if (ended && !line.empty() && line.back() == '\r')
        line.pop_back();
    m_lastLineEnded = ended;
    return true;
}

bool FileLineSource::GetLine(std::size_t index, std::string& line) const {
    if (!m_file)
        return false;
    if (index < m_nextLine)
        Restart();
    while (m_nextLine < index) {
        if (!ReadLine(line))
            return false;
        ++m_nextLine;
    }
    if (!ReadLine(line))
        return false;
    ++m_nextLine;
    return true;
}

} // namespace graph
