#pragma once

#include <string>
#include <string_view>

// Line ends of a text file an editor keeps: the mode is taken from the file when it is loaded
// and decides the line ends of every line when it is saved.
namespace platform {

enum LineEndMode { LineEndDos = 0, LineEndUnix = 1 };

// The mode of the first line that ends with LF: DOS when CR+LF, else UNIX; fallback when no
// line ends with LF.
int detectLineEndMode(std::string_view text, int fallback = LineEndDos);

// Every line end of text in the mode's form; the last line keeps having none when it had none.
std::string applyLineEndMode(std::string_view text, int mode);

} // namespace platform
