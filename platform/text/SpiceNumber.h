#pragma once
// SPICE numbers: a decimal number and the scale suffix right behind it, as in 4.7k, 10MEG or
// 1.5ns. The suffixes are ngspice's: f p n u m k meg g t and mil, in any case.

#include "platform/text/CNumber.h"

#include <cstddef>
#include <string_view>

namespace platform {

struct ScaleSuffix {
    std::string_view name; // in lower case
    double factor;
    int powerOfTen; // the factor's; 0 for mil, whose factor is none
};

// ngspice reads "mil" as a thousandth of an inch on element lines; its parameter reader takes
// only the "m" of it, milli.
enum class MilSuffix { Inch, Milli };

// How the suffix applies to the number. ngspice has two readers, which give 4.1n two doubles
// (as ngspice -b prints them with numdgt=17):
// - its parameter expressions ({...}, '...', .param values) multiply: 4.1n is 4.1 * 1e-9,
//   4.09999999999999949e-09, one unit in the last place below 4.1e-9 there, which is the
//   nearest double, 4.10000000000000032e-09;
// - its element and model lines take the digits as a whole number times a power of ten, the
//   suffix's and any "e" exponent joined: 4.1n and 4.1e-9 are both 41 * 1e-10, which is the
//   nearest double for 4.1n but not for 1.1n (1.10000000000000013e-09, the nearest being
//   1.09999999999999992e-09).
// Multiply is the first reader exactly; neither scaling is the second for every number.
// Every other comment on how ngspice reads a suffix points here.
enum class SuffixScaling {
    // The number times the factor.
    Multiply,
    // The factor's power of ten joins the number's exponent: 4.1n is the double nearest 4.1e-9.
    // Mil, which is no power of ten, still multiplies.
    Exponent,
};

// The suffix at the start of text, nullptr when none: "meg" and "mil" (read as mil says) come
// before the single letters, so neither is milli.
const ScaleSuffix* findScaleSuffix(std::string_view text, MilSuffix mil);

// The decimal number at the start of text as scanDecimal reads it (an optional sign, no white
// space), and the suffix right behind it with its factor applied. Letters after the suffix are
// the caller's ("10kohm" leaves "ohm", "1sec" leaves "sec" behind a number without suffix).
struct SpiceNumberScan {
    std::size_t numberLength = 0; // 0 when text does not begin with a number
    std::size_t suffixLength = 0; // 0 without a suffix
    double value = 0.0;
};
SpiceNumberScan scanSpiceNumber(std::string_view text, MilSuffix mil, SuffixScaling scaling);

} // namespace platform
