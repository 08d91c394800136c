#pragma once

namespace tranzo {

class TextWriter;
struct SimulationSetup;

// How a level is written: as an IRSIM "h"/"l" line or as a RAW value.
enum class LevelMode { Logic = 0, Value = 1 };

// One line per source of the list, in list order. Callers keep the order PULSE, DC, PWL.
void PulseLevelAt(TextWriter& out, const SimulationSetup& setup, double t, LevelMode mode);
void DcLevel(TextWriter& out, const SimulationSetup& setup, LevelMode mode);
void PwlLevelAt(TextWriter& out, const SimulationSetup& setup, double t, LevelMode mode);
// All three in their order.
void WriteLevelsAt(TextWriter& out, const SimulationSetup& setup, double t, LevelMode mode);

} // namespace tranzo
