#include "tranzo/OutputBound.h"

#include "tranzo/CmdFileWriter.h"
#include "tranzo/EventSequence.h"
#include "tranzo/IrsimNodeName.h"
#include "tranzo/NumberText.h"
#include "tranzo/SimulationSetup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace tranzo {

namespace {

// The header lines of both files, a source file name of some hundreds of characters included.
constexpr double kHeaderBytes = 1024;

double TextBytes(double value) {
    return static_cast<double>(ScientificText(value).size());
}

double Digits(long long value) {
    return static_cast<double>(std::to_string(value).size());
}

// Calls visit(node, longest level text) for every source, in the order of the files.
template <typename Visit> void ForEachSource(const SimulationSetup& setup, Visit visit) {
    // Ramps and interpolations lie between the levels that bound them, and no text of them is
    // longer than those levels' texts.
    for (const PulseSource& source : setup.pulseSources)
        visit(source.node, std::max(TextBytes(source.v1), TextBytes(source.v2)));
    for (const DcSource& source : setup.dcSources)
        visit(source.node, TextBytes(source.value));
    for (const PwlSource& source : setup.pwlSources) {
        double longest = TextBytes(0.0);
        for (const PwlPoint& point : source.points)
            longest = std::max(longest, TextBytes(point.value));
        visit(source.node, longest);
    }
}

// The lines written once: the watch lines and, per source, its watch line and its variable.
double NamedLineBytes(const SimulationSetup& setup) {
    double bytes = kHeaderBytes;
    for (const WatchNode& watch : setup.watchNodes)
        bytes += 3 + static_cast<double>(ToIrsimNodeName(watch.node).size());
    long long index = 0;
    ForEachSource(setup, [&](const std::string& node, double) {
        const double name = static_cast<double>(node.size());
        bytes += (3 + name) + (19 + Digits(++index) + name);
    });
    return bytes;
}

// What an event adds but for its row's number: a step line at most for the rest of a step, a
// level line per source in the command file, and the time and a value per source in the
// waveform file. No event is later than the end time, nor has a longer text.
double EventBytes(const SimulationSetup& setup, double stepLine) {
    double bytes = stepLine + 3 + std::max(TextBytes(0.0), TextBytes(setup.endTime));
    ForEachSource(setup, [&](const std::string& node, double level) {
        bytes += (3 + static_cast<double>(node.size())) + (2 + level);
    });
    return bytes;
}

// Each period of a repeating pulse begins with a corner, an event when it lies before the end:
// the pulse with the most periods bounds the events from below without a walk. Periods closer
// than a double separates would collapse into fewer events; the walk counts those.
double PeriodsBeforeEnd(const PulseSource& pulse, double end) {
    const double from = std::max(pulse.td, 0.0);
    if (!(pulse.per > 0) || pulse.per < end * 1e-12 || !(end > from))
        return 0.0;
    return std::floor((end - from) / pulse.per);
}

// "1.1 GB": three digits at most, in the unit that needs the fewest.
std::string ByteText(double bytes) {
    static const char* const kUnits[] = {"bytes", "kB", "MB", "GB", "TB", "PB", "EB"};
    std::size_t unit = 0;
    while (unit + 1 < std::size(kUnits) && bytes >= 999.5) {
        bytes /= 1000;
        ++unit;
    }
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, bytes, std::chars_format::general, 3);
    return std::string(text, result.ptr) + " " + kUnits[unit];
}

} // namespace

OutputSize MeasureOutputs(const SimulationSetup& setup) {
    OutputSize size;
    size.timeSteps = setup.endTime > 0 ? setup.endTime / setup.step : 0.0;
    const double stepLine = 3 + static_cast<double>(FixedText(Magnified(setup.step)).size());
    size.bytes = NamedLineBytes(setup) + size.timeSteps * stepLine;
    // Also refuses an end time of infinity, which no walk would ever reach.
    if (!(size.bytes <= kMaxOutputBytes)) {
        size.complete = false;
        size.withinBound = false;
        return size;
    }
    // Every row's number takes a digit at least.
    const double eventBytes = EventBytes(setup, stepLine);
    const auto maxEvents =
        static_cast<long long>((kMaxOutputBytes - size.bytes) / (eventBytes + 1));
    for (const PulseSource& pulse : setup.pulseSources) {
        const double periods = PeriodsBeforeEnd(pulse, setup.endTime);
        if (periods > static_cast<double>(maxEvents)) {
            size.events = static_cast<long long>(periods);
            size.bytes += periods * (eventBytes + 1);
            size.complete = false;
            size.withinBound = false;
            return size;
        }
    }
    // The walk over the events stops at the bound, so a refused run is told as fast.
    size.events = EventSequence::CountUpTo(setup, maxEvents);
    size.complete = size.events <= maxEvents;
    size.bytes += static_cast<double>(size.events) *
                  (eventBytes + (size.complete ? Digits(size.events - 1) : 1.0));
    size.withinBound = size.complete && size.bytes <= kMaxOutputBytes;
    return size;
}

std::string OversizeMessage(const SimulationSetup& setup, const OutputSize& size) {
    const std::string tran = setup.tranCard.empty() ? ".tran" : setup.tranCard;
    const std::string atLeast = size.complete ? "" : "at least ";
    std::string text = "fatal error: '" + tran + "' asks for " + ScientificText(size.timeSteps) +
                       " time steps (end[" + ScientificText(setup.endTime) + "] / step[" +
                       ScientificText(setup.step) + "])";
    if (size.events > 0) {
        text += " and " + std::to_string(setup.SourceCount()) + " source(s) give " + atLeast +
                std::to_string(size.events) + " events";
    }
    text += ": the command and waveform files would ";
    text += std::isfinite(size.bytes) ? "take " + atLeast + ByteText(size.bytes) + ", more than"
                                      : "grow without end, past";
    return text + " the " + ByteText(kMaxOutputBytes) +
           " any IRSIM run or waveform viewer can use. Nothing is written.\n";
}

} // namespace tranzo
