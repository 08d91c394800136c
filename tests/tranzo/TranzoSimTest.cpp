/*
 * Tests SimTranslator, which turns normalised netlist lines into IRSIM .sim records and gathers
 * voltage sources, .tran times and .save nodes into a SimulationSetup. The Translate helper feeds
 * lines one at a time to a single translator, as a deck would, and the tests compare the written
 * records, console messages and gathered setup with exact expectations. Source and watch lists
 * grow at their front, so the tests find the last line read at index 0.
 */
#include "tests/tranzo/TranzoTestSupport.h"
#include "tranzo/NetlistLine.h"
#include "tranzo/SimTranslator.h"
#include "tranzo/SimulationSetup.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace tranzo {

namespace {

using tranzo_test::Written;

// What Translate yields: the record text, the console messages and the setup the translator
// filled.
struct Translation {
    std::string sim;
    std::string console;
    SimulationSetup setup;
};

// Translates netlist lines without the header.
Translation Translate(const std::vector<std::string>& lines) {
    // result.setup is handed to the translator by reference inside the lambda, so the filled setup
    // comes back together with the text.
    Translation result;
    std::ostringstream console;
    result.sim = Written([&](TextWriter& out) {
        SimTranslator translator(out, result.setup, console);
        // One NetlistLine serves every line: raw, normalised and words are set afresh before each
        // Translate call reads them.
        NetlistLine line;
        for (const std::string& text : lines) {
            line.raw = text;
            // NormaliseLine fills the normalised text and its words from the line as given, while
            // raw keeps the original.
            NormaliseLine(text, line.normalised, &line.words);
            translator.Translate(line);
        }
    });
    result.console = console.str();
    return result;
}

TEST(TranzoSim, WritesTheHeader) {
    SimulationSetup setup;
    std::ostringstream console;
    const std::string sim =
        Written([&](TextWriter& out) { SimTranslator(out, setup, console).WriteHeader(); });
    // A default setup gives units of 100 and a magnification of x100.
    EXPECT_EQ(sim, "| units: 100   tech: scmos\n"
                   "| Time Magnification = x100.000000 (MOS_L and R Values are Multiplied.)\n");
}

// MOS records put the gate before drain and source, and write "n" only for a model starting with n
// in any case, so "xnmos" gives "p". L is multiplied by 1e8 (0.18u gives 18) and is 0 when
// missing. W is written in micrometres times m, and the last of a repeated key counts: w=4u with
// M=3 gives 12. vdd becomes Vdd, vss and gnd become Gnd, and 0 stays.
TEST(TranzoSim, TranslatesEachRecordKind) {
    struct Case {
        std::string line;
        std::string sim;
        std::string console;
    };
    const std::vector<Case> cases = {
        {"M1 out in Gnd Gnd nch l=0.18u w=1u m=2", "n in out Gnd 18.000000 2.000000\n", ""},
        {"m2 d g s b pch ad=1p as=1p pd=2u ps=2u", "p g d s 0.000000 0.000000\n", ""},
        {"M3 d g s b p L=1u W=3u", "p g d s 100.000000 3.000000\n", ""},
        {"M4 d g s b xnmos l=1u w=1u", "p g d s 100.000000 1.000000\n", ""},
        {"M5 vdd g vss b NCH w=2u M=3 w=4u", "n g Vdd Gnd 0.000000 12.000000\n", ""},
        {"C1 a 0 10f m=3", "c a 0 3.000000e+01\n", ""},
        {"c2 a gnd 1p", "c a Gnd 1.000000e+03\n", ""},
        {"R1 a b 1k m=2", "r a b 5.000000e+04\n", ""},
        {"r2 a b 10 M=5 m=2", "r a b 5.000000e+02\n", ""},
        // An option key without its value used to read 0 without a word.
        {"C3 a b 2f m", "c a b 0.000000e+00\n",
         "WARNING : device C3 : m has no value, 0 is used.\n -> C3 a b 2f m\n"},
        {"R3 a b {rl}", "r a b 0.000000e+00\n",
         "WARNING : device R3 : value[{rl}] cannot be read, 0 is used.\n -> R3 a b {rl}\n"},
        {"C4 a b '2*5f'", "c a b 1.000000e+01\n", ""},
        // Missing words used to give devices with empty node names.
        {"M6 a b", "",
         "WARNING : device M6 : the line needs drain, gate, source, bulk and model, the device is "
         "left out.\n -> M6 a b\n"},
        {"M7 d g s b", "",
         "WARNING : device M7 : the line needs drain, gate, source, bulk and model, the device is "
         "left out.\n -> M7 d g s b\n"},
        {"C5 a 1p", "",
         "WARNING : device C5 : the line needs two nodes and a value, the device is left out.\n"
         " -> C5 a 1p\n"},
        {"R4", "",
         "WARNING : device R4 : the line needs two nodes and a value, the device is left out.\n"
         " -> R4\n"},
        {"V1 in vss pulse 0 1 0 1n 1n 5n 10n",
         "| Added small C for voltage source in.\nc in Gnd 0.000001\n", ""},
        {"V2 a b dc 1", "| Added small C for voltage source a.\nc a b 0.000001\n",
         "## WARNING ## in Vsource of [V2] : Second Terminal of Vsource must be Gnd or 0.\n"},
        {"V3 vdd 0 3.3", "| Added small C for voltage source Vdd.\nc Vdd 0 0.000001\n", ""},
        {"V4 a 0 sin 0 1 1meg", "| Added small C for voltage source a.\nc a 0 0.000001\n",
         "WARNING : VSOURCE sin is not supported. \n"},
        {"L1 a b 1n", "", "WARNING : device L1 is not supported. \n"},
        {"Q1 c b e npn", "", "WARNING : device Q1 is not supported. \n"},
        {"i1 a 0 1m", "", "WARNING : device i1 is not supported. \n"},
        {".model nch nmos", "", ""},
        {".include missing.sp", "", ""},
    };
    // Each case runs through a fresh translator and setup.
    for (const Case& c : cases) {
        const Translation result = Translate({c.line});
        EXPECT_EQ(result.sim, c.sim) << c.line;
        EXPECT_EQ(result.console, c.console) << c.line;
    }
}

TEST(TranzoSim, BuildsSourceRecordsAtTheHeadOfTheirLists) {
    // VB leaves the values it does not give at 0, VC has an odd pwl list and VD none. VH and VI,
    // on gnd and vdd, add no dc source, and exp and ac add nothing but a warning.
    const Translation result = Translate({
        "VA a 0 pulse(0 1 1n 2n 3n 4n 5n)",
        "VB b 0 pulse(1 0)",
        "VC c 0 pwl(0 0 10n 1 20n)",
        "VD d 0 pwl",
        "VE e 0 dc 2.5",
        "VF f 0 1.5",
        "VG g 0",
        "VH gnd 0 dc 1",
        "VI vdd 0 1.8",
        "VJ j 0 exp 0 1",
        "VK k 0 ac 1",
    });
    const SimulationSetup& s = result.setup;
    // Only VA and VB become pulse sources, VB first because it was read later.
    ASSERT_EQ(s.pulseSources.size(), 2u);
    EXPECT_EQ(s.pulseSources[0].node, "b");
    EXPECT_EQ(s.pulseSources[0].v1, 1);
    EXPECT_EQ(s.pulseSources[0].per, 0); // missing values read 0
    const PulseSource& a = s.pulseSources[1];
    EXPECT_EQ(a.node, "a");
    EXPECT_DOUBLE_EQ(a.v2, 1);
    EXPECT_DOUBLE_EQ(a.td, 1e-9);
    EXPECT_DOUBLE_EQ(a.tr, 2e-9);
    EXPECT_DOUBLE_EQ(a.tf, 3e-9);
    EXPECT_DOUBLE_EQ(a.pw, 4e-9);
    EXPECT_DOUBLE_EQ(a.per, 5e-9);

    ASSERT_EQ(s.pwlSources.size(), 2u);
    EXPECT_EQ(s.pwlSources[0].node, "d");
    EXPECT_TRUE(s.pwlSources[0].points.empty());
    const PwlSource& c = s.pwlSources[1];
    ASSERT_EQ(c.points.size(), 3u);
    EXPECT_DOUBLE_EQ(c.points[1].time, 10e-9);
    EXPECT_DOUBLE_EQ(c.points[1].value, 1);
    EXPECT_DOUBLE_EQ(c.points[2].time, 20e-9);
    EXPECT_EQ(c.points[2].value, 0); // an odd list: the last time gets 0

    // VE, VF and VG in reverse order; VG, with no value, reads 0.
    ASSERT_EQ(s.dcSources.size(), 3u);
    EXPECT_EQ(s.dcSources[0].node, "g");
    EXPECT_EQ(s.dcSources[0].value, 0);
    EXPECT_EQ(s.dcSources[1].node, "f");
    EXPECT_DOUBLE_EQ(s.dcSources[1].value, 1.5);
    EXPECT_EQ(s.dcSources[2].node, "e");
    EXPECT_DOUBLE_EQ(s.dcSources[2].value, 2.5);

    EXPECT_EQ(result.console, "WARNING : VSOURCE exp is not supported. \n"
                              "WARNING : VSOURCE ac is not supported. \n");
}

// A fourth word above 0 replaces the first as the step, and a step not above 0 becomes 1e-11 with
// a warning. One below 1e-14 becomes the first word's step when that is usable ("1n" for 1e-30),
// else 1e-14. A missing stop time gives 0 with a warning.
TEST(TranzoSim, ReadsTranAndSave) {
    struct Case {
        std::string tran;
        double end;
        double step;
        std::string console;
    };
    const std::vector<Case> cases = {
        {".tran 1n 100n", 1e-7, 1e-9,
         "report : .TRAN is found.  end[1.000000e-07]  step[1.000000e-09]\n"},
        {".TRAN 1n 100n 0 10p", 1e-7, 1e-11,
         "report : .TRAN is found.  end[1.000000e-07]  step[1.000000e-11]\n"},
        {".tran 1n 100n 0 0", 1e-7, 1e-9,
         "report : .TRAN is found.  end[1.000000e-07]  step[1.000000e-09]\n"},
        {".tran 1n 100n 0 -1n", 1e-7, 1e-9,
         "report : .TRAN is found.  end[1.000000e-07]  step[1.000000e-09]\n"},
        // A step the deck does not give used to be replaced without a word.
        {".tran 0 50n", 5e-8, 1e-11,
         "WARNING : .TRAN step[0] is not a time above 0; step[1.000000e-11] is used.\n"
         "report : .TRAN is found.  end[5.000000e-08]  step[1.000000e-11]\n"},
        {".tran -1n 50n 0 0", 5e-8, 1e-11,
         "WARNING : .TRAN step[-1n] is not a time above 0; step[1.000000e-11] is used.\n"
         "report : .TRAN is found.  end[5.000000e-08]  step[1.000000e-11]\n"},
        {".tran", 0, 1e-11,
         "WARNING : .TRAN has no step; step[1.000000e-11] is used.\n"
         "WARNING : .TRAN has no stop time; end[0] is used: the .cmd file holds the levels at "
         "time 0 only.\n"
         "report : .TRAN is found.  end[0.000000e+00]  step[1.000000e-11]\n"},
        // A step of 1e-30 used to write "s 0.000000" lines without end, then, raised to
        // 1e-17, 10^10 step lines.
        {".tran 1n 100n 0 1e-30", 1e-7, 1e-9,
         "WARNING : .TRAN step[1.000000e-30] is shorter than IRSIM can simulate; "
         "step[1.000000e-09] is used.\n"
         "report : .TRAN is found.  end[1.000000e-07]  step[1.000000e-09]\n"},
        {".tran 1e-20 1n", 1e-9, 1e-14,
         "WARNING : .TRAN step[1.000000e-20] is shorter than IRSIM can simulate; "
         "step[1.000000e-14] is used.\n"
         "report : .TRAN is found.  end[1.000000e-09]  step[1.000000e-14]\n"},
        {".tran 1n 100n 0 1e-14", 1e-7, 1e-14,
         "report : .TRAN is found.  end[1.000000e-07]  step[1.000000e-14]\n"},
    };
    for (const Case& c : cases) {
        const Translation result = Translate({c.tran});
        EXPECT_DOUBLE_EQ(result.setup.endTime, c.end) << c.tran;
        EXPECT_DOUBLE_EQ(result.setup.step, c.step) << c.tran;
        EXPECT_EQ(result.console, c.console) << c.tran;
    }

    // The later .tran replaces the earlier one, and each .save word joins the front of watchNodes,
    // with vss becoming Gnd.
    const Translation later =
        Translate({".tran 1n 100n", ".tran 2n 50n", ".save a b", ".SAVE vss"});
    EXPECT_DOUBLE_EQ(later.setup.endTime, 5e-8);
    EXPECT_DOUBLE_EQ(later.setup.step, 2e-9);
    ASSERT_EQ(later.setup.watchNodes.size(), 3u);
    EXPECT_EQ(later.setup.watchNodes[0].node, "Gnd");
    EXPECT_EQ(later.setup.watchNodes[1].node, "b");
    EXPECT_EQ(later.setup.watchNodes[2].node, "a");

    // V(out) used to watch a node "V" beside out.
    const Translation voltages = Translate({".save V(out) v(a) b v(v) v"});
    std::vector<std::string> watched;
    for (const WatchNode& watch : voltages.setup.watchNodes)
        watched.push_back(watch.node);
    // V(...) and v(...) give the inner name, in reverse order of the words; a bare "v" is a node
    // name of its own.
    EXPECT_EQ(watched, (std::vector<std::string>{"v", "v", "b", "a", "out"}));
}

// V1, V2, TD, TR, TF, PW and PER of a pulse source.
void ExpectPulse(const PulseSource& pulse, const std::array<double, 7>& expected) {
    // actual follows the order of expected, V1 first and PER last, so index i in a failure message
    // names the value.
    const double actual[] = {pulse.v1, pulse.v2, pulse.td, pulse.tr, pulse.tf, pulse.pw, pulse.per};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_DOUBLE_EQ(actual[i], expected[i]) << pulse.node << " value " << i;
}

// "DC 0 PULSE(...)" used to become a constant 0: only word 3 named the waveform.
TEST(TranzoSim, PulseOrPwlAfterADcValueMakesATransientSource) {
    // The waveform keyword is found after a DC value, after a bare value and after an AC pair, and
    // a pulse list may go without parentheses.
    const Translation result = Translate({
        "VA a 0 DC 0 PULSE(0 3 1n 5n 5n 20n 50n)",
        "VB b 0 dc 1.8 pwl(0 1.8 10n 0)",
        "VC c 0 0 pulse 0 2 3n",
        "VD d 0 DC 0 AC 1 PWL(0 0 1n 1)",
    });
    const SimulationSetup& s = result.setup;
    // A source with a waveform adds no dc entry, even when a DC value comes first.
    EXPECT_TRUE(s.dcSources.empty());
    ASSERT_EQ(s.pulseSources.size(), 2u);
    EXPECT_EQ(s.pulseSources[0].node, "c");
    // "pulse 0 2 3n" gives V1, V2 and TD, and leaves TR, TF, PW and PER at 0.
    ExpectPulse(s.pulseSources[0], {0, 2, 3e-9, 0, 0, 0, 0});
    EXPECT_EQ(s.pulseSources[1].node, "a");
    ExpectPulse(s.pulseSources[1], {0, 3, 1e-9, 5e-9, 5e-9, 20e-9, 50e-9});
    ASSERT_EQ(s.pwlSources.size(), 2u);
    EXPECT_EQ(s.pwlSources[0].node, "d");
    ASSERT_EQ(s.pwlSources[0].points.size(), 2u);
    EXPECT_DOUBLE_EQ(s.pwlSources[0].points[1].time, 1e-9);
    EXPECT_EQ(s.pwlSources[1].node, "b");
    ASSERT_EQ(s.pwlSources[1].points.size(), 2u);
    EXPECT_DOUBLE_EQ(s.pwlSources[1].points[0].value, 1.8);
    // The AC pair before PWL draws no warning here, unlike the lone "ac 1" source in the earlier
    // test.
    EXPECT_EQ(result.console, "");
}

} // namespace

} // namespace tranzo
