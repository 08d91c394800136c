#pragma once
// Axis labels and read-outs: a value divided by a power of 1000 and followed by its prefix
// letter (T G M K, none, m u n p f a). Always written with a decimal point, whatever the
// locale.

#include <string>

namespace plovik {

// Mode 1: "%g" of the scaled value and the letter (scale labels). Mode 2: three significant
// digits in a field of four or five characters and the letter (read-outs).
std::string FormatSiValue(int mode, double value);

} // namespace plovik
