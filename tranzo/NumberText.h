#pragma once

#include <string>

namespace tranzo {

// "%f" and "%e" of the C locale, for console reports.
std::string FixedText(double value);
std::string ScientificText(double value);

} // namespace tranzo
