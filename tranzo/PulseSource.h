#pragma once

#include <string>

namespace tranzo {

// A PULSE stimulus: V1 until TD, a ramp of TR to V2, PW at V2, a ramp of TF back to V1,
// repeated every PER counted from TD. A period of 0 or below makes it a single pulse.
class PulseSource {
public:
    std::string node;
    double v1 = 0, v2 = 0, td = 0, tr = 0, tf = 0, pw = 0, per = 0;

    double LevelAt(double t) const;
    // The first corner of the waveform after t; step is added to a corner not yet after t.
    // Returns kNoEvent when the waveform has no corner after t.
    double NextEdge(double t, double step) const;

    static constexpr double kNoEvent = 1e300;

private:
    bool Repeats() const { return per > 0; }
    double PeriodStart(long long k) const { return td + static_cast<double>(k) * per; }
    // Whole periods before t. Periods start exactly at the times the corner search reports, so
    // levels and events agree at every corner: with atBoundary a period starting at t counts.
    long long PeriodsBefore(double t, bool atBoundary) const;
};

} // namespace tranzo
