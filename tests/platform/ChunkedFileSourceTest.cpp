#include "platform/text/ChunkedFileSource.h"

#include "platform/core/DeviceBytes.h"
#include "platform/text/FileBytes.h"

#include "tests/support/StreamByteLimit.h"
#include "tests/support/TestFiles.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

using platform::ChunkedFileSource;
using platform::ChunkedLineReader;
using platform::TextLineReader;

namespace {

// Hands text out in reads of at most step bytes, then fails when failAtEnd is set.
ChunkedFileSource::ReadBytes memoryStream(std::string text, std::size_t step,
                                          bool failAtEnd = false) {
    return [text = std::move(text), step, failAtEnd,
            at = std::size_t(0)](char* buffer, std::size_t size) mutable -> std::ptrdiff_t {
        const std::size_t count = std::min({size, step, text.size() - at});
        if (count == 0 && failAtEnd)
            return -1;
        std::memcpy(buffer, text.data() + at, count);
        at += count;
        return std::ptrdiff_t(count);
    };
}

// Every line as "<number>[line]", followed by "|" when a line end closed it.
std::string Lines(ChunkedLineReader& reader) {
    std::string out;
    for (std::string_view line; reader.next(line);) {
        out += std::to_string(reader.lineNumber()) + "[" + std::string(line) + "]";
        if (reader.lineEnded())
            out += "|";
    }
    return out;
}

TEST(PlatformChunkedLineReader, LinesWhereverTheChunksEnd) {
    const std::string longLine(40, 'x');
    const struct {
        std::string text;
        std::string lines;
    } cases[] = {
        {"", ""},
        {"a\r\nb\r\n", "1[a]|2[b]|"},
        {"\xEF\xBB\xBF"
         "a\nb",
         "1[a]|2[b]"},
        {"\xEF\xBB\xBF", ""},
        {"a\n\xEF\xBB\xBF\n", "1[a]|2[\xEF\xBB\xBF]|"},
        {"日本\r\n語", "1[日本]|2[語]"},
        {longLine + "\r\n" + longLine, "1[" + longLine + "]|2[" + longLine + "]"},
        {"a\nb", "1[a]|2[b]"},
        {"\n\n", "1[]|2[]|"},
        {"a\rb\n", "1[a\rb]|"},
        {"a\r\r\n\r", "1[a\r]|2[\r]"},
    };
    // Chunks of one byte up put a chunk end at every place of every case; reads shorter than a
    // chunk stand for a pipe.
    for (const auto& c : cases) {
        for (std::size_t chunk = 1; chunk <= 8; ++chunk) {
            for (const std::size_t step : {std::size_t(1), std::size_t(1) << 20}) {
                ChunkedFileSource source(chunk);
                source.attach(memoryStream(c.text, step));
                ChunkedLineReader reader(source);
                EXPECT_EQ(Lines(reader), c.lines)
                    << c.text << " chunk " << chunk << " step " << step;
                EXPECT_TRUE(source.atEnd());
                EXPECT_FALSE(source.failed());
                EXPECT_EQ(source.position(), c.text.size());
            }
        }
    }
}

TEST(PlatformChunkedLineReader, ReadersChooseMarkAndFinalCarriageReturn) {
    const struct {
        std::string text;
        TextLineReader::ByteOrderMark mark;
        TextLineReader::FinalCarriageReturn finalCr;
        std::string lines;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "a\r",
         TextLineReader::ByteOrderMark::Keep, TextLineReader::FinalCarriageReturn::Keep,
         "1[\xEF\xBB\xBF"
         "a\r]"},
        {"a\nb\r", TextLineReader::ByteOrderMark::Skip, TextLineReader::FinalCarriageReturn::Drop,
         "1[a]|2[b]"},
        // Only the CR at the very end of the file is the final one.
        {"a\r\nb\r\n", TextLineReader::ByteOrderMark::Skip,
         TextLineReader::FinalCarriageReturn::Drop, "1[a]|2[b]|"},
    };
    for (const auto& c : cases) {
        for (std::size_t chunk = 1; chunk <= 4; ++chunk) {
            ChunkedFileSource source(chunk);
            source.attach(memoryStream(c.text, 1 << 20));
            ChunkedLineReader reader(source, c.mark, c.finalCr);
            EXPECT_EQ(Lines(reader), c.lines) << c.text << " chunk " << chunk;
        }
    }
}

TEST(PlatformChunkedLineReader, FailedReadEndsTheLinesBeforeTheBrokenOne) {
    ChunkedFileSource source(4);
    source.attach(memoryStream("one\ntwo\nthr", 3, true));
    ChunkedLineReader reader(source);
    EXPECT_EQ(Lines(reader), "1[one]|2[two]|");
    EXPECT_TRUE(source.failed());
}

TEST(PlatformChunkedLineReader, FileStartsOverWithItsNumbersAndMark) {
    ScratchDir dir;
    const std::string path = dir.write("lines.txt", "\xEF\xBB\xBFone\r\ntwo\nthree").toStdString();
    ChunkedFileSource source(5);
    ASSERT_TRUE(source.open(path));
    EXPECT_EQ(source.fileSize(), 17u);
    ChunkedLineReader reader(source);
    std::string_view line;
    ASSERT_TRUE(reader.next(line) && reader.next(line));
    EXPECT_EQ(line, "two");
    ASSERT_TRUE(reader.rewind());
    EXPECT_EQ(Lines(reader), "1[one]|2[two]|3[three]");
    EXPECT_FALSE(source.failed());

    // A stream cannot go back.
    ChunkedFileSource stream;
    stream.attach(memoryStream("x", 1));
    ChunkedLineReader streamLines(stream);
    EXPECT_FALSE(streamLines.rewind());
}

TEST(PlatformChunkedFileSource, OpensFilesOnly) {
    ScratchDir dir;
    ChunkedFileSource source;
    EXPECT_FALSE(source.open(dir.path().toStdString()));
    EXPECT_FALSE(source.open(dir.path("missing.txt").toStdString()));
    EXPECT_FALSE(source.isOpen());
    EXPECT_FALSE(source.fill(1));
    EXPECT_TRUE(source.open(dir.write("empty.txt", "").toStdString()));
    EXPECT_FALSE(source.fill(1));
    EXPECT_TRUE(source.atEnd());
}

TEST(PlatformChunkedFileSource, FillKeepsTheUntakenBytesAndGrowsForMore) {
    ChunkedFileSource source(4);
    source.attach(memoryStream("abcdefghijklmnop", 3));
    ASSERT_TRUE(source.fill(2));
    EXPECT_EQ(source.buffered().substr(0, 2), "ab");
    source.take(1);
    // More than a chunk holds, asked for after a take, arrives whole and in order.
    ASSERT_TRUE(source.fill(10));
    EXPECT_EQ(source.buffered().substr(0, 10), "bcdefghijk");
    EXPECT_EQ(source.position(), 1u);
    source.bufferedData()[0] = 'B';
    EXPECT_EQ(source.buffered().front(), 'B');
    source.take(source.buffered().size());
    EXPECT_FALSE(source.fill(100));
    EXPECT_EQ(source.buffered(), "mnop");
    source.take(source.buffered().size());
    EXPECT_TRUE(source.atEnd());
    EXPECT_EQ(source.position(), 16u);
}

// An input that never ends used to grow the buffer of a line reader until the program died
// of std::bad_alloc, or kept a reader of fixed pieces busy for ever.
TEST(PlatformChunkedFileSource, StreamsAreReadUpToTheirBound) {
    const struct {
        std::string text;
        std::uint64_t limit;
        std::string lines;
        platform::ReadFault fault;
    } cases[] = {
        {"ab\ncd\n", 6, "1[ab]|2[cd]|", platform::ReadFault::None},
        // A stream is read whole before its first line: past its bound it gives none (the
        // lines before the bound went out, and an import or the post-processor worked through
        // a gigabyte of /dev/urandom's lines before it learnt they were incomplete).
        {"ab\ncd\n", 5, "", platform::ReadFault::NoEnd},
        {std::string(20, '\n'), 10, "", platform::ReadFault::NoEnd},
        {std::string(100, 'x'), 50, "", platform::ReadFault::NoEnd},
        {"ab\ncd\n", ChunkedFileSource::Unbounded, "1[ab]|2[cd]|", platform::ReadFault::None},
    };
    for (const auto& c : cases) {
        for (std::size_t chunk = 1; chunk <= 8; ++chunk) {
            ChunkedFileSource source(chunk);
            source.attach(memoryStream(c.text, 3), c.limit);
            ChunkedLineReader reader(source);
            EXPECT_EQ(Lines(reader), c.lines) << c.text << " limit " << c.limit;
            EXPECT_EQ(source.fault(), c.fault) << c.text << " limit " << c.limit;
            EXPECT_LE(source.position(), c.limit);
        }
    }
}

TEST(PlatformChunkedFileSource, DevicesAreBoundedAndFilesAreNot) {
    ScratchDir dir;
    ChunkedFileSource file;
    ASSERT_TRUE(file.open(dir.write("a.txt", "a\n").toStdString()));
    EXPECT_EQ(file.byteLimit(), ChunkedFileSource::Unbounded);

    ChunkedFileSource device;
    ASSERT_TRUE(device.open("/dev/zero"));
    EXPECT_EQ(device.byteLimit(), ChunkedFileSource::StreamByteLimit);

    // The whole-file reader and the Qt device lines stop at the bound and say why.
    const ScopedStreamByteLimit soon;
    std::string bytes = "kept";
    platform::ReadFault fault = platform::ReadFault::None;
    EXPECT_FALSE(platform::readFileBytes("/dev/zero", bytes, &fault));
    EXPECT_EQ(fault, platform::ReadFault::NoEnd);
    EXPECT_EQ(bytes, "kept");

    QFile zero(QStringLiteral("/dev/zero"));
    ASSERT_TRUE(zero.open(QIODevice::ReadOnly));
    platform::DeviceLines lines(zero);
    std::string_view line;
    EXPECT_FALSE(lines.next(line));
    EXPECT_EQ(lines.fault(), platform::ReadFault::NoEnd);
}

} // namespace
