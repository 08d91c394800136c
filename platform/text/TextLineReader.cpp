/*
 * Splits in-memory text into line views one call at a time: the constructor trims an optional
 * byte-order mark, and each next call cuts one line off the front of the remaining view.
 */
#include "platform/text/TextLineReader.h"

namespace platform {

std::string_view withoutByteOrderMark(std::string_view text) {
    if (text.starts_with(Utf8ByteOrderMark))
        text.remove_prefix(Utf8ByteOrderMark.size());
    return text;
}

TextLineReader::TextLineReader(std::string_view text, ByteOrderMark mark,
                               FinalCarriageReturn finalCr)
    : m_rest(mark == ByteOrderMark::Skip ? withoutByteOrderMark(text) : text),
      m_dropFinalCr(finalCr == FinalCarriageReturn::Drop) {}

bool TextLineReader::next(std::string_view& line) {
    // An empty rest ends reading, so text that ends in LF yields no extra empty line after it.
    if (m_rest.empty())
        return false;
    const auto lf = m_rest.find('\n');
    // Recorded for lineEnded; for "a\r\nb" the first call gives "a" with it true, the second gives
    // "b" with it false.
    m_ended = lf != std::string_view::npos;
    if (!m_ended) {
        line = m_rest;
        m_rest = {};
        if (m_dropFinalCr && line.ends_with('\r'))
            line.remove_suffix(1);
        return true;
    }
    line = m_rest.substr(0, lf);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    m_rest.remove_prefix(lf + 1);
    return true;
}

} // namespace platform
