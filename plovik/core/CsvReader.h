#pragma once
// Comma-separated tables: a line beginning with N or n names X and the curves, lines beginning
// with a digit or a point are data rows of the last header.

namespace plovik {

struct PlovikState;
class ReadProgress;
class TextFile;

// Reads the opened file from its current position to its end into the data store. A line too
// long for the line buffer ends the read and marks it truncated.
void ReadCsv(PlovikState& state, TextFile& file, ReadProgress& progress);

} // namespace plovik
