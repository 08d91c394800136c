#include "tests/tranzo/TranzoTestSupport.h"
#include "tranzo/CmdFileWriter.h"
#include "tranzo/EventSequence.h"
#include "tranzo/IrsimNodeName.h"
#include "tranzo/OutputBound.h"
#include "tranzo/RawFileWriter.h"
#include "tranzo/SimulationSetup.h"
#include "tranzo/SourceLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tranzo {

namespace {

using tranzo_test::Written;

PulseSource Pulse(double v1, double v2, double td, double tr, double tf, double pw, double per) {
    PulseSource p;
    p.node = "p";
    p.v1 = v1;
    p.v2 = v2;
    p.td = td;
    p.tr = tr;
    p.tf = tf;
    p.pw = pw;
    p.per = per;
    return p;
}

PwlSource Pwl(std::vector<PwlPoint> points) {
    PwlSource s;
    s.node = "w";
    s.points = std::move(points);
    return s;
}

std::vector<double> Events(const SimulationSetup& setup) {
    std::vector<double> times;
    EventSequence events(setup);
    do
        times.push_back(events.Current());
    while (events.Advance() && times.size() < 1000);
    return times;
}

// Event times in nanoseconds, rounded to the picosecond so that equal times compare equal.
std::vector<double> EventsNs(const SimulationSetup& setup) {
    std::vector<double> ns;
    for (const double t : Events(setup))
        ns.push_back(std::round(t * 1e12) / 1e3);
    return ns;
}

TEST(TranzoStimulus, PulseLevelsFollowTheWaveform) {
    const PulseSource p = Pulse(0, 1, 1e-9, 1e-9, 1e-9, 3e-9, 10e-9);
    struct Case {
        double t;
        double level;
    };
    const Case cases[] = {
        {0, 0},         {1e-9, 0},       {1.5e-9, 0.5},   {2e-9, 1},        {4e-9, 1},
        {5e-9, 1},      {5.25e-9, 0.75}, {6e-9, 0},       {8e-9, 0},        {11e-9, 0},
        {11.5e-9, 0.5}, {12e-9, 1},      {101.5e-9, 0.5}, {1e-6 + 2e-9, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(p.LevelAt(c.t), c.level, 1e-9) << c.t;

    // A zero rise time jumps; a period of 0 or below leaves a single pulse.
    const PulseSource step = Pulse(0, 5, 2e-9, 0, 0, 3e-9, 0);
    EXPECT_EQ(step.LevelAt(2e-9 - 1e-18), 0);
    EXPECT_EQ(step.LevelAt(3e-9), 5);
    EXPECT_EQ(step.LevelAt(6e-9), 0);
    EXPECT_EQ(step.LevelAt(1e-3), 0);
    EXPECT_EQ(Pulse(0, 5, 0, 0, 0, 3e-9, -1e-9).LevelAt(1e-9), 5);
}

// At a zero-length edge the level after the corner holds: a corner used to take the level
// before it, so an ideal pulse reached the simulator one event late, inverted.
TEST(TranzoStimulus, ZeroLengthEdgesTakeTheLevelAfterTheCorner) {
    struct Case {
        PulseSource pulse;
        double t;
        double level;
    };
    const Case cases[] = {
        {Pulse(0, 3.3, 1e-9, 0, 0, 3e-9, 10e-9), 1e-9, 3.3}, // rise at TD
        {Pulse(0, 3.3, 1e-9, 0, 0, 3e-9, 10e-9), 4e-9, 0},   // fall at TD + PW
        // the next period, its corners summed as the corner search sums them
        {Pulse(0, 3.3, 1e-9, 0, 0, 3e-9, 10e-9), 1e-9 + 10e-9, 3.3},
        {Pulse(0, 3.3, 1e-9, 0, 0, 3e-9, 10e-9), 1e-9 + 10e-9 + 0.0 + 3e-9, 0},
        {Pulse(0, 3.3, 1e-9, 0, 0, 0, 10e-9), 1e-9, 0},       // zero width: back at once
        {Pulse(0, 3.3, 1e-9, 0, 1e-9, 0, 10e-9), 1e-9, 3.3},  // then a ramp down
        {Pulse(0, 3.3, 1e-9, 1e-9, 0, 3e-9, 10e-9), 1e-9, 0}, // a ramp up keeps V1 at TD
        {Pulse(0, 3.3, 1e-9, 1e-9, 0, 3e-9, 10e-9), 5e-9, 0}, // then an ideal fall
        {Pulse(3.3, 0, 0, 0, 0, 5e-9, 10e-9), 0, 0},          // inverted, from time 0
        {Pulse(3.3, 0, 0, 0, 0, 5e-9, 10e-9), 5e-9, 3.3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pulse.LevelAt(c.t), c.level) << c.t;

    SimulationSetup setup;
    setup.endTime = 12e-9;
    setup.pulseSources.push_front(Pulse(0, 3.3, 1e-9, 0, 0, 3e-9, 10e-9));
    std::string levels;
    for (const double t : Events(setup))
        levels += setup.pulseSources.front().LevelAt(t) >= 0.5 ? 'h' : 'l';
    EXPECT_EQ(levels, "lhlhh"); // high from 1 to 4 ns and again from 11 ns
    EXPECT_EQ(EventsNs(setup), (std::vector<double>{0, 1, 4, 11, 12}));
}

// The corner search counts a period that starts exactly at t, so a corner right at a period
// start moves on to the next corner of that period instead of one step later.
TEST(TranzoStimulus, PulseCornersRepeatEveryPeriod) {
    for (const double step : {1e-11, 1e-9}) {
        SimulationSetup setup;
        setup.step = step;
        setup.endTime = 200e-9;
        setup.pulseSources.push_front(Pulse(0, 1, 1e-9, 1e-9, 1e-9, 3e-9, 10e-9));
        std::vector<double> expected = {0};
        for (int period = 0; period < 20; ++period) {
            for (const double corner : {1.0, 2.0, 5.0, 6.0})
                expected.push_back(period * 10 + corner);
        }
        // The walk used to run on to the corner at 201 ns, past the end of the run.
        expected.push_back(200);
        EXPECT_EQ(EventsNs(setup), expected) << "step " << step;
    }
}

TEST(TranzoStimulus, OneShotPulseAndMissingSourcesEndAtTheEndTime) {
    SimulationSetup oneShot;
    oneShot.endTime = 20e-9;
    oneShot.pulseSources.push_front(Pulse(0, 1, 1e-9, 1e-9, 1e-9, 3e-9, 0));
    EXPECT_EQ(EventsNs(oneShot), (std::vector<double>{0, 1, 2, 5, 6, 20}));

    // A PWL point or a pulse corner far past the end used to carry the walk on to it (1 s).
    SimulationSetup far;
    far.endTime = 100e-9;
    far.pwlSources.push_front(Pwl({{0, 0}, {1e-9, 1.8}, {1, 1.8}}));
    far.pulseSources.push_front(Pulse(0, 1, 10e-9, 1e-9, 1e-9, 1, 0));
    EXPECT_EQ(EventsNs(far), (std::vector<double>{0, 1, 10, 11, 100}));

    SimulationSetup dcOnly;
    dcOnly.endTime = 5e-9;
    dcOnly.dcSources.push_front({"a", 1});
    EXPECT_EQ(EventsNs(dcOnly), (std::vector<double>{0, 5}));

    SimulationSetup noTran;
    noTran.pulseSources.push_front(Pulse(0, 1, 1e-9, 1e-9, 1e-9, 3e-9, 10e-9));
    EXPECT_EQ(EventsNs(noTran), (std::vector<double>{0}));
    EXPECT_EQ(EventSequence::Count(noTran), 1);
}

TEST(TranzoStimulus, PwlLevelsAndBreakpoints) {
    const PwlSource w = Pwl({{0, 0}, {10e-9, 1}, {20e-9, 0}});
    struct Case {
        double t;
        double level;
    };
    const Case cases[] = {{0, 0}, {5e-9, 0.5}, {10e-9, 1}, {15e-9, 0.5}, {20e-9, 0}, {1e-6, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(w.LevelAt(c.t), c.level, 1e-12) << c.t;
    EXPECT_EQ(Pwl({{5e-9, 2}, {6e-9, 3}}).LevelAt(1e-9), 2); // before the first point
    EXPECT_EQ(Pwl({{0, 0}, {5e-9, 1}, {5e-9, 4}}).LevelAt(5e-9), 4);
    EXPECT_EQ(Pwl({}).LevelAt(1e-9), 0);
    EXPECT_EQ(w.NextBreakpoint(0, 1e-7), 10e-9);
    EXPECT_EQ(w.NextBreakpoint(10e-9, 1e-7), 20e-9);
    EXPECT_EQ(w.NextBreakpoint(20e-9, 1e-7), 1e-7);
    EXPECT_EQ(Pwl({}).NextBreakpoint(0, 1e-7), 1e-7);

    SimulationSetup setup;
    setup.endTime = 100e-9;
    setup.pwlSources.push_front(w);
    EXPECT_EQ(EventsNs(setup), (std::vector<double>{0, 10, 20, 100}));
}

TEST(TranzoStimulus, EventsMergePulseAndPwl) {
    SimulationSetup setup;
    setup.endTime = 14e-9;
    setup.pulseSources.push_front(Pulse(0, 1, 1e-9, 1e-9, 1e-9, 3e-9, 10e-9));
    setup.pwlSources.push_front(Pwl({{0, 0}, {3e-9, 1}, {13e-9, 0}}));
    EXPECT_EQ(EventsNs(setup), (std::vector<double>{0, 1, 2, 3, 5, 6, 11, 12, 13, 14}));
    EXPECT_EQ(NextPulseEdge(SimulationSetup{}, 0, 1e-11), kNoEvent);
    EXPECT_EQ(NextPwlBreakpoint(SimulationSetup{}, 0, 1e-9), kNoEvent);
}

TEST(TranzoStimulus, IrsimNodeNames) {
    const std::pair<std::string, std::string> cases[] = {
        {"out", "out"},   {"top:sub:n1", "Xtop/Xsub/n1"},
        {"a::b", "Xa/b"}, {"a:b:", "Xa/b"},
        {":a", ":a"},     {"", ""},
    };
    for (const auto& [name, irsim] : cases)
        EXPECT_EQ(ToIrsimNodeName(name), irsim) << name;
}

TEST(TranzoStimulus, StepsWalkFromEventToEvent) {
    struct Case {
        double from, to, step;
        std::string lines;
        double reached;
    };
    const std::vector<Case> cases = {
        {0, 0, 1e-11, "", 0},
        {0, 1e-11, 1e-11, "s 1.000000\n", 1e-11},
        {0, 2.5e-11, 1e-11, "s 1.000000\ns 1.000000\ns 0.500000\n", 2.5e-11},
        {1e-9, 4e-9, 1e-9, "s 100.000000\ns 100.000000\ns 100.000000\n", 4e-9},
        {0, 1e-9, 1e300, "s 100.000000\n", 1e-9},
        {1.0, 2.0, 1e-30, "s 100000000000.000000\n", 2.0}, // a step lost in rounding ends the walk
        // Steps that showed as "s 0.000000", which IRSIM refuses, are not written: a rest is
        // left for the next walk, and a step that short is not taken at all.
        {1e-9, 1e-9 + 1e-19, 1e-11, "", 1e-9},
        {0, 1e-11 + 1e-19, 1e-11, "s 1.000000\n", 1e-11},
        {0, 2e-11, 1e-20, "s 2.000000\n", 2e-11},
    };
    for (const Case& c : cases) {
        double reached = -1;
        const std::string out =
            Written([&](TextWriter& w) { reached = WriteSteps(w, c.from, c.to, c.step); });
        EXPECT_EQ(out, c.lines) << c.from << " " << c.to << " " << c.step;
        EXPECT_EQ(reached, c.reached) << c.from << " " << c.to << " " << c.step;
    }
}

TEST(TranzoStimulus, LevelsInSourceOrder) {
    SimulationSetup setup;
    setup.threshold = 0.5;
    setup.pulseSources.push_front(Pulse(0, 1, 0, 0, 0, 1, 2));
    setup.pulseSources.front().node = "A";
    setup.pulseSources.push_front(Pulse(1, 0, 0, 0, 0, 1, 2));
    setup.pulseSources.front().node = "C";
    setup.dcSources.push_front({"d", 0.5});
    setup.pwlSources.push_front(Pwl({{0, 0.25}}));
    EXPECT_EQ(Written([&](TextWriter& w) { WriteLevelsAt(w, setup, 0.5, LevelMode::Logic); }),
              "l C\nh A\nh d\nl w\n");
    EXPECT_EQ(Written([&](TextWriter& w) { WriteLevelsAt(w, setup, 0.5, LevelMode::Value); }),
              "\t0.000000e+00\n\t1.000000e+00\n\t5.000000e-01\n\t2.500000e-01\n");
}

TEST(TranzoStimulus, CommandFile) {
    SimulationSetup setup;
    setup.threshold = 0.5;
    setup.endTime = 3e-11;
    setup.watchNodes.push_front({"out"});
    setup.watchNodes.push_front({"top:sub:n1"});
    setup.dcSources.push_front({"en", 1});
    setup.pwlSources.push_front(Pwl({{0, 0}, {2e-11, 1}}));
    setup.pwlSources.front().node = "in";
    const std::string cmd = Written([&](TextWriter& w) { WriteCmdFile(w, setup, "deck.sp"); });
    EXPECT_EQ(cmd, "|****************************************************\n"
                   "|**      Verilog 01 file -> IRSIM cmd file         **\n"
                   "|**    by tranzo (Version  Jul  1 2016)            **\n"
                   "|****************************************************\n"
                   "|* Source File =  deck.sp                       \n"
                   "|* Time Magnification = x100.000000 (Time Step Values are Multiplied.)\n"
                   "w Xtop/Xsub/n1\nw out\nw en\nw in\n"
                   "h en\nl in\n"
                   "s 1.000000\ns 1.000000\nh en\nh in\n"
                   "s 1.000000\nh en\nh in\n");
}

TEST(TranzoStimulus, EventsCloserThanAStepLineShareOneStep) {
    SimulationSetup setup;
    setup.threshold = 0.5;
    setup.endTime = 3e-11;
    setup.pwlSources.push_front(Pwl({{0, 0}, {1e-11, 1}, {1e-11 + 1e-19, 0}}));
    const std::string cmd = Written([&](TextWriter& w) { WriteCmdFile(w, setup, "deck.sp"); });
    // The second event used to be stepped to with "s 0.000000", and IRSIM stopped there.
    EXPECT_EQ(cmd.substr(cmd.find("w w\n")), "w w\nl w\n"
                                             "s 1.000000\nh w\n"
                                             "l w\n"
                                             "s 1.000000\ns 1.000000\nl w\n");
}

// The size decides which runs are refused: it must never fall short of what the files hold.
TEST(TranzoStimulus, MeasuresWhatTheCommandAndWaveformFilesWouldHold) {
    PwlSource in = Pwl({});
    for (int i = 1; i <= 10; ++i)
        in.points.push_back({i * 1e-9, double(i % 2)});
    SimulationSetup pwl;
    pwl.step = 1e-9;
    pwl.endTime = 100e-9;
    pwl.pwlSources.push_front(in);

    // Negative and 3-digit levels, hierarchical watch names, a dense clock.
    SimulationSetup mixed;
    mixed.endTime = 1e-6;
    mixed.step = 1e-9;
    mixed.watchNodes.push_front({"top:sub:n1"});
    mixed.watchNodes.push_front({"out"});
    for (int i = 0; i < 10; ++i) {
        mixed.pulseSources.push_front(Pulse(-1.8, 1.8, i * 1e-10, 1e-10, 1e-10, 1.8e-9, 4e-9));
        mixed.pulseSources.front().node = "clock_of_a_long_name_" + std::to_string(i);
    }
    mixed.dcSources.push_front({"en", 1e-120});
    mixed.pwlSources.push_front(Pwl({{0, -2.5}, {0.5e-6, 1}}));

    SimulationSetup noSources;
    noSources.endTime = 5e-9;
    SimulationSetup noTran;

    for (const SimulationSetup* setup : {&pwl, &mixed, &noSources, &noTran}) {
        const OutputSize size = MeasureOutputs(*setup);
        EXPECT_TRUE(size.withinBound);
        EXPECT_TRUE(size.complete);
        EXPECT_DOUBLE_EQ(size.timeSteps, setup->endTime / setup->step);
        EXPECT_EQ(size.events, EventSequence::Count(*setup));
        const double written =
            static_cast<double>(
                Written([&](TextWriter& w) { WriteCmdFile(w, *setup, "deck.sp"); }).size()) +
            static_cast<double>(
                Written([&](TextWriter& w) { WriteRawFile(w, *setup, size.events); }).size());
        EXPECT_GE(size.bytes, written) << setup->endTime;
        EXPECT_LE(size.bytes, written * 1.1 + 1024) << setup->endTime;
    }

    // Steps that leave room for a few events: the walk over a hundred PWL points stops there.
    SimulationSetup crowded;
    crowded.step = 1e-9;
    crowded.endTime = (kMaxOutputBytes - 2000) / 13 * crowded.step; // "s 100.000000\n"
    crowded.pwlSources.push_front(Pwl({}));
    for (int i = 1; i <= 100; ++i)
        crowded.pwlSources.front().points.push_back({i * 1e-9, double(i % 2)});
    OutputSize size = MeasureOutputs(crowded);
    EXPECT_FALSE(size.withinBound);
    EXPECT_FALSE(size.complete);
    EXPECT_GT(size.events, 1);
    EXPECT_LT(size.events, 100);
    EXPECT_GT(size.bytes, kMaxOutputBytes);

    crowded.endTime = 2;
    size = MeasureOutputs(crowded);
    EXPECT_FALSE(size.withinBound);
    EXPECT_EQ(size.events, 0);
    EXPECT_DOUBLE_EQ(size.timeSteps, 2e9);
    EXPECT_GE(size.bytes, 2e9 * 13);
}

} // namespace

} // namespace tranzo
