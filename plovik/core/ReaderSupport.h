#pragma once
// Pieces the table readers share.

#include <string_view>
#include <vector>

namespace plovik {

// Words of a line separated by the given character; empty words are dropped when skipEmpty.
std::vector<std::string_view> SplitFields(std::string_view line, char separator, bool skipEmpty);

// Y values this close to 0 are stored as 0.
double FlushTiny(double y);

} // namespace plovik
