#include "tranzo/OutputBound.h"

#include "tranzo/EventSequence.h"
#include "tranzo/NumberText.h"
#include "tranzo/SimulationSetup.h"

#include <algorithm>
#include <cmath>

namespace tranzo {

namespace {

// At each event the command file gets a step line and a level line per source, and the
// waveform file a row of the time and a value per source.
double LinesPerEvent(const SimulationSetup& setup) {
    return 2.0 + 2.0 * static_cast<double>(setup.SourceCount());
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

} // namespace

OutputSize MeasureOutputs(const SimulationSetup& setup) {
    OutputSize size;
    size.timeSteps = setup.endTime > 0 ? setup.endTime / setup.step : 0.0;
    // Also refuses an end time of infinity, which no walk would ever reach.
    if (!(size.timeSteps <= kMaxOutputLines)) {
        size.withinBound = false;
        return size;
    }
    const auto maxEvents =
        static_cast<long long>((kMaxOutputLines - size.timeSteps) / LinesPerEvent(setup));
    for (const PulseSource& pulse : setup.pulseSources) {
        if (PeriodsBeforeEnd(pulse, setup.endTime) > static_cast<double>(maxEvents)) {
            size.events = maxEvents + 1;
            size.withinBound = false;
            return size;
        }
    }
    // The walk over the events stops at the bound, so a refused run is told as fast.
    size.events = EventSequence::CountUpTo(setup, maxEvents);
    size.withinBound = size.events <= maxEvents;
    return size;
}

std::string OversizeMessage(const SimulationSetup& setup, const OutputSize& size) {
    const std::string tran = setup.tranCard.empty() ? ".tran" : setup.tranCard;
    std::string text = "fatal error: '" + tran + "' asks for " + ScientificText(size.timeSteps) +
                       " time steps (end[" + ScientificText(setup.endTime) + "] / step[" +
                       ScientificText(setup.step) + "])";
    if (size.timeSteps <= kMaxOutputLines) {
        text += " and " + std::to_string(setup.SourceCount()) + " source(s) give more than " +
                std::to_string(size.events - 1) + " events";
    }
    return text + ": the command and waveform files would pass " + ScientificText(kMaxOutputLines) +
           " lines, more than any IRSIM run can use. Nothing is written.\n";
}

} // namespace tranzo
