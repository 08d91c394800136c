/*
 * Writes the stimulus waveforms as a Spice3 ASCII RAW file: a fixed header, then time as variable
 * 0 and one voltage variable per source, then one row per event of the EventSequence, giving the
 * time and each source's level. The variables are numbered from 1 over the pulse, DC and PWL
 * sources, each list in its stored order.
 */
#include "tranzo/RawFileWriter.h"

#include "tranzo/EventSequence.h"
#include "tranzo/SimulationSetup.h"
#include "tranzo/SourceLevels.h"
#include "tranzo/TextWriter.h"

#include <string_view>

namespace tranzo {

namespace {
void WriteVariable(TextWriter& out, long long& index, std::string_view node) {
    out << "        ";
    out.Integer(++index) << '\t' << node << "\tvoltage\n";
}
} // namespace

void WriteRawFile(TextWriter& out, const SimulationSetup& setup, long long points) {
    out << "Title: *******\n"
        << "Date: XXX XXX xx xx:xx:xx  199x\n"
        << "Plotname: Transient Analysis\n"
        << "Flags: real\n"
        << "No. Variables: ";
    // The count includes time, so two sources give 3.
    out.Integer(static_cast<long long>(setup.SourceCount()) + 1) << "\nNo. Points: ";
    out.Integer(points) << '\n';
    out << "Command: version 3f5\n"
        << "Variables:\n"
        << "        0\ttime\ttime\n";
    long long index = 0;
    for (const PulseSource& source : setup.pulseSources)
        WriteVariable(out, index, source.node);
    for (const DcSource& source : setup.dcSources)
        WriteVariable(out, index, source.node);
    for (const PwlSource& source : setup.pwlSources)
        WriteVariable(out, index, source.node);
    out << "Values:\n";

    EventSequence events(setup);
    long long row = 0;
    // A do-while writes the first event's row even when Advance reports no further event, so the
    // file always holds at least one row.
    do {
        out.Integer(row++) << "\t\t";
        out.Scientific(events.Current()) << '\n';
        WriteLevelsAt(out, setup, events.Current(), LevelMode::Value);
    } while (events.Advance());
}

} // namespace tranzo
