#include "tranzo/CmdFileWriter.h"

#include "tranzo/EventSequence.h"
#include "tranzo/IrsimNodeName.h"
#include "tranzo/SimTranslator.h"
#include "tranzo/SimulationSetup.h"
#include "tranzo/SourceLevels.h"
#include "tranzo/TextWriter.h"

#include <string>

namespace tranzo {

namespace {

constexpr std::string_view kRule = "****************************************************";
constexpr std::string_view kReleaseDate = "Jul  1 2016";

void WriteHeader(TextWriter& out, std::string_view infile) {
    std::string version = "|**    by tranzo (Version ";
    version += std::string(12 - kReleaseDate.size(), ' ');
    version += kReleaseDate;
    version += ')';
    version.resize(51, ' ');
    version += "**";
    std::string source(infile);
    if (source.size() < 30)
        source.resize(30, ' ');

    out << '|' << kRule << '\n'
        << "|**      Verilog 01 file -> IRSIM cmd file         **\n"
        << version << '\n'
        << '|' << kRule << '\n'
        << "|* Source File =  " << source << '\n'
        << "|* Time Magnification = x";
    out.Fixed(SimTranslator::kMagnification) << " (Time Step Values are Multiplied.)\n";
}

void WriteWatchLines(TextWriter& out, const SimulationSetup& setup) {
    for (const WatchNode& watch : setup.watchNodes)
        out << "w " << ToIrsimNodeName(watch.node) << '\n';
    for (const PulseSource& source : setup.pulseSources)
        out << "w " << source.node << '\n';
    for (const DcSource& source : setup.dcSources)
        out << "w " << source.node << '\n';
    for (const PwlSource& source : setup.pwlSources)
        out << "w " << source.node << '\n';
}

// Whether a step shows as more than 0 in the six decimals of a step line.
bool ShowsInStepLine(double seconds) {
    return Magnified(seconds) >= 1e-6;
}

void WriteStepLine(TextWriter& out, double seconds) {
    out << "s ";
    out.Fixed(Magnified(seconds)) << '\n';
}

} // namespace

double Magnified(double seconds) {
    return seconds * 1e9 * SimTranslator::kMagnification;
}

double WriteSteps(TextWriter& out, double from, double to, double step) {
    double reached = from;
    // A step that does not show would be written as 0 again and again.
    while (ShowsInStepLine(step) && reached + step < to) {
        const double next = reached + step;
        // A step too small to move the time on would never end the loop.
        if (!(next > reached))
            break;
        WriteStepLine(out, step);
        reached = next;
    }
    if (!ShowsInStepLine(to - reached))
        return reached;
    WriteStepLine(out, to - reached);
    return to;
}

void WriteCmdFile(TextWriter& out, const SimulationSetup& setup, std::string_view infile) {
    WriteHeader(out, infile);
    WriteWatchLines(out, setup);
    EventSequence events(setup);
    double previous = 0;
    do {
        // Events closer than a step line can show share one step.
        previous = WriteSteps(out, previous, events.Current(), setup.step);
        WriteLevelsAt(out, setup, events.Current(), LevelMode::Logic);
    } while (events.Advance());
}

} // namespace tranzo
