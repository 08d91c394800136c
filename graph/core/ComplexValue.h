#pragma once

#include <string_view>

namespace graph {

// What a curve of a complex variable shows.
enum ComplexPart { ComplexDecibel = 0, ComplexPhase = 1, ComplexReal = 2, ComplexImaginary = 3 };

// Magnitude in dB (0 for 0,0), phase in degrees, real or imaginary part; 0 for any other mode.
double ComplexToValue(double re, double im, int mode);

// A number of a RAW value: the leading decimal number, or the infinity or NaN of the words inf
// and nan that C libraries print for a value that diverged; 0 for any other text.
double ReadRawNumber(std::string_view text);

// "re,im" as the RAW files write a complex value; a text without a comma gives 0.
double ParseComplexValue(std::string_view text, int mode);

} // namespace graph
