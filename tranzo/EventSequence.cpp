#include "tranzo/EventSequence.h"

#include "tranzo/SimulationSetup.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tranzo {

double NextPulseEdge(const SimulationSetup& setup, double t, double step) {
    double next = kNoEvent;
    for (const PulseSource& source : setup.pulseSources)
        next = std::min(next, source.NextEdge(t, step));
    return next;
}

double NextPwlBreakpoint(const SimulationSetup& setup, double t, double endTime) {
    double next = kNoEvent;
    for (const PwlSource& source : setup.pwlSources)
        next = std::min(next, source.NextBreakpoint(t, endTime));
    return next;
}

bool EventSequence::AtEnd() const {
    return !(m_current < m_setup.endTime);
}

bool EventSequence::Advance() {
    if (AtEnd())
        return false;
    const double t = m_current;
    double next = NextPwlBreakpoint(m_setup, t, m_setup.endTime);
    next = std::min(next, NextPulseEdge(m_setup, t, m_setup.step));
    // The walk ends at the end time: a corner or breakpoint beyond it (a far PWL point, a pulse
    // wider than the run) would otherwise step the simulator on past the run, and a corner
    // that does not move on from t would never end the walk.
    if (!(next > t) || next > m_setup.endTime)
        next = m_setup.endTime;
    m_current = next;
    return true;
}

long long EventSequence::Count(const SimulationSetup& setup) {
    return CountUpTo(setup, std::numeric_limits<long long>::max() - 1);
}

long long EventSequence::CountUpTo(const SimulationSetup& setup, long long limit) {
    EventSequence events(setup);
    long long count = 1;
    while (count <= limit && events.Advance())
        ++count;
    return count;
}

} // namespace tranzo
