#pragma once
// Numbers as the post-processor reads and writes them: always in the C locale, decimal only.

#include <QString>
#include <QStringView>

namespace netlist {

// "%g" of the value (six significant digits), independent of the process locale.
QString formatG(double value);

// The value of the longest decimal number at the start of the text after leading white space
// (optional sign, digits, fraction, exponent); 0 when there is none. No "inf", "nan" or hex.
// The number of characters read, white space included, goes to *consumed when given.
double readDecimalPrefix(QStringView text, qsizetype* consumed = nullptr);

} // namespace netlist
