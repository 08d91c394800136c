#pragma once
// Comma-separated tables: a line beginning with N or n names X and the curves, lines beginning
// with a digit or a point are data rows of the last header.

#include <cstddef>
#include <cstdint>

namespace plovik {

struct PlovikState;
class ReadProgress;
class TextFile;

// The longest line the reader takes, line end not counted.
inline constexpr std::size_t CsvMaxLineChars = 65534;

// Reads the opened file from its current position to its end into the data store. A line
// longer than CsvMaxLineChars ends the read; its number, counted from 1, is returned, else 0.
std::int64_t ReadCsv(PlovikState& state, TextFile& file, ReadProgress& progress);

} // namespace plovik
