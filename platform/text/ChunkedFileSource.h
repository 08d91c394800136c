#pragma once
// A file read a chunk at a time, so that a file of any size costs only its buffer. Readers
// take lines from it through ChunkedLineReader, or cut pieces of their own from the bytes it
// holds; either way the refilling and moving of the buffer is done here once.

#include "platform/text/TextLineReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The file opened for reading its bytes; empty when it cannot be opened or is a folder (a
// folder opens as a stream on Linux and reads as empty, which no reader should take for a file).
FileHandle openFileForReading(const std::string& path);

// Why reading stopped before the end of the input.
enum class ReadFault {
    None,
    Error, // the system refused a read
    NoEnd, // a device or a pipe went on past its bound
};

class ChunkedFileSource {
public:
    static constexpr std::size_t DefaultChunkBytes = std::size_t(1) << 20;
    // The most a device or a pipe is read: /dev/zero, or a pipe whose writer never stops, would
    // otherwise fill the memory or keep the reader busy for ever. A file on disk is never
    // bounded (its size is its bound), so no real file meets this; a stream that carries more
    // than a gigabyte of text is refused with a message and can be saved as a file and opened.
    static constexpr std::uint64_t StreamByteLimit = std::uint64_t(1) << 30;
    static constexpr std::uint64_t Unbounded = UINT64_MAX;
    // The bound in force for devices and pipes: StreamByteLimit, unless a test lowered it to
    // meet it in a moment.
    static std::uint64_t streamByteLimit();
    static void setStreamByteLimit(std::uint64_t limit);
    // Reads at most size bytes into buffer: the count read, 0 at the end, negative on an error.
    using ReadBytes = std::function<std::ptrdiff_t(char* buffer, std::size_t size)>;

    explicit ChunkedFileSource(std::size_t chunkBytes = DefaultChunkBytes);
    // Line readers hold on to their source, so it stays where it was made.
    ChunkedFileSource(const ChunkedFileSource&) = delete;
    ChunkedFileSource& operator=(const ChunkedFileSource&) = delete;

    // False when the file cannot be opened or is a folder. Anything but a plain file (a device,
    // a pipe) is read up to streamByteLimit().
    bool open(const std::string& path);
    // Reads from a stream its owner keeps open (a Qt device, say) instead of a file, up to
    // limit bytes.
    void attach(ReadBytes read, std::uint64_t limit = Unbounded);
    // Back to the first byte; only a file opened by path can go back.
    bool rewind();
    // Lets go of the file or stream and of the buffer.
    void close();

    bool isOpen() const { return bool(m_read); }
    // The size of the opened file when it was opened; 0 for a stream.
    std::uint64_t fileSize() const { return m_fileSize; }

    // The bytes read and not yet taken; valid until the next fill, take or rewind.
    std::string_view buffered() const { return {m_buffer.get() + m_begin, m_end - m_begin}; }
    // The same bytes for a reader that rewrites them before it takes them.
    char* bufferedData() { return m_buffer.get() + m_begin; }
    // Reads until at least wanted bytes are buffered or the file has no more; the buffer grows
    // when wanted exceeds it. Whether wanted bytes are buffered.
    bool fill(std::size_t wanted);
    // Reads a bounded input (a device, a pipe) at once, to its end or its bound; a file on disk
    // is left to be read a chunk at a time. Whether it ended within the bound shows before any
    // of it is taken.
    void readBoundedInputWhole();
    // Passes over count buffered bytes.
    void take(std::size_t count) {
        m_begin += count;
        m_position += count;
    }

    // Bytes taken since the first one.
    std::uint64_t position() const { return m_position; }
    // Every byte of the file has been read and taken.
    bool atEnd() const { return m_exhausted && m_begin == m_end; }
    // A read failed, or the input went on past its bound; the bytes before were delivered,
    // the rest are missing.
    bool failed() const { return m_fault != ReadFault::None; }
    ReadFault fault() const { return m_fault; }
    // How many bytes are read at most before the input counts as endless.
    std::uint64_t byteLimit() const { return m_limit; }

private:
    void reset();
    // Room for one chunk, taken as soon as a file or stream is given rather than at the first
    // read: a file opened only to test it then sizes the C library's allocator for the readers
    // after it, which reuse heap blocks instead of mapping and faulting in fresh pages each.
    void reserveChunk();
    void grow(std::size_t capacity);
    // Bytes the bound still lets in: one past it, which tells an input of exactly the bound
    // from a longer one.
    std::uint64_t bytesAllowed() const;

    std::size_t m_chunkBytes;
    FileHandle m_file;
    ReadBytes m_read;
    std::uint64_t m_fileSize = 0;
    std::uint64_t m_limit = Unbounded;
    // Left uninitialised: a small file touches only the pages its bytes are read into.
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity = 0;
    std::size_t m_begin = 0; // unread bytes are m_buffer[m_begin, m_end)
    std::size_t m_end = 0;
    std::uint64_t m_position = 0;
    bool m_exhausted = false;
    ReadFault m_fault = ReadFault::None;
};

// The lines of a chunked file as TextLineReader splits them, each a view that stays valid
// until the next line is asked for, numbered for the readers' messages. The buffer holds only
// whole lines for the splitter, so a CR LF pair, a byte-order mark or a multi-byte character
// never falls apart at the edge of a chunk, and a line longer than a chunk grows the buffer.
// After a failed read no more lines are handed out, not even the broken one. A device or a pipe
// is read whole before its first line: one that never ends then gives no line at all, so no
// reader spends its time on a gigabyte of lines only to be told they are incomplete.
class ChunkedLineReader {
public:
    explicit ChunkedLineReader(
        ChunkedFileSource& source,
        TextLineReader::ByteOrderMark mark = TextLineReader::ByteOrderMark::Skip,
        TextLineReader::FinalCarriageReturn finalCr = TextLineReader::FinalCarriageReturn::Keep);

    bool next(std::string_view& line);
    // Whether the line handed out last ended with a line end (false only for a last line).
    bool lineEnded() const { return m_lines.lineEnded(); }
    // The number of the line handed out last, from 1; 0 before the first.
    std::size_t lineNumber() const { return m_lineNumber; }
    // Starts over at the first line of the file; false when the source cannot go back.
    bool rewind();

private:
    // Hands the next run of whole lines to the splitter; false when none is left.
    bool loadLines();

    ChunkedFileSource& m_source;
    TextLineReader::ByteOrderMark m_mark;
    TextLineReader::FinalCarriageReturn m_finalCr;
    TextLineReader m_lines{{}};
    std::size_t m_loaded = 0; // buffered bytes the splitter works on, taken once it is done
    bool m_atStart = true;
    std::size_t m_lineNumber = 0;
};

} // namespace platform
