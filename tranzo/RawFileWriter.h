#pragma once

namespace tranzo {

class TextWriter;
struct SimulationSetup;

// The stimulus waveforms as a Spice3 RAW file (ASCII): one row per stimulus event. points is
// the number of events (EventSequence::Count), counted once by the caller.
void WriteRawFile(TextWriter& out, const SimulationSetup& setup, long long points);

} // namespace tranzo
