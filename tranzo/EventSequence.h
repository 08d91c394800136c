#pragma once

#include "tranzo/PulseSource.h"

namespace tranzo {

struct SimulationSetup;

constexpr double kNoEvent = PulseSource::kNoEvent;

// Earliest pulse corner after t over all PULSE sources; kNoEvent without one.
double NextPulseEdge(const SimulationSetup& setup, double t, double step);
// Earliest next breakpoint over all PWL sources; kNoEvent without PWL sources.
double NextPwlBreakpoint(const SimulationSetup& setup, double t, double endTime);

// The stimulus event times: 0, then every next pulse corner or PWL breakpoint before the end
// time, and last the end time itself.
class EventSequence {
public:
    explicit EventSequence(const SimulationSetup& setup) : m_setup(setup) {}

    double Current() const { return m_current; }
    bool AtEnd() const;
    // Moves to the next event; false (and no move) once the current one ends the sequence.
    bool Advance();
    // Number of events, event 0 included.
    static long long Count(const SimulationSetup& setup);
    // The same, but the count stops at limit + 1 when there are more.
    static long long CountUpTo(const SimulationSetup& setup, long long limit);

private:
    const SimulationSetup& m_setup;
    double m_current = 0;
};

} // namespace tranzo
