#pragma once

#include <string>

namespace graph {

// Axis label and cursor readout text of the plot viewers: the value scaled to an SI prefix
// letter with three significant digits, e.g. 0.0015 -> " 1.50m", -12345 -> "-12.3K".
// Always formatted in the C locale.
std::string FormatSiValue(double value);

} // namespace graph
