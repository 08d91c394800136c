#pragma once

namespace tranzo {

class TextWriter;
struct SimulationSetup;

// The stimulus waveforms as a Spice3 RAW file (ASCII): one row per stimulus event.
void WriteRawFile(TextWriter& out, const SimulationSetup& setup);

} // namespace tranzo
