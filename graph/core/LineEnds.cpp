/*
 * Detects and rewrites line ends: the first line feed decides between CRLF and LF, and a rewrite
 * gives every line end, whether a bare LF or CRLF, the chosen form.
 */
#include "LineEnds.h"

namespace graph {

// Only the first line end is looked at: "a\r\nb\n" counts as Dos. Text with no line feed keeps
// fallback.
int DetectLineEndMode(std::string_view text, int fallback) {
    const std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos)
        return fallback;
    return lf > 0 && text[lf - 1] == '\r' ? LineEndDos : LineEndUnix;
}

std::string ApplyLineEndMode(std::string_view text, int mode) {
    // Any mode other than LineEndUnix writes CRLF.
    const std::string_view lineEnd = mode == LineEndUnix ? "\n" : "\r\n";
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    std::size_t begin = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos;
         lf = text.find('\n', begin)) {
        std::size_t end = lf;
        if (end > begin && text[end - 1] == '\r')
            --end;
        out.append(text.substr(begin, end - begin));
        out.append(lineEnd);
        begin = lf + 1;
    }
    // The text after the last line feed is kept without a line end being added.
    out.append(text.substr(begin));
    return out;
}

} // namespace graph
