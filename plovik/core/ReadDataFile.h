#pragma once
// The read procedure every way of loading waveforms runs: the file named by DataFileName is
// read in DataMode by the reader of that format as a new read, an append read or a reload
// (ReadMode), the new items get their statistics and defaults, and the caller learns what to
// show next.

#include <string>

namespace plovik {

struct PlovikState;
class ReadProgress;

enum class ReadOutcome {
    OpenFailed,  // the file could not be opened; nothing changed
    NoData,      // the reader added nothing; the caller offers the file dialog again
    Redraw,      // unchanged data or a reload: redraw the window
    DataDisplay, // new curves: the data display flow follows
};

// Runs the procedure from the point after the file dialog. Messages go through
// platform::messageBox.
ReadOutcome ReadDataFile(PlovikState& state, ReadProgress& progress);

// The format a named file selects: ".lis" 0, ".raw" 1, ".csv" 2 by its last four characters
// in any letter case, when the name is longer than four; otherwise current.
int DataModeForName(const std::string& name, int current);

// The command-line or dropped name with every double quote removed.
std::string RemoveQuotes(const std::string& name);

// The caption of the main window: "Plovik - " and the data name.
std::string WindowCaption(const std::string& dataName);

} // namespace plovik
