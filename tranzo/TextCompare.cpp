/*
 * Compares text while ignoring the case of ASCII letters, like strncasecmp but on string_views.
 * The first differing lowered byte decides, read as unsigned; when none differs, the lengths cut
 * at count decide.
 */
#include "tranzo/TextCompare.h"

#include <algorithm>

namespace tranzo {

int StrNCaseCmp(std::string_view a, std::string_view b, std::size_t count) {
    const std::size_t n = std::min({a.size(), b.size(), count});
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(ToLowerAscii(a[i]));
        const auto cb = static_cast<unsigned char>(ToLowerAscii(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // With equal prefixes, "ab" against "abc" gives 0 for count 2 and -1 for count 3.
    const std::size_t la = std::min(a.size(), count);
    const std::size_t lb = std::min(b.size(), count);
    if (la == lb)
        return 0;
    return la < lb ? -1 : 1;
}

int StrCaseCmp(std::string_view a, std::string_view b) {
    // A count of the longer length compares both texts whole.
    return StrNCaseCmp(a, b, std::max(a.size(), b.size()));
}

} // namespace tranzo
