#pragma once

#include <string_view>

namespace tranzo {

// Keyword and node-name compares of the translator: ASCII letters match in any case,
// independent of the process locale.
int StrCaseCmp(std::string_view a, std::string_view b);
int StrNCaseCmp(std::string_view a, std::string_view b, std::size_t count);

inline char ToLowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Inline: the translation pass compares every option word of every device line.
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i]))
            return false;
    }
    return true;
}

} // namespace tranzo
