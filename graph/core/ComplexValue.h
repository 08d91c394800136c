#pragma once

#include <string_view>

namespace graph {

// What a curve of a complex variable shows.
enum ComplexPart { ComplexDecibel = 0, ComplexPhase = 1, ComplexReal = 2, ComplexImaginary = 3 };

// Magnitude in dB (0 for 0,0), phase in degrees, real or imaginary part; 0 for any other mode.
double ComplexToValue(double re, double im, int mode);

// "re,im" as the RAW files write a complex value; a text without a comma gives 0. A part
// written inf or nan is that infinity or NaN.
double ParseComplexValue(std::string_view text, int mode);

} // namespace graph
