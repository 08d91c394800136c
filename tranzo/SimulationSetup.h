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
    // The shortest step an "s" line shows ("s 0.000001"); a shorter one would not move the
    // simulator's time on, and the walk would write lines without end.
    static constexpr double kMinStep = 1e-17;

    double threshold = 0.5; // volts: a level at or above it is high
    double step = kDefaultStep;
    double endTime = 0;
    std::deque<WatchNode> watchNodes;
    std::deque<PulseSource> pulseSources;
    std::deque<DcSource> dcSources;
    std::deque<PwlSource> pwlSources;

    std::size_t SourceCount() const {
        return pulseSources.size() + dcSources.size() + pwlSources.size();
    }
};

} // namespace tranzo
