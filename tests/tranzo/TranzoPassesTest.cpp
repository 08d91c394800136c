/*
 * Tests three input passes: include expansion, joining of '+' continuation lines, and line
 * filtering that also takes the threshold and scale into a SimulationSetup. Each pass writes to a
 * TextWriter whose text Written returns, while messages go to an ostringstream standing in for the
 * console, and both are compared with exact expected strings. The include tests build their files
 * in a ScratchDir and make it the working folder through WorkingFolder, since include names are
 * read against the working folder.
 */
#include "tests/tranzo/TranzoTestSupport.h"
#include "tranzo/InputPasses.h"
#include "tranzo/SimulationSetup.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tranzo {

namespace {

using namespace tranzo_test;

// Everything one ExpandIncludes run yields: the expanded text, the console messages and the error
// count it returns.
struct PassResult {
    std::string text;
    std::string console;
    std::size_t errors = 0;
};

// errors is set inside the lambda that Written runs, so it holds the count only once Written has
// returned, which is when it is read.
PassResult Expand(const std::filesystem::path& path) {
    std::ostringstream console;
    std::size_t errors = 0;
    const std::string text =
        Written([&](TextWriter& out) { errors = ExpandIncludes(path.string(), out, console); });
    return {text, console.str(), errors};
}

// Includes are named relative to the working folder: the include line takes one word, and the
// temporary folder's path may hold blanks.
// An unreadable include used to be reported without the reason.
TEST(TranzoPasses, ExpandsIncludesInPlaceToAnyDepth) {
    ScratchDir dir;
    // The folder change lasts as long as folder, so every Expand below runs inside dir.
    WorkingFolder folder(dir.Path());
    // One deck mixes a CRLF line end, an upper-case keyword, a blank line and an include of a file
    // that does not exist.
    WriteFile(dir / "top.sp", "* top\r\n.INCLUDE mid.sp\nR1 a b 1k\n\n.include gone.sp\n.end\n");
    // Here the include name follows an '=' instead of a blank.
    WriteFile(dir / "mid.sp", "C1 a 0 1f\n.include=leaf.sp\n");
    WriteFile(dir / "leaf.sp", "M1 d g s b nch\n");

    const PassResult result = Expand("top.sp");
    // The CR and the blank line are gone, nested files appear in place in reading order, and the
    // unreadable include stays in the text as a line of its own.
    EXPECT_EQ(result.text, "* top\nC1 a 0 1f\nM1 d g s b nch\nR1 a b 1k\n.include gone.sp\n.end\n");
    // The text after the name is the system's reason for the failed open.
    EXPECT_EQ(result.console, "ERROR : Cannot Open gone.sp: No such file or directory\n");
    EXPECT_EQ(result.errors, 1u);
    // mid.sp read on its own reaches leaf.sp without error: the count belongs to one run only.
    EXPECT_EQ(Expand("mid.sp").errors, 0u);
}

TEST(TranzoPasses, IncludeCycleIsReportedLikeAnUnreadableFile) {
    ScratchDir dir;
    WorkingFolder folder(dir.Path());
    WriteFile(dir / "a.sp", "R1 x y 1\n.include b.sp\n");
    WriteFile(dir / "b.sp", "R2 x y 2\n.include a.sp\n");

    const PassResult result = Expand("a.sp");
    // a.sp's lines appear once; the include that would reread it is kept as a line and counted as
    // a single error.
    EXPECT_EQ(result.text, "R1 x y 1\nR2 x y 2\n.include a.sp\n");
    EXPECT_EQ(result.console,
              "ERROR : Cannot Open a.sp: it is already being read (an include loop)\n");
    EXPECT_EQ(result.errors, 1u);
}

// A quoted name used to be cut at its first blank, so the file was never found.
TEST(TranzoPasses, QuotedIncludeNameIsTakenWhole) {
    ScratchDir dir;
    WorkingFolder folder(dir.Path());
    std::filesystem::create_directory(dir / "Vendor Models");
    // Both the folder and the file name hold a blank.
    WriteFile(dir / "Vendor Models" / "lib one.sp", "R1 a b 1k\n");
    WriteFile(dir / "top.sp",
              ".include \"Vendor Models/lib one.sp\"\n.INCLUDE 'Vendor Models/lib one.sp'\n"
              ".include \"gone file.sp\"\n");

    const PassResult result = Expand("top.sp");
    // Double and single quotes both give the whole name, and the unreadable one is kept as a line
    // without its quotes.
    EXPECT_EQ(result.text, "R1 a b 1k\nR1 a b 1k\n.include gone file.sp\n");
    EXPECT_EQ(result.console, "ERROR : Cannot Open gone file.sp: No such file or directory\n");
}

TEST(TranzoPasses, JoinsContinuationLines) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Each starting line is written after a newline, so output opens with one and empty input
    // gives only "\n". A '+' line is appended to the line before it even across a blank line, '='
    // becomes a blank, and a leading '+' line with nothing before it stays as text.
    const std::vector<Case> cases = {
        {"m1 d g s b nch l=1u\n+ w=2u\n", "\nm1 d g s b nch l 1u   w 2u  \n"},
        {"+ first\nR1 a b 1\n", " first  \nR1 a b 1  \n"},
        {"a\n\n+b\n+c\nd\n", "\na  b  c  \nd  \n"},
        {"", "\n"},
    };
    for (const Case& c : cases) {
        TextInput input(c.in);
        std::ostringstream console;
        const std::string out =
            Written([&](TextWriter& w) { JoinContinuations(input.File(), w, console); });
        EXPECT_EQ(out, c.out) << c.in;
    }
}

// Kept lines lose their '=' and end in a blank; titles, subcircuit calls and the other left-out
// kinds vanish, and the subcircuit calls are counted in one warning naming the first.
TEST(TranzoPasses, FiltersLinesAndTakesTheThresholdAndScale) {
    struct Case {
        std::string in;
        std::string kept;
        double threshold;
        std::string console;
        // Cases that set no scale expect 1.0, the value a fresh SimulationSetup must hold.
        double scale = 1.0;
    };
    // The threshold is half the value of a source whose first node is vdd in any case, and the
    // last such source wins. A source with no value gives 0, and one with vdd second or with no
    // second node leaves 0.5. The scale is the last of the first line holding a usable one. Later
    // differing scales, zero, unreadable or missing values are warned and left out, a later line
    // repeating the same value passes quietly, and ".optran" is not read as an option line.
    const std::vector<Case> cases = {
        // Subcircuit calls used to be dropped without a word, also when they were all the
        // transistors of the cell.
        {"* title\nM1 d g s b n\nx1 a b sub\nC1 a 0 1f\nd1 a b\n.end\n",
         "M1 d g s b n \nC1 a 0 1f \n.end \n", 0.5,
         "WARNING : 1 subcircuit call(s) dropped, the first is x1. Only M, R, C and V elements "
         "are translated: flatten the netlist.\n"},
        {"X0 Y A VGND VNB sky130_fd_pr__nfet_01v8 w=650000u l=150000u\n"
         "X1 Y A VPWR VPB sky130_fd_pr__pfet_01v8_hvt w=1e+06u l=150000u\nV1 vdd 0 0\n",
         "V1 vdd 0 0 \n", 0.0,
         "WARNING : 2 subcircuit call(s) dropped, the first is X0. Only M, R, C and V elements "
         "are translated: flatten the netlist.\n"},
        {"i1 a 0 1\nl1 a b 1n\nq1 c b e npn\nR1 a b 1\nE1 a b\nK1 x\n",
         "i1 a 0 1 \nl1 a b 1n \nq1 c b e npn \nR1 a b 1 \n", 0.5, ""},
        {"V1 Vdd 0 DC 3.3\n", "V1 Vdd 0 DC 3.3 \n", 1.65,
         "report : VDD=3.300000 found : Threshold Voltage changed to 1.650000\n"},
        {"VDD vdd gnd 5\n", "VDD vdd gnd 5 \n", 2.5,
         "report : VDD=5.000000 found : Threshold Voltage changed to 2.500000\n"},
        {"V1 vdd 0 5\nV2 VDD 0 dc 1.8\n", "V1 vdd 0 5 \nV2 VDD 0 dc 1.8 \n", 0.9,
         "report : VDD=5.000000 found : Threshold Voltage changed to 2.500000\n"
         "report : VDD=1.800000 found : Threshold Voltage changed to 0.900000\n"},
        {"V1 vdd 0 0\n", "V1 vdd 0 0 \n", 0.0, ""},
        {"V1 vdd 0\n", "V1 vdd 0 \n", 0.0, ""},
        {"V1 a vdd 5\n", "V1 a vdd 5 \n", 0.5, ""},
        // A vdd source without its second node used to set the threshold to 0.
        {"V1 vdd\n", "V1 vdd \n", 0.5, ""},
        // The scale option used to be read past, so "w=100" stood for 100 m.
        // The simulator takes the last scale of a line, and the first line's for the deck.
        {".options reltol=1e-3 SCALE=1u gmin=1e-12 scale=0.01u\n.opt scale 1u\n.option "
         "scale=0.01u\n",
         ".options reltol 1e-3 SCALE 1u gmin 1e-12 scale 0.01u \n.opt scale 1u \n"
         ".option scale 0.01u \n",
         0.5,
         "report : .OPTION scale[1.000000e-08] found : MOS lengths and widths are multiplied by "
         "it.\nWARNING : .OPTION scale[1.000000e-06] is left out: the first scale[1.000000e-08] "
         "counts for the whole deck.\n -> .opt scale 1u\n",
         1e-8},
        {".option scale={s}\n.OPTION scale=0 post\n.option scale\n.optran 0 0 0 1p 1n 0 scale=1u\n",
         ".option scale {s} \n.OPTION scale 0 post \n.option scale \n.optran 0 0 0 1p 1n 0 scale "
         "1u \n",
         0.5,
         "WARNING : .OPTION scale[{s}] is not a number above 0, the option is left out.\n"
         " -> .option scale {s}\n"
         "WARNING : .OPTION scale[0] is not a number above 0, the option is left out.\n"
         " -> .OPTION scale 0 post\n"
         "WARNING : .OPTION scale has no value, the option is left out.\n -> .option scale\n"},
        // A control block's commands used to pass as devices ("meas" as a MOS transistor).
        {"R1 a b 1\n.control\nlet x = 1\nmeas tran t1 when v(a)=1\nrun\nV1 vdd 0 9\n"
         ".ENDC\nC1 a 0 1f\n",
         "R1 a b 1 \nC1 a 0 1f \n", 0.5, ""},
    };
    for (const Case& c : cases) {
        TextInput input(c.in);
        std::ostringstream console;
        // A fresh setup per case, so each expected threshold and scale follows from that case's
        // lines alone.
        SimulationSetup setup;
        const std::string out =
            Written([&](TextWriter& w) { FilterLines(input.File(), w, setup, console); });
        EXPECT_EQ(out, c.kept) << c.in;
        EXPECT_DOUBLE_EQ(setup.threshold, c.threshold) << c.in;
        EXPECT_DOUBLE_EQ(setup.scale, c.scale) << c.in;
        EXPECT_EQ(console.str(), c.console) << c.in;
    }
}

} // namespace

} // namespace tranzo
