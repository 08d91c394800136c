#pragma once

#include <string>

// "%f" and "%e" of the C locale, for console reports.
std::string FixedText(double value);
std::string ScientificText(double value);
