#pragma once
// The words that C libraries print for values that are not finite, as simulators leave them
// in their output files for a value that diverged.

#include <optional>
#include <string_view>

namespace platform {

// "inf", "infinity" or "nan", in any case, with an optional sign; a NaN may carry a
// parenthesised tail ("nan(ind)", "-nan(0x7ff8)"). The whole word must be one of them, so
// "nand_out" or "info" are not; nothing for any other word.
std::optional<double> parseNonFiniteWord(std::string_view word);

} // namespace platform
