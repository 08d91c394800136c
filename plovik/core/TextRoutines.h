#pragma once
// Number and line routines shared by the readers. Numbers are decimal only, in the C locale:
// no "nan", "inf" or hexadecimal, whatever the process locale.

#include <string>
#include <string_view>

namespace plovik {

// The leading decimal floating-point text after blanks, as atof reads it; 0 when there is none.
double ParseLeadingDouble(std::string_view text);
// The same; end receives the position after the number text, 0 when there is none.
double ParseLeadingDouble(std::string_view text, std::size_t& end);
// The leading decimal integer after blanks, as atoi reads it; 0 when there is none.
int ParseLeadingInt(std::string_view text);
// An integer setting or parameter bounded to +-SettingLimit: sizes, fonts and positions are
// far smaller, and the drawing code negates and scales them without overflowing.
constexpr int SettingLimit = 1000000;
int ClampSetting(int value);

// TAB becomes a space; the line is cut at its first LF, then CR, then form feed; runs of
// spaces become one space. A leading space may remain.
void CleanLine(std::string& line);

// A number with a SPICE scale suffix: "2.5ns" 2.5e-9, "10MEG" 1e7, "1m" 1e-3, "1e3k" 1e6.
// Letters other than e are taken out wherever they stand and form the suffix; "meg" counts as
// one suffix word so that its e does not join the number. A text that is only a word inf or
// nan (blanks around it allowed) is that infinity or NaN.
double ParseScaledNumber(std::string_view text);

// kind 0 magnitude in dB, 1 phase in degrees, 2 real part, 3 imaginary part.
double ComplexPart(double re, double im, int kind);
// "re,im" split at its first comma; 0 without a comma. A part written inf or nan is that
// infinity or NaN.
double ParseComplexValue(std::string_view text, int kind);

} // namespace plovik
