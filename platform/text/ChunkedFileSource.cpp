#include "platform/text/ChunkedFileSource.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace platform {

FileHandle openFileForReading(const std::string& path) {
    FileHandle file(std::fopen(path.c_str(), "rb"));
    struct stat status {};
    if (file && (fstat(fileno(file.get()), &status) != 0 || S_ISDIR(status.st_mode)))
        file.reset();
    return file;
}

namespace {

std::uint64_t g_streamByteLimit = ChunkedFileSource::StreamByteLimit;

} // namespace

std::uint64_t ChunkedFileSource::streamByteLimit() {
    return g_streamByteLimit;
}

void ChunkedFileSource::setStreamByteLimit(std::uint64_t limit) {
    g_streamByteLimit = limit;
}

ChunkedFileSource::ChunkedFileSource(std::size_t chunkBytes)
    : m_chunkBytes(std::max<std::size_t>(chunkBytes, 1)) {}

bool ChunkedFileSource::open(const std::string& path) {
    FileHandle file = openFileForReading(path);
    if (!file)
        return false;
    struct stat status {};
    const bool plainFile = fstat(fileno(file.get()), &status) == 0 && S_ISREG(status.st_mode);
    m_fileSize = plainFile ? std::uint64_t(status.st_size) : 0;
    m_limit = plainFile ? Unbounded : streamByteLimit();
    m_file = std::move(file);
    m_read = [file = m_file.get()](char* buffer, std::size_t size) -> std::ptrdiff_t {
        const std::size_t got = std::fread(buffer, 1, size, file);
        return got == 0 && std::ferror(file) ? -1 : std::ptrdiff_t(got);
    };
    m_fault = ReadFault::None;
    reset();
    reserveChunk();
    return true;
}

void ChunkedFileSource::attach(ReadBytes read, std::uint64_t limit) {
    m_file.reset();
    m_fileSize = 0;
    m_limit = limit;
    m_read = std::move(read);
    m_fault = ReadFault::None;
    reset();
    reserveChunk();
}

bool ChunkedFileSource::rewind() {
    if (!m_file)
        return false;
    std::rewind(m_file.get());
    reset();
    return true;
}

void ChunkedFileSource::close() {
    m_file.reset();
    m_read = nullptr;
    m_fileSize = 0;
    m_buffer.reset();
    m_capacity = 0;
    reset();
}

void ChunkedFileSource::reset() {
    m_begin = m_end = 0;
    m_position = 0;
    m_exhausted = false;
}

bool ChunkedFileSource::fill(std::size_t wanted) {
    while (m_end - m_begin < wanted && !m_exhausted && m_read) {
        if (m_begin > 0) {
            std::memmove(m_buffer.get(), m_buffer.get() + m_begin, m_end - m_begin);
            m_end -= m_begin;
            m_begin = 0;
        }
        const std::uint64_t allowed = bytesAllowed();
        if (m_capacity < wanted + m_chunkBytes / 2) {
            // Doubling keeps a line many chunks long from being copied once per chunk; a
            // bounded input never needs room past its bound.
            std::uint64_t capacity = std::max(wanted + m_chunkBytes, 2 * m_capacity);
            if (allowed != Unbounded)
                capacity = std::min(capacity, m_end + allowed);
            if (capacity > m_capacity)
                grow(std::size_t(capacity));
        }
        const auto room = std::size_t(std::min<std::uint64_t>(m_capacity - m_end, allowed));
        const std::ptrdiff_t got = m_read(m_buffer.get() + m_end, room);
        if (got > 0) {
            m_end += std::size_t(got);
            if (std::uint64_t(got) == allowed) {
                // The byte past the bound only told that there was more: it is not handed out.
                --m_end;
                m_exhausted = true;
                m_fault = ReadFault::NoEnd;
            }
        } else {
            m_exhausted = true;
            if (got < 0 && m_fault == ReadFault::None)
                m_fault = ReadFault::Error;
        }
    }
    return m_end - m_begin >= wanted;
}

void ChunkedFileSource::readBoundedInputWhole() {
    if (m_limit == Unbounded)
        return;
    // The buffer doubles as it fills, so each byte is read once and moved a few times at most.
    while (fill(m_end - m_begin + 1)) {
    }
}

std::uint64_t ChunkedFileSource::bytesAllowed() const {
    if (m_limit == Unbounded)
        return Unbounded;
    const std::uint64_t read = m_position + (m_end - m_begin);
    return m_limit + 1 - std::min(read, m_limit + 1);
}

void ChunkedFileSource::reserveChunk() {
    if (m_capacity < m_chunkBytes)
        grow(m_chunkBytes);
}

void ChunkedFileSource::grow(std::size_t capacity) {
    auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
    if (m_end > 0)
        std::memcpy(bigger.get(), m_buffer.get(), m_end);
    m_buffer = std::move(bigger);
    m_capacity = capacity;
}

ChunkedLineReader::ChunkedLineReader(ChunkedFileSource& source, TextLineReader::ByteOrderMark mark,
                                     TextLineReader::FinalCarriageReturn finalCr)
    : m_source(source), m_mark(mark), m_finalCr(finalCr) {}

bool ChunkedLineReader::next(std::string_view& line) {
    while (!m_lines.next(line))
        if (!loadLines())
            return false;
    ++m_lineNumber;
    return true;
}

bool ChunkedLineReader::rewind() {
    if (!m_source.rewind())
        return false;
    m_lines = TextLineReader({});
    m_loaded = 0;
    m_atStart = true;
    m_lineNumber = 0;
    return true;
}

bool ChunkedLineReader::loadLines() {
    if (m_atStart) {
        m_source.readBoundedInputWhole();
        // A read error still hands out the lines before it, as from a file on disk.
        if (m_source.fault() == ReadFault::NoEnd)
            return false;
    }
    m_source.take(m_loaded);
    m_loaded = 0;
    std::size_t lastLineEnd = m_source.buffered().rfind('\n');
    // Each fill is searched only where it added bytes: a line that grows the buffer to many
    // times a chunk is not searched again and again.
    for (std::size_t searched = m_source.buffered().size();
         lastLineEnd == std::string_view::npos && m_source.fill(searched + 1);
         searched = m_source.buffered().size()) {
        lastLineEnd = m_source.buffered().substr(searched).rfind('\n');
        if (lastLineEnd != std::string_view::npos)
            lastLineEnd += searched;
    }
    // A fill may have moved the bytes, so the view is taken after the last one.
    std::string_view text = m_source.buffered();
    const bool wholeLines = lastLineEnd != std::string_view::npos;
    if (wholeLines)
        text = text.substr(0, lastLineEnd + 1);
    else if (text.empty() || m_source.failed())
        return false;
    // Only the true end of the file has a last line without a line end.
    m_lines = TextLineReader(text, m_atStart ? m_mark : TextLineReader::ByteOrderMark::Keep,
                             wholeLines ? TextLineReader::FinalCarriageReturn::Keep : m_finalCr);
    m_atStart = false;
    m_loaded = text.size();
    return true;
}

} // namespace platform
