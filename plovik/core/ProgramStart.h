#pragma once
// What the main window's creation does to the program state: start ranges and page, the
// settings file (a section of another version deleted first), the data memory, and the
// templates of new texts and line drawings.

namespace plovik {

struct PlovikState;

// False when the data memory cannot be had; the program then ends.
bool StartProgramState(PlovikState& state);

} // namespace plovik
