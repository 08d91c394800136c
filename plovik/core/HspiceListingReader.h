#pragma once
// The ".print" tables of an HSPICE listing: a line "x" opens a table, the line after the next
// names X and the curves, data rows follow until a line "y".

namespace plovik {

struct PlovikState;
class ReadProgress;
class TextFile;

// Reads the opened file from its current position to its end into the data store.
void ReadHspiceListing(PlovikState& state, TextFile& file, ReadProgress& progress);

} // namespace plovik
