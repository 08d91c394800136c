/*
 * Splits text into fields and flushes values near zero, for the table readers.
 */
#include "plovik/core/ReaderSupport.h"

namespace plovik {

// "a,,b" with ',' gives "a", "", "b", or "a", "b" when skipEmpty is set. An empty line gives one
// empty field. The views point into line, so line must outlive them.
std::vector<std::string_view> SplitFields(std::string_view line, char separator, bool skipEmpty) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        const std::string_view field = line.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!(skipEmpty && field.empty()))
            fields.push_back(field);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return fields;
}

// The bounds are open, so exactly ±1e-30 is kept as it is.
double FlushTiny(double y) {
    return (y > -1e-30 && y < 1e-30) ? 0.0 : y;
}

} // namespace plovik
