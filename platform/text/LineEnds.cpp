/*
 * Finds a text's line-end form from its first line end, and rewrites a text so that every ended
 * line ends in the form a mode names.
 */
#include "platform/text/LineEnds.h"

#include "platform/text/TextLineReader.h"

namespace platform {

int detectLineEndMode(std::string_view text, int fallback) {
    const std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos)
        return fallback;
    // Only the first LF decides: "a\r\nb\nc" is Dos.
    return lf > 0 && text[lf - 1] == '\r' ? LineEndDos : LineEndUnix;
}

std::string applyLineEndMode(std::string_view text, int mode) {
    // Any mode other than LineEndUnix writes CR LF.
    const std::string_view lineEnd = mode == LineEndUnix ? "\n" : "\r\n";
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    platform::TextLineReader lines(text, platform::TextLineReader::ByteOrderMark::Keep);
    for (std::string_view line; lines.next(line);) {
        out.append(line);
        if (lines.lineEnded())
            out.append(lineEnd);
    }
    return out;
}

} // namespace platform
