/*
 * Checks how raw netlist text becomes words and how text is read into lines. Normalisation turns
 * each run of separators into one blank and keeps quoted or braced expressions whole, and every
 * cutting entry point must agree on the same input. The reading tests drive InputFile and
 * NetlistLineReader over in-memory text. They check that CR+LF reads as LF, that blank lines are
 * dropped, that buffer size never changes the pieces, and that an overlong line is split with one
 * error. RawLines is the shared helper that drains a reader into its raw line texts.
 */
#include "tests/tranzo/TranzoTestSupport.h"
#include "tranzo/NetlistLine.h"
#include "tranzo/NetlistLineReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tranzo {

namespace {

using tranzo_test::TextInput;
using Words = std::vector<std::string>;

// Copies the views into owned strings so they compare and print as Words.
Words ToStrings(const std::vector<std::string_view>& views) {
    return Words(views.begin(), views.end());
}

TEST(TranzoLines, NormalisesSeparatorsAndCutsWords) {
    struct Case {
        std::string raw;
        std::string normalised;
        Words words;
    };
    // Separators are blank, tab, '=', brackets and newline. Runs collapse to one blank, leading
    // ones vanish and trailing ones leave one blank. Ground and supply names come back as "Gnd"
    // and "Vdd" in the words only, while the normalised text keeps their spelling. vdd2 and xvss
    // stay as written, so only whole names are renamed, and CR is not a separator.
    const std::vector<Case> cases = {
        {"R1 a (b) r=10k\n", "R1 a b r 10k ", {"R1", "a", "b", "r", "10k"}},
        {"  \tM1  d\tg s b nch l=1u",
         "M1 d g s b nch l 1u",
         {"M1", "d", "g", "s", "b", "nch", "l", "1u"}},
        {"V1 in 0 pwl(0 0 10n 1)\n",
         "V1 in 0 pwl 0 0 10n 1 ",
         {"V1", "in", "0", "pwl", "0", "0", "10n", "1"}},
        {"c1 GND Vss gnd VDD vdd2 xvss\n",
         "c1 GND Vss gnd VDD vdd2 xvss ",
         {"c1", "Gnd", "Gnd", "Gnd", "Vdd", "vdd2", "xvss"}},
        {"a\rb\r\n", "a\rb\r ", {"a\rb\r"}}, // carriage returns stay
        {" = ( ) \t\n", "", {}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        std::string normalised;
        std::vector<std::string_view> words;
        // Each case goes through every entry point: both NormaliseLine overloads, SplitWords on
        // already normalised text, and CutWords straight from the raw line, which reuses the
        // vector filled here.
        NormaliseLine(c.raw, normalised, &words);
        EXPECT_EQ(normalised, c.normalised) << c.raw;
        EXPECT_EQ(NormaliseLine(c.raw), c.normalised) << c.raw;
        EXPECT_EQ(ToStrings(words), c.words) << c.raw;
        EXPECT_EQ(ToStrings(SplitWords(c.normalised)), c.words) << c.raw;
        CutWords(c.raw, words);
        EXPECT_EQ(ToStrings(words), c.words) << c.raw;
        // A line counts as blank exactly when it yields no words, as the all-separator case shows,
        // and FirstWord is then empty.
        EXPECT_EQ(IsBlankLine(c.raw), c.words.empty()) << c.raw;
        EXPECT_EQ(std::string(FirstWord(c.raw)), c.words.empty() ? "" : c.words[0]) << c.raw;
    }
}

// Lines are normalised and cut a block at a time: separators must read the same at any offset,
// also across block edges and in the short tail.
TEST(TranzoLines, NormalisesLongLinesAtAnyOffset) {
    // For example, with "=" and offset 2 the raw line is "=Mhh=vss=" plus 38 't' plus "=x\r=",
    // which must normalise to "Mhh vss " plus 38 't' plus " x\r ".
    for (const std::string separators : {" ", "=", "  ", "(\t", " = ( ) \n"}) {
        for (std::size_t offset = 0; offset < 40; ++offset) {
            const std::string head(offset, 'h');
            const std::string tail(40 - offset, 't');
            const std::string raw = separators + "M" + head + separators + "vss" + separators +
                                    tail + separators + "x\r" + separators;
            const std::string expected = "M" + head + " vss " + tail + " x\r ";
            EXPECT_EQ(NormaliseLine(raw), expected) << raw;
            std::vector<std::string_view> words;
            CutWords(raw, words);
            EXPECT_EQ(ToStrings(words), (Words{"M" + head, "Gnd", tail, "x\r"})) << raw;
            // Going on from a word, the leading separators give one blank.
            std::string continued(raw.size(), '\0');
            // A buffer as long as raw is enough here because each separator run is at least one
            // character and shrinks to at most one blank. The returned count trims it to what was
            // written.
            continued.resize(NormaliseInto(raw, continued.data(), true));
            EXPECT_EQ(continued, " " + expected) << raw;
        }
    }
}

// A size written as 'W=(1+2)*0.3u' in quotes or braces used to lose its brackets and blanks
// on the way, and read as 0.
TEST(TranzoLines, KeepsConstantExpressionsWhole) {
    struct Case {
        std::string raw;
        std::string normalised;
        Words words;
    };
    // Braces nest and quotes may open mid-word. Inside them, blanks, tabs, '=' and brackets stay,
    // but separators at the very end of the line still collapse to one blank.
    const std::vector<Case> cases = {
        {"M1 d g s b nch w='2.1 * 1u' l={(1+2)*0.3u}\n",
         "M1 d g s b nch w '2.1 * 1u' l {(1+2)*0.3u} ",
         {"M1", "d", "g", "s", "b", "nch", "w", "'2.1 * 1u'", "l", "{(1+2)*0.3u}"}},
        // An expression without its closing mark ends with the line.
        {"R1 a b '1k (x)\n", "R1 a b '1k (x) ", {"R1", "a", "b", "'1k (x)"}},
        {"C1 a b {1p\t(2 =\t\n", "C1 a b {1p\t(2 = ", {"C1", "a", "b", "{1p\t(2 ="}},
        {"x {a {b c} d} e\n", "x {a {b c} d} e ", {"x", "{a {b c} d}", "e"}},
        {"x'a = b'y (z)", "x'a = b'y z ", {"x'a = b'y", "z"}},
    };
    for (const Case& c : cases) {
        // Behind words of every length, so that expressions start and end anywhere in a block.
        for (std::size_t offset = 0; offset < 20; ++offset) {
            // The blank after the head keeps it a separate word, so the expected words gain the
            // head in front.
            const std::string head = offset == 0 ? "" : std::string(offset, 'h') + " ";
            const std::string raw = head + c.raw;
            Words words = c.words;
            if (offset > 0)
                words.insert(words.begin(), std::string(offset, 'h'));
            std::string normalised;
            std::vector<std::string_view> cut;
            NormaliseLine(raw, normalised, &cut);
            EXPECT_EQ(normalised, head + c.normalised) << raw;
            EXPECT_EQ(ToStrings(cut), words) << raw;
            EXPECT_EQ(ToStrings(SplitWords(normalised)), words) << raw;
            CutWords(raw, cut);
            EXPECT_EQ(ToStrings(cut), words) << raw;
        }
    }
}

// Reads all of text through a NetlistLineReader, optionally handing back what it printed and how
// many errors it counted.
std::vector<std::string> RawLines(const std::string& text, std::string* console = nullptr,
                                  std::size_t* errors = nullptr) {
    TextInput input(text);
    std::ostringstream messages;
    NetlistLineReader reader(input.File(), messages);
    std::vector<std::string> lines;
    // ReadNetlistLine returns null at end of input.
    while (const NetlistLine* line = reader.ReadNetlistLine())
        lines.emplace_back(line->raw);
    if (console)
        *console = messages.str();
    if (errors)
        *errors = reader.ErrorCount();
    return lines;
}

TEST(TranzoLines, ReadsCrLfLikeLfAndSkipsEmptyLines) {
    // Blank lines, including ones of only spaces, are skipped, and each CR+LF becomes a lone LF.
    EXPECT_EQ(RawLines("a 1\r\n\r\n  \r\nb 2\r\n"), (std::vector<std::string>{"a 1\n", "b 2\n"}));
    // A CR not followed by LF stays in the text, so "a\r\r\n" keeps one CR and "b\rc\r" ends
    // without any LF.
    EXPECT_EQ(RawLines("a\r\r\nb\rc\r"), (std::vector<std::string>{"a\r\n", "b\rc\r"}));
    EXPECT_EQ(RawLines("last line without end"),
              (std::vector<std::string>{"last line without end"}));
}

// CR+LF pairs split across buffer refills must still read as one line end.
TEST(TranzoLines, SmallBuffersReadTheSamePieces) {
    const std::string text = "ab\r\ncd\r\r\ne\rf\r\n\r\n\rg\r";
    // With room enough, each piece ends after its LF. The lone "\n" shows that ReadPiece, unlike
    // the line reader, keeps empty lines.
    const std::vector<std::string> expected = {"ab\n", "cd\r\n", "e\rf\n", "\n", "\rg\r"};
    // Buffers of 2 or 3 bytes force refills between a CR and its LF.
    for (const std::size_t size : {2, 3, 4, 5, 7, 64}) {
        for (const std::size_t maxChars : {3, 100}) {
            TextInput input(text);
            InputFile file(input.Fd(), false, size);
            std::vector<std::string> pieces;
            std::string piece;
            while (file.ReadPiece(piece, maxChars))
                pieces.push_back(piece);
            // Pieces handed out where they lie in the buffer are the same pieces.
            TextInput again(text);
            InputFile inPlace(again.Fd(), false, size);
            std::vector<std::string> views;
            std::string_view view;
            while (inPlace.ReadPiece(view, maxChars))
                views.emplace_back(view);
            EXPECT_EQ(views, pieces) << size << " " << maxChars;
            std::string joined;
            for (const std::string& p : pieces) {
                EXPECT_LE(p.size(), maxChars);
                joined += p;
            }
            // Joined, the pieces equal the text with each CR+LF turned into LF, so cutting at 3
            // characters loses nothing.
            EXPECT_EQ(joined, "ab\ncd\r\ne\rf\n\n\rg\r") << size << " " << maxChars;
            if (maxChars == 100) {
                EXPECT_EQ(pieces, expected) << size;
            }
        }
    }
}

TEST(TranzoLines, CutsOverlongLinesIntoPiecesWithAMessage) {
    const std::size_t max = NetlistLineReader::kMaxPiece;
    std::string console;
    std::size_t errors = 0;

    // One character short of the limit: read whole, no message.
    const std::string fits = std::string(max - 2, 'a') + "\r\n";
    auto lines = RawLines(fits, &console, &errors);
    ASSERT_EQ(lines.size(), 1u);
    // The CR+LF becomes one LF, so the raw line holds max - 1 characters.
    EXPECT_EQ(lines[0].size(), max - 1);
    EXPECT_EQ(console, "");
    EXPECT_EQ(errors, 0u);

    // Longer than the limit: the rest arrives as the next line.
    const std::string longLine = "V1 " + std::string(max + 9, 'x') + "\r\nR1 a b 1\n";
    lines = RawLines(longLine, &console, &errors);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), max);
    EXPECT_EQ(lines[1], std::string(12, 'x') + "\n");
    EXPECT_EQ(lines[2], "R1 a b 1\n");
    // The message quotes the first 60 characters of the line, "V1 " and 57 'x', followed by dots.
    EXPECT_EQ(console, "ERROR : Single Line is too long.. Maybe Verilog PWL Voltage Source? \n"
                       "Please include AFTER merivan.\n -> V1 " +
                           std::string(57, 'x') + ".....\n\n");
    EXPECT_EQ(errors, 1u);
}

} // namespace

} // namespace tranzo
