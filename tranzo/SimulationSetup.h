#pragma once

#include "tranzo/PulseSource.h"
#include "tranzo/PwlSource.h"

#include <deque>
#include <string>

namespace tranzo {

struct DcSource {
    std::string node;
    double value = 0;
};

struct WatchNode {
    std::string node;
};

// What the input passes gather for the command and waveform files. Each list takes a new
// record at its head, so it holds its records in the reverse of netlist order.
struct SimulationSetup {
    static constexpr double kDefaultStep = 1e-11;
    // The shortest step IRSIM can take: it keeps time in picoseconds, and the command file's
    // time is magnified 100 times. A shorter step would not move the simulator's time on, and
    // the walk would write more lines than the run could ever use.
    static constexpr double kMinStep = 1e-14;

    double threshold = 0.5; // volts: a level at or above it is high
    // MOS lengths and widths of the deck are multiplied by it (".option scale", as layout
    // extractors write it: "w=100 l=15" with "scale=0.01u").
    double scale = 1.0;
    double step = kDefaultStep;
    double endTime = 0;
    std::string tranCard; // the ".tran" line that set them, for messages
    // The ".tran" line names a stop time that is no finite number ("inf", "nan"): the run is
    // refused.
    bool endTimeNotFinite = false;
    std::deque<WatchNode> watchNodes;
    std::deque<PulseSource> pulseSources;
    std::deque<DcSource> dcSources;
    std::deque<PwlSource> pwlSources;

    std::size_t SourceCount() const {
        return pulseSources.size() + dcSources.size() + pwlSources.size();
    }
};

} // namespace tranzo
