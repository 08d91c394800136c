#pragma once

#include <QString>

namespace model {

// Scale letters turned into exponents, each rule once at its first occurrence, in the order
// u U n N p P m M ("M" is milli): "2u" becomes "2E-6".
QString SuffixToExponent(const QString& text);

// The number at the start of text as the C library's string-to-double reads it (leading white
// space skipped, decimal only, reading stops at the first character that does not belong to
// the number); 0 when there is none.
double LeadingNumber(const QString& text);

// The value of a SPICE number text with a scale letter, in the C locale.
double SpiceValue(const QString& text);

// A length or area in metres as SPICE text: "%.3e" above 0.01, micrometres "%.2fU" above
// 5e-7, else picometres "%.2fP", with trailing fraction zeros and a bare point removed.
QString FormatSpiceValue(double v);

} // namespace model
