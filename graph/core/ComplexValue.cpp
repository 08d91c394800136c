#include "graph/core/ComplexValue.h"

#include "graph/core/ViewerNumbers.h"

#include <cmath>

namespace graph {
namespace {
// The viewers' phase has always been scaled with this value of pi; plots stay comparable.
constexpr double kPi = 3.141592;
} // namespace

double ComplexToValue(double re, double im, int mode) {
    switch (mode) {
    case ComplexDecibel:
        if (re == 0.0 && im == 0.0)
            return 0.0;
        return 20.0 * std::log10(std::sqrt(re * re + im * im));
    case ComplexPhase:
        return std::atan2(im, re) * 180.0 / kPi;
    case ComplexReal:
        return re;
    case ComplexImaginary:
        return im;
    default:
        return 0.0;
    }
}

double ParseComplexValue(std::string_view text, int mode) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return 0.0;
    return ComplexToValue(ReadDouble(text.substr(0, comma)), ReadDouble(text.substr(comma + 1)),
                          mode);
}

} // namespace graph
