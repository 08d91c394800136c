#pragma once

#include <string>

namespace tranzo {

struct SimulationSetup;

// The most bytes the command and waveform files of one run may hold together. A long
// switch-level run, ten million steps or a million stimulus events over some tens of sources,
// comes to about 100 MB; IRSIM works through such a command file a line at a time for many
// minutes, and the waveform viewers keep every value of the waveform file in memory. A run past
// 250 MB comes from a mistake in the deck, a zero step over a millisecond ('.tran 0 1m', 1.1 GB)
// or a stop time without its unit ('.tran 2n 1' meant as 1u, 6.5 GB), and is refused before it
// fills the disk.
constexpr double kMaxOutputBytes = 250e6;

// What the command and waveform files of a run would hold. The step lines grow with the end
// time over the step; the event rows, each a line per source in both files, with the end time
// over the stimulus periods and with the PWL points. The size is estimated from above: every
// value is counted at the length of its longest text.
struct OutputSize {
    double timeSteps = 0; // the end time over the step
    // Events of the sequence, counted no further than the bound; 0 when the steps alone pass it.
    long long events = 0;
    double bytes = 0;
    // False when the count stopped at the bound: events and bytes are then lower bounds.
    bool complete = true;
    bool withinBound = true;
};

OutputSize MeasureOutputs(const SimulationSetup& setup);

// The console text that refuses a run past the bound, with the numbers, the size and the ".tran"
// line.
std::string OversizeMessage(const SimulationSetup& setup, const OutputSize& size);

} // namespace tranzo
