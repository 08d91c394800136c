/*
 * Writes the level of each independent source in a SimulationSetup at time t, one line per source.
 * In Value mode a line is a tab and the level in "%e" form. In Logic mode it is "h " or "l " and
 * the node name, chosen by comparing the level with setup.threshold. WriteLevelsAt walks the
 * PULSE, DC and PWL lists in that order, each in its own list order.
 */
#include "tranzo/SourceLevels.h"

#include "tranzo/SimulationSetup.h"
#include "tranzo/TextWriter.h"

#include <string_view>

namespace tranzo {

namespace {
void WriteLevel(TextWriter& out, std::string_view node, double level, double threshold,
                LevelMode mode) {
    if (mode == LevelMode::Value) {
        out << '\t';
        out.Scientific(level) << '\n';
    } else {
        // A level exactly at the threshold counts as high: with threshold 2.5, a level of 2.5
        // writes "h node".
        out << (level >= threshold ? "h " : "l ") << node << '\n';
    }
}
} // namespace

void PulseLevelAt(TextWriter& out, const SimulationSetup& setup, double t, LevelMode mode) {
    for (const PulseSource& source : setup.pulseSources)
        WriteLevel(out, source.node, source.LevelAt(t), setup.threshold, mode);
}

// DC sources take no time, since their value is the same at every t.
void DcLevel(TextWriter& out, const SimulationSetup& setup, LevelMode mode) {
    for (const DcSource& source : setup.dcSources)
        WriteLevel(out, source.node, source.value, setup.threshold, mode);
}

void PwlLevelAt(TextWriter& out, const SimulationSetup& setup, double t, LevelMode mode) {
    for (const PwlSource& source : setup.pwlSources)
        WriteLevel(out, source.node, source.LevelAt(t), setup.threshold, mode);
}

void WriteLevelsAt(TextWriter& out, const SimulationSetup& setup, double t, LevelMode mode) {
    PulseLevelAt(out, setup, t, mode);
    DcLevel(out, setup, mode);
    PwlLevelAt(out, setup, t, mode);
}

} // namespace tranzo
