#pragma once

#include <string_view>

namespace tranzo {

// The value of a SPICE number word with its scale suffix applied ("10k", "1.5ns", "2meg").
// Only decimal numbers count: a word without a leading decimal number reads as 0.
double ParseSpiceNumber(std::string_view word);

} // namespace tranzo
