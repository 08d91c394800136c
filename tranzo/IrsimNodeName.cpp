/*
 * Turns a colon-separated node path into IRSIM's instance form: it cuts the name at each colon and
 * writes every piece but the last with an X in front and a slash after.
 */
#include "tranzo/IrsimNodeName.h"

#include <vector>

namespace tranzo {

std::string ToIrsimNodeName(std::string_view name) {
    std::vector<std::string_view> pieces;
    std::size_t pos = 0;
    while (pos <= name.size()) {
        std::size_t end = name.find(':', pos);
        if (end == std::string_view::npos)
            end = name.size();
        // Empty pieces from doubled, leading or trailing colons are skipped, so "a::b" gives
        // "Xa/b" and "a:" stays unchanged.
        if (end > pos)
            pieces.push_back(name.substr(pos, end - pos));
        pos = end + 1;
    }
    if (pieces.size() < 2)
        return std::string(name);
    std::string result;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        result += 'X';
        result += pieces[i];
        result += '/';
    }
    result += pieces.back();
    return result;
}

} // namespace tranzo
