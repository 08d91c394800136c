#pragma once

#include "graph/core/TextLineSource.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace graph {

// The line and word stream every curve reader works on. Lines are normalised: TAB, CR and LF
// become blanks, runs of blanks shrink to one, leading blanks go, one blank ends the line, and
// lines left empty are skipped. The words of the current (pending) line are then taken one by one.
class TextWordReader {
public:
    explicit TextWordReader(const TextLineSource& source);

    // Back to line 0 with nothing pending; every detector and reader starts here.
    void Rewind();

    // The next line as it stands in the text; the pending text is left alone.
    bool GetTextLine(std::string& line);

    // Drops the pending text and makes the next non-empty normalised line pending.
    bool NextTextLine();

    // First word of the pending text; the rest stays pending.
    bool TakeWord(std::string& word);

    // TakeWord, fetching the next line first when nothing is pending.
    bool NextWord(std::string& word);

    // NextWord for long runs of values: the word is a view into the line where it lies, valid
    // until the next line is fetched, and a line fetched here is not normalised, so the
    // pending text may hold the line's own blanks between its words.
    bool NextWordInPlace(std::string_view& word);

    // The text of the next number, skipping the rest of a line that does not begin with one
    // and every further line that does not. Only the number is taken: a number that touches
    // it ("1.0e+00-2.0e+00") stays pending, a unit behind it is passed over.
    bool NextNumberText(std::string& text);

    void ClearPendingLine();

    // The word last taken ended the text with no blank or line end after it, so a writer that
    // is still at work, or was killed, may have cut it.
    bool LastWordCut() const { return m_pendingCut && m_rest.empty(); }

    std::string_view Pending() const { return m_rest; }
    // Size of the whole text in bytes.
    std::size_t TextBytes() const { return m_source.ByteSize(); }

    static std::string NormaliseLine(std::string_view raw);
    static void NormaliseInto(std::string_view raw, std::string& line);
    static bool StartsWithTwoNumbers(std::string_view text);

private:
    // Makes line, as the source gives it, the pending text, from its first word on; false
    // when it holds no word.
    bool SetPendingInPlace(std::string_view line);
    // Takes the first word of the pending text; false when none is left.
    bool TakePendingWord(std::string_view& word);
    // Lets the pending text outlive the source's next line.
    void KeepPendingText();

    const TextLineSource& m_source;
    std::size_t m_nextLine = 0;
    std::string m_raw;
    std::string m_pending;
    // The untaken rest of the pending line: a view into m_pending or, after NextWordInPlace,
    // into the source's line. Taken words are skipped, not erased, so a very long line costs no
    // quadratic time.
    std::string_view m_rest;
    bool m_inPlace = false;
    // The pending line ends the text, and its last word touches the end.
    bool m_pendingCut = false;
};

} // namespace graph
