#pragma once
// Numbers as the post-processor reads and writes them: always in the C locale, decimal only.

#include <QString>
#include <QStringView>

namespace netlist {

// "%g" of the value (six significant digits), independent of the process locale.
QString formatG(double value);

// The shortest text that reads back as the same double: values written into a netlist lose no
// digit, and 1000 stays 1000.
QString formatExact(double value);
void appendExact(QString& out, double value);

// How the simulator reads a number written in place of an expression it would have evaluated.
enum class ValueReader {
    // Element, model and analysis lines: ngspice puts an expression's value in as the text of
    // "%.15e" and reads that with its element reader, which is not correctly rounded: only the
    // same text gives the same double (1e-07 reads one unit in the last place away).
    Element,
    // .param, .subckt and X lines, and expressions ngspice evaluates itself: it keeps the double
    // and reads numbers correctly rounded, so the shortest exact text gives it.
    Parameter,
};

// The value as that reader needs it to read back the double ngspice would have computed.
void appendValue(QString& out, double value, ValueReader reader);

// The value of the longest decimal number at the start of the text after leading white space
// (optional sign, digits, fraction, exponent); 0 when there is none. No "inf", "nan" or hex.
// The number of characters read, white space included, goes to *consumed when given.
double readDecimalPrefix(QStringView text, qsizetype* consumed = nullptr);

// The number at the start of the text with its scale suffix applied, as exactly as a decimal
// exponent would: the lengths of the number and of the suffix go to the two counts.
double readScaledNumber(QStringView text, qsizetype* numberLength, qsizetype* suffixLength);

// Whether the whole text is a number that needs no evaluation: a decimal number (a leading
// point allowed) with an optional scale suffix and unit letters, as in 1.0v or 30fF, with a
// finite value, which goes to *value. Such a number is handed on as written: the simulator's
// own reading of 30f is not the double that 3e-14 reads as.
bool readPlainNumber(QStringView text, double* value);

// The number at the start of the text as the simulator reads one in a parameter expression: a
// decimal or hexadecimal number, then letters and "_" of which the first choose the scale (MEG,
// else T, G, K, M (so MIL too), U, N, P or F, in any case; any other letter scales by 1). The
// scale multiplies the value, as that reader does (SuffixScaling::Multiply, whose comment says
// what ngspice makes of 4.1n). Returns the characters read, or 0 where the simulator refuses
// the number (1k5, 0xg) or there is none.
qsizetype readParameterNumber(QStringView text, double* value);

// Whether the whole text is one number readParameterNumber reads, with a finite value; a sign
// may come before it.
bool readPlainParameterNumber(QStringView text, double* value);

} // namespace netlist
