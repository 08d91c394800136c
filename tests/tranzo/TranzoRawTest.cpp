#include "tests/tranzo/TranzoTestSupport.h"
#include "tranzo/EventSequence.h"
#include "tranzo/RawFileWriter.h"
#include "tranzo/SimulationSetup.h"
#include "tranzo/TranzoDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace tranzo {

namespace {

using namespace tranzo_test;

const std::string kHeadStart = "Title: *******\n"
                               "Date: XXX XXX xx xx:xx:xx  199x\n"
                               "Plotname: Transient Analysis\n"
                               "Flags: real\n";

TEST(TranzoRaw, WithoutSourcesOrTranHoldsTimeZeroOnly) {
    SimulationSetup setup;
    EXPECT_EQ(Written([&](TextWriter& w) { WriteRawFile(w, setup, EventSequence::Count(setup)); }),
              kHeadStart + "No. Variables: 1\nNo. Points: 1\nCommand: version 3f5\n"
                           "Variables:\n        0\ttime\ttime\nValues:\n0\t\t0.000000e+00\n");
}

TEST(TranzoRaw, RowsFollowTheEventsWithExactLevels) {
    SimulationSetup setup;
    setup.endTime = 100e-9;
    PwlSource in;
    in.node = "in";
    in.points = {{0, 0}, {10e-9, 1}, {20e-9, 0}};
    setup.pwlSources.push_front(in);
    setup.dcSources.push_front({"en", 1.8});
    PulseSource clk;
    clk.node = "clk";
    clk.v2 = 3.3;
    clk.td = 50e-9;
    clk.pw = 100e-9;
    setup.pulseSources.push_front(clk);
    EXPECT_EQ(Written([&](TextWriter& w) { WriteRawFile(w, setup, EventSequence::Count(setup)); }),
              kHeadStart +
                  "No. Variables: 4\nNo. Points: 5\nCommand: version 3f5\n"
                  "Variables:\n        0\ttime\ttime\n"
                  "        1\tclk\tvoltage\n        2\ten\tvoltage\n        3\tin\tvoltage\n"
                  "Values:\n"
                  "0\t\t0.000000e+00\n\t0.000000e+00\n\t1.800000e+00\n\t0.000000e+00\n"
                  "1\t\t1.000000e-08\n\t0.000000e+00\n\t1.800000e+00\n\t1.000000e+00\n"
                  "2\t\t2.000000e-08\n\t0.000000e+00\n\t1.800000e+00\n\t0.000000e+00\n"
                  // an ideal rise: its corner used to show the level before it
                  "3\t\t5.000000e-08\n\t3.300000e+00\n\t1.800000e+00\n\t0.000000e+00\n"
                  "4\t\t1.000000e-07\n\t3.300000e+00\n\t1.800000e+00\n\t0.000000e+00\n");
}

// ngspice judges the RAW file: it must load it and see the same points.
TEST(TranzoRaw, NgspiceLoadsThePwlWaveform) {
    // Through a pipe, not /dev/null, which a user may have lost the right to write.
    if (std::system("command -v ngspice 2>&1 | grep -q .") != 0)
        GTEST_SKIP() << "ngspice is not installed";
    ScratchDir dir;
    WriteFile(dir / "pwl.sp",
              "* pwl deck\nV1 nin 0 pwl(0 0 10n 1 20n 0)\nV2 nck 0 pulse(0 2 30n 10n 0 20n 0)\n"
              ".tran 1n 100n\n.end\n");
    std::ostringstream console;
    ASSERT_EQ(RunTranzo({"tranzo", (dir / "pwl.sp").string(), (dir / "pwl").string()}, console), 0);
    // ngspice runs in the folder: a name of its own holds no blank of the temporary folder.
    WriteFile(dir / "load.sp", "* load\n.control\nload pwl.pre_sim.raw\nprint length(time)\n"
                               "print time nin nck\n.endc\n.end\n");
    {
        // The folder is the shell's working folder, never a word of its command line.
        const WorkingFolder inDir(dir.Path());
        // Batch mode without a simulation ends with status 1 even when the load works; the
        // printed vectors are the verdict.
        std::system("ngspice -b load.sp > out.txt 2>&1");
    }
    const std::string out = ReadFile(dir / "out.txt");

    EXPECT_NE(out.find("length(time) = 7.000000e+00"), std::string::npos) << out;
    // index, time, nin, nck of each row
    const char* rows[] = {
        "0\t0.000000e+00\t0.000000e+00\t0.000000e+00",
        "1\t1.000000e-08\t1.000000e+00\t0.000000e+00",
        "2\t2.000000e-08\t0.000000e+00\t0.000000e+00",
        "3\t3.000000e-08\t0.000000e+00\t0.000000e+00",
        "4\t4.000000e-08\t0.000000e+00\t2.000000e+00",
        "5\t6.000000e-08\t0.000000e+00\t0.000000e+00", // after the ideal fall
        "6\t1.000000e-07\t0.000000e+00\t0.000000e+00",
    };
    for (const char* row : rows)
        EXPECT_NE(out.find(row), std::string::npos) << row << "\n" << out;
}

} // namespace

} // namespace tranzo
