#pragma once

#include <string>

namespace tranzo {

struct SimulationSetup;

// The most lines the command and waveform files of one run may hold together. IRSIM runs the
// command file a command a line, and the viewers keep every value of the waveform file in
// memory; the longest switch-level runs come to some millions of lines, while a billion is
// about 13 GB of text and hours of IRSIM stepping. A run past it comes from a mistake in the
// deck, most often a time without its unit ('.tran 1n 20' meant as 20n asks for 2e10 steps),
// and is refused before it fills the disk.
constexpr double kMaxOutputLines = 1e9;

// What the command and waveform files of a run would hold. The step lines grow with the end
// time over the step; the event rows, each a line per source in both files, with the end time
// over the stimulus periods and with the PWL points.
struct OutputSize {
    double timeSteps = 0; // the end time over the step
    long long events = 0; // events of the sequence, counted no further than the bound
    bool withinBound = true;
};

OutputSize MeasureOutputs(const SimulationSetup& setup);

// The console text that refuses a run past the bound, with the numbers and the ".tran" line.
std::string OversizeMessage(const SimulationSetup& setup, const OutputSize& size);

} // namespace tranzo
