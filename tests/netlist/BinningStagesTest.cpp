/*
 * Checks the binning stages of CSpiceFileParamOperation. BuildBinningMap rewrites the .model cards
 * of binned MOS families and records a map listing. ReplaceModelNames then points each transistor
 * at the bin whose ranges hold its L and W. ReplaceModelNames reads the map stored on the same
 * object, so every replace test builds the map first. Expected output is assembled from
 * WriteCommentBox boxes, the two listing banners and error lists. The last tests run Process on a
 * deck in a temporary directory with scripted messages and compare the files it writes.
 */
#include "tests/netlist/PostprocTestSupport.h"

#include "netlist/postproc/SpiceFileParamOperation.h"
#include "platform/core/ScriptedMessages.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using netlist::CSpiceFileParamOperation;

namespace {

// Three-line banners that open the map part and the replacement part of the listing; tests cut
// them off or append them around the entries.
const QStringList kMapHeader = {"******************************\n",
                                "*Model Parameter Binning Map *\n",
                                "******************************\n"};
const QStringList kReplaceHeader = {"*******************************\n",
                                    "*Model Name Replacement Result*\n",
                                    "*******************************\n"};

// Uses the operation's own WriteCommentBox, so expected boxes match whatever format the output
// uses.
QStringList box(const CSpiceFileParamOperation& op, const QString& text) {
    QStringList lines;
    op.WriteCommentBox(lines, text, 1);
    return lines;
}

struct Mapped {
    QStringList output;
    QStringList listing;
};

// Maps one card on a fresh operation and drops the map banner, leaving only that card's listing
// entries.
Mapped map(const QString& card, bool renumber, bool erase) {
    CSpiceFileParamOperation op;
    Mapped m;
    op.BuildBinningMap({card}, m.output, renumber, erase);
    m.listing = op.GetListing().mid(kMapHeader.size());
    return m;
}

} // namespace

// Lines without an NMOS or PMOS card come out with trailing whitespace trimmed, and blank lines
// are dropped. The diode and NPN cards are not taken as models, so the listing holds only the
// banner and GetModels is empty.
TEST(BinningMap, LinesWithoutModelCardsPassThrough) {
    CSpiceFileParamOperation op;
    QStringList out;
    op.BuildBinningMap({"R1 a b 1 ", "", "  ", ".model d1 D is=1", ".MODEL n.1 NPN bf=1 \t"}, out,
                       true, true);
    EXPECT_EQ(out, QStringList({"R1 a b 1", ".model d1 D is=1", ".MODEL n.1 NPN bf=1"}));
    EXPECT_EQ(op.GetListing(), kMapHeader);
    EXPECT_TRUE(op.GetModels().empty());
}

// With renumbering on, LEVEL 13 becomes 4, 39 becomes 5, 49 and 53 become 8, 54 becomes 14 and 55
// becomes 44, while 8 stays 8. With renumbering off the level is kept, and a missing level is
// listed as 0->0. Erasing drops the four range words and adds the erased note.
TEST(BinningMap, LevelTableAndNotes) {
    const QString range = " lmin=1e-07 lmax=5e-07 wmin=1e-06 wmax=1e-05";
    const QString mapRange = " {Leff=[0.1u,0.5) Weff=[1u,10u)}";
    struct Case {
        QString level;
        bool renumber;
        bool erase;
        QString mapLine;
        QString note;
        QString card;
    };
    const QString erased = "Lmin,Lmax,Wmin,Wmax are ELIMINATED. ";
    const Case cases[] = {
        {"level=13", true, false, "LEVEL=13->4", "", ".model n_1 NMOS level=4" + range + " "},
        {"level=39", true, false, "LEVEL=39->5", "", ".model n_1 NMOS level=5" + range + " "},
        {"level=49", true, false, "LEVEL=49->8", "", ".model n_1 NMOS level=8" + range + " "},
        {"level=53", true, false, "LEVEL=53->8", "", ".model n_1 NMOS level=8" + range + " "},
        {"level=54", true, false, "LEVEL=54->14", "", ".model n_1 NMOS level=14" + range + " "},
        {"level=55", true, false, "LEVEL=55->44", "", ".model n_1 NMOS level=44" + range + " "},
        {"level=8", true, false, "LEVEL=8->8", "", ".model n_1 NMOS level=8" + range + " "},
        {"level=49", false, false, "LEVEL=49->49", "", ".model n_1 NMOS level=49" + range + " "},
        {"version=1", true, false, "LEVEL=0->0", "", ".model n_1 NMOS version=1" + range + " "},
        {"level=49", true, true, "LEVEL=49->8", erased, ".model n_1 NMOS level=8 "},
        {"level=57 version=2.2 xl=0 xw=0 xlref=0 xwref=0 igmod=0", true, false, "LEVEL=57->57",
         "BSIM3SOI XL,XW,XLREF,XWREF,IGMOD, is/are Default, Safety ELIMINATED.",
         ".model n_1 NMOS level=57 version=2.2" + range + " "},
        {"level=57 version=3.0 XL=1e-08 igmod=0", true, false, "LEVEL=57->58",
         "BSIM3SOI IGMOD, is/are Default, Safety ELIMINATED.",
         ".model n_1 NMOS level=58 version=3.0 XL=1e-08" + range + " "},
        {"level=57 version=3", true, false, "LEVEL=57->58", "",
         ".model n_1 NMOS level=58 version=3" + range + " "},
        {"level=57 version=3 xw=0", true, true, "LEVEL=57->58",
         "BSIM3SOI " + erased + "XW, is/are Default, Safety ELIMINATED.",
         ".model n_1 NMOS level=58 version=3 "},
        {"level=57 xl=0", false, true, "LEVEL=57->57", erased, ".model n_1 NMOS level=57 xl=0 "},
        // A LEVEL or XL left for the simulator used to be read as 0.
        {"level={lv}", true, false, "LEVEL={lv}->{lv}", "",
         ".model n_1 NMOS level={lv}" + range + " "},
        {"level=57 version=3 xl='dx' igmod=0", true, false, "LEVEL=57->58",
         "BSIM3SOI IGMOD, is/are Default, Safety ELIMINATED.",
         ".model n_1 NMOS level=58 version=3 xl='dx'" + range + " "},
    };
    // Each expected output is the map line's box, then the note's box if there is one, then the
    // rewritten card. The listing repeats the same texts, each with a newline.
    for (const Case& c : cases) {
        const Mapped m = map(".model n.1 NMOS " + c.level + range, c.renumber, c.erase);
        const QString mapLine = "n.1 " + c.mapLine + mapRange;
        CSpiceFileParamOperation op;
        QStringList expected = box(op, mapLine);
        QStringList listing{mapLine + "\n"};
        if (!c.note.isEmpty()) {
            expected << box(op, c.note);
            listing << c.note + "\n";
        }
        expected << c.card;
        EXPECT_EQ(m.output, expected) << c.level.toStdString();
        EXPECT_EQ(m.listing, listing) << c.level.toStdString();
    }
}

TEST(BinningReplace, InstancesTakeTheBinHoldingTheirSize) {
    const QStringList cards = {
        ".model nch.1 NMOS lmin=1e-07 lmax=5e-07 wmin=1e-06 wmax=1e-05",
        ".model nch.2 NMOS lmin=5e-07 lmax=2e-06 wmin=1e-06 wmax=1e-05",
        ".model pch.1 PMOS lmin=1e-07 lmax=2e-06 wmin=1e-06 wmax=1e-05",
    };
    struct Case {
        QString line;
        QString model;
    };
    const Case cases[] = {
        {"M1 d g s b nch L=6e-07 W=2e-06", "nch_2"},
        {"M2 d g s b nch L=5e-07 W=1e-06", "nch_2"}, // Lmax belongs to the next bin
        {"M3 d g s b nch L=4.99e-07 W=1e-06", "nch_1"},
        {"M4 d g s b nch L=1e-07 W=9.99e-06", "nch_1"},
        {"m5 d g s b NCH w=2e-06 l=1e-06", "nch_2"},         // lower case line, names and model
        {"M6 d g s b pch L=1e-06 W=2e-06 L=3e-07", "pch_1"}, // the last L counts
        {"M7 d g s b nch L='lx' W=2e-06 L=6e-07", "nch_2"},  // so a number after an expression
    };
    for (const Case& c : cases) {
        CSpiceFileParamOperation op;
        QStringList mapped;
        op.BuildBinningMap(cards, mapped, false, false);
        QStringList out;
        op.ReplaceModelNames({c.line + " "}, out);
        ASSERT_FALSE(out.isEmpty());
        // Splitting on spaces puts the model name at index 5, after the instance name and four
        // nodes, and only that word is expected to change.
        QStringList words = c.line.split(' ');
        words[5] = c.model;
        EXPECT_EQ(out.last(), words.join(' ') + " ") << c.line.toStdString();
        EXPECT_TRUE(op.GetErrors().isEmpty()) << c.line.toStdString();
    }
}

// The comment line passes through and the empty line is dropped. Each replacement is announced in
// a box showing the bin, the instance line and Leff and Weff in microns with the chosen bin's
// range. The same text goes into the listing after the replacement banner.
TEST(BinningReplace, ListingLinesAndBoxes) {
    CSpiceFileParamOperation op;
    QStringList mapped;
    op.BuildBinningMap({".model nch.1 NMOS lmin=1e-07 lmax=5e-07 wmin=1e-06 wmax=1e-05",
                        ".model nch.2 NMOS lmin=5e-07 lmax=2e-06 wmin=1e-06 wmax=1e-05"},
                       mapped, false, false);
    QStringList out;
    op.ReplaceModelNames({"* kept", "", "M1 d g s b nch L=6e-07 W=2e-06 "}, out);
    const QString result = "nch.2 for  M1 d g s b nch Leff=0.6u[0.5u,2u) Weff=2u[1u,10u)";
    QStringList expected{"* kept"};
    expected << box(op, result) << "M1 d g s b nch_2 L=6e-07 W=2e-06 ";
    EXPECT_EQ(out, expected);
    QStringList listing = kMapHeader;
    listing << "nch.1 LEVEL=0->0 {Leff=[0.1u,0.5) Weff=[1u,10u)}\n"
            << "nch.2 LEVEL=0->0 {Leff=[0.5u,2) Weff=[1u,10u)}\n";
    listing << kReplaceHeader << result + "\n";
    EXPECT_EQ(op.GetListing(), listing);
}

// L=5e-07 lies in both [1e-07,1e-06) and [2e-07,2e-06). Both matches are boxed, and the card
// listed later decides the name.
TEST(BinningReplace, OverlappingBinsAreAllListedAndTheLastWins) {
    CSpiceFileParamOperation op;
    QStringList mapped;
    op.BuildBinningMap({".model nch.1 NMOS lmin=1e-07 lmax=1e-06 wmin=1e-06 wmax=1e-05",
                        ".model nch.2 NMOS lmin=2e-07 lmax=2e-06 wmin=1e-06 wmax=1e-05"},
                       mapped, false, false);
    QStringList out;
    op.ReplaceModelNames({"M1 d g s b nch L=5e-07 W=2e-06"}, out);
    EXPECT_EQ(out.filter("for  M1").size(), 2);
    EXPECT_EQ(out.last(), "M1 d g s b nch_2 L=5e-07 W=2e-06 ");
}

// When no bin fits, the model word is blanked, which leaves two spaces. The error line is the
// no-fit message plus the instance with sizes in exponent form, with "?" for a missing size. With
// neither L nor W given, the name stays but the error is still reported. "plain" has no dot, so no
// bin family holds it.
TEST(BinningReplace, InstancesWithoutABinAreErrors) {
    struct Case {
        QString line;
        QString output;
        QString error;
    };
    const QString noFit = QString::fromUtf8("適切なBinningパラメータがみつからない.");
    const Case cases[] = {
        {"M1 d g s b nch L=3e-06 W=2e-06", "M1 d g s b  L=3e-06 W=2e-06 ",
         noFit + " M1 d g s b nch L=3e-06 W=2e-06\n"},
        {"M2 d g s b plain L=1e-06 W=2e-06", "M2 d g s b  L=1e-06 W=2e-06 ",
         noFit + " M2 d g s b plain L=1e-06 W=2e-06\n"},
        {"M3 d g s b nch L=1e-06", "M3 d g s b  L=1e-06 ", noFit + " M3 d g s b nch L=1e-06 W=?\n"},
        {"M4 d g s b nch", "M4 d g s b nch ", noFit + " M4 d g s b nch L=? W=?\n"},
    };
    for (const Case& c : cases) {
        CSpiceFileParamOperation op;
        QStringList mapped;
        op.BuildBinningMap({".model nch.1 NMOS lmin=1e-07 lmax=2e-06 wmin=1e-06 wmax=1e-05",
                            ".model plain NMOS lmin=1e-07 lmax=2e-06 wmin=1e-06 wmax=1e-05"},
                           mapped, false, false);
        QStringList out;
        op.ReplaceModelNames({c.line}, out);
        EXPECT_EQ(out, QStringList({c.output})) << c.line.toStdString();
        EXPECT_EQ(op.GetErrors(), QStringList({c.error})) << c.line.toStdString();
    }
}

// Because lmax={lm} is no number, the whole nch family is kept as written, even with renumbering
// and erasing on: names, ranges and LEVEL stay, and each card gets the kept note. The pch card is
// still renumbered and erased. The transistor line placed before the cards passes through
// BuildBinningMap unchanged.
TEST(BinningReplace, FamiliesWithRangesOrSizesThatAreNoNumberAreLeftToTheSimulator) {
    CSpiceFileParamOperation op;
    QStringList mapped;
    const QString nch1 = ".model nch.1 NMOS level=49 lmin=1e-07 lmax={lm} wmin=1e-06 wmax=1e-05";
    const QString nch2 = ".model nch.2 NMOS level=49 lmin=5e-07 lmax=2e-06 wmin=1e-06 wmax=1e-05";
    const QString pch1 = ".model pch.1 PMOS level=49 lmin=1e-07 lmax=2e-06 wmin=1e-06 wmax=1e-05";
    const QString pSize = "M2 d g s b pch L=1e-06 W=2e-06";
    op.BuildBinningMap({pSize, nch1, nch2, pch1}, mapped, true, true);
    // Every card of the family keeps its name, range and LEVEL, for the simulator to bin by.
    const QString keptNote = " kept as written: binning of nch is left to the simulator";
    QStringList expected{pSize};
    expected << box(op, "nch.1" + keptNote) << nch1 << box(op, "nch.2" + keptNote) << nch2;
    EXPECT_EQ(mapped.mid(0, expected.size()), expected);
    EXPECT_EQ(mapped.last(), ".model pch_1 PMOS level=8 ");
    EXPECT_EQ(op.GetListing().mid(kMapHeader.size(), 2),
              QStringList({"nch.1" + keptNote + "\n", "nch.2" + keptNote + "\n"}));

    // nch instances keep their name. The pch instance whose L is an expression keeps its name too,
    // and instead of a no-fit error it adds a "left to the simulator" error naming the word and
    // the instance.
    QStringList out;
    op.ReplaceModelNames({"M1 d g s b nch L=6e-07 W=2e-06", pSize, "M3 d g s b pch L='lx' W=2e-06"},
                         out);
    EXPECT_EQ(out.first(), "M1 d g s b nch L=6e-07 W=2e-06 ");
    EXPECT_EQ(out.filter("M2 ").last(), "M2 d g s b pch_1 L=1e-06 W=2e-06 ");
    // A size that is no number used to be read as 0, and the transistor lost its model name.
    EXPECT_EQ(out.last(), "M3 d g s b pch L='lx' W=2e-06 ");
    EXPECT_EQ(op.GetErrors(),
              QStringList({"Error : Binning of nch left to the simulator, as lmax={lm} of nch.1 is "
                           "no number\n",
                           "Error : Binning of pch left to the simulator, as L='lx' of M3 is no "
                           "number\n"}));
}

// Erasing removes the range words from the output card, but the ranges read from the card still
// choose the bin.
TEST(BinningReplace, ErasedRangesStillSelectBins) {
    CSpiceFileParamOperation op;
    QStringList mapped;
    op.BuildBinningMap({".model nch.1 NMOS level=49 lmin=1e-07 lmax=5e-07 wmin=1e-06 wmax=1e-05"},
                       mapped, true, true);
    EXPECT_EQ(mapped.last(), ".model nch_1 NMOS level=8 ");
    QStringList out;
    op.ReplaceModelNames({"M1 d g s b nch L=2e-07 W=2e-06"}, out);
    EXPECT_EQ(out.last(), "M1 d g s b nch_1 L=2e-07 W=2e-06 ");
}

// ScopedCurrentDir makes the relative file names resolve inside the temporary directory, and the
// scripted service answers the one message Process shows. The error file lists the no-fit error
// with sizes in exponent form, then the listing, whose replacement part holds only its banner.
// net.sp keeps "L=1u W=2u" as written, with the model word blanked.
TEST(BinningReplace, ProcessReportsAMissingBinInBothReportParts) {
    QTemporaryDir dir;
    postproc_test::ScopedCurrentDir cd(dir.path());
    postproc_test::writeBytes("net.tmp3",
                              ".model nch.1 nmos lmin=1e-07 lmax=5e-07 wmin=1e-06 wmax=1e-05\n"
                              "M1 d g s b nch L=1u W=2u\n");
    platform::ScriptedMessages answers;
    platform::ScopedMessageService scoped(answers);
    CSpiceFileParamOperation op;
    EXPECT_EQ(op.Process("net.tmp3", "net.sp", "net.err",
                         {.lineWidth = 80, .expandParam = true, .binning = true}),
              CSpiceFileParamOperation::kProcessFoundErrors);
    EXPECT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(postproc_test::readBytes("net.err"),
              "********** ERROR Messages **********\n"
              "適切なBinningパラメータがみつからない. M1 d g s b nch L=1e-06 W=2e-06\n"
              "********** Listing Messages **********\n"
              "******************************\n"
              "*Model Parameter Binning Map *\n"
              "******************************\n"
              "nch.1 LEVEL=0->0 {Leff=[0.1u,0.5) Weff=[1u,10u)}\n"
              "*******************************\n"
              "*Model Name Replacement Result*\n"
              "*******************************\n");
    EXPECT_TRUE(postproc_test::readBytes("net.sp").endsWith("\nM1 d g s b  L=1u W=2u\n"));
}

namespace {

// Outcome of one Process run: the return code, the netlist lines, the errors that mention binning
// and the total error count.
struct ProcessedDeck {
    int result = 0;
    QStringList netlist;
    QStringList binningErrors;
    qsizetype errorCount = 0;
};

// Runs Process with parameter expansion and binning in a fresh temporary directory, with messages
// scripted. Errors containing "Binning of" are kept apart, so other errors can be counted as the
// total minus these.
ProcessedDeck processWithBinning(const QByteArray& deck) {
    QTemporaryDir dir;
    postproc_test::ScopedCurrentDir cd(dir.path());
    postproc_test::writeBytes("net.tmp3", deck);
    platform::ScriptedMessages answers;
    platform::ScopedMessageService scoped(answers);
    CSpiceFileParamOperation op;
    ProcessedDeck processed;
    processed.result = op.Process("net.tmp3", "net.sp", "net.err",
                                  {.lineWidth = 256, .expandParam = true, .binning = true});
    processed.netlist = QString::fromUtf8(postproc_test::readBytes("net.sp")).split('\n');
    processed.binningErrors = op.GetErrors().filter("Binning of");
    processed.errorCount = op.GetErrors().size();
    return processed;
}

} // namespace

// A value solved from .param (vt is 0.4, so vt+0.05 is 0.45) is written as a 16-digit exponent
// number, whether it came in braces or quotes. Values that still depend on mc or on the
// subcircuit's dv are written as they came, without error. A range or size that depends on the
// subcircuit's l leaves the family to the simulator and reports one binning error.
TEST(BinningProcess, CardValuesThatAreNoNumberAreWrittenAsTheyCame) {
    const QByteArray range = "lmin=1e-07 lmax=2e-06 wmin=1e-06 wmax=1e-05";
    struct Case {
        const char* what;
        QByteArray deck;
        QString card;
        QString transistor;
        QString binningError;
        bool otherErrors;
    };
    const QByteArray globals = ".param vt=0.4 mc=agauss(0,1,3)\n";
    const auto global = [&](const QByteArray& vth0) {
        return globals + ".model nch.1 nmos " + range + " vth0=" + vth0 +
               "\nM1 d g 0 0 nch L=1u W=2u\n";
    };
    const auto local = [&](const QByteArray& card, const QByteArray& length) {
        return ".subckt cell d g s dv=0.05 l=1u\n.model nch.1 nmos " + card +
               "\nM1 d g s s nch L=" + length + " W=2u\n.ends\n";
    };
    const QString binned = ".model nch_1 nmos " + QString::fromUtf8(range) + " vth0=";
    const QString kept = ".model nch.1 nmos ";
    const Case cases[] = {
        {"number", global("0.45"), binned + "0.45", "M1 d g 0 0 nch_1 L=1u W=2u", "", false},
        {"solved braces", global("{vt+0.05}"), binned + "4.500000000000000e-01",
         "M1 d g 0 0 nch_1 L=1u W=2u", "", false},
        {"solved quotes", global("'vt + 0.05'"), binned + "4.500000000000000e-01",
         "M1 d g 0 0 nch_1 L=1u W=2u", "", false},
        // Values the simulator evaluates used to be written as 0; they are no error.
        {"unsolved", global("{vt+mc}"), binned + "{vt+mc}", "M1 d g 0 0 nch_1 L=1u W=2u", "",
         false},
        {"subcircuit's own", local(range + " vth0={0.35+dv}", "1u"), binned + "{0.35+dv}",
         "M1 d g s s nch_1 L=1u W=2u", "", false},
        {"subcircuit's own, bare", local(range + " vth0=dv", "1u"), binned + "dv",
         "M1 d g s s nch_1 L=1u W=2u", "", false},
        // A range or a size that is no number used to be taken for 0: no bin fitted, and the
        // transistor lost its model name.
        {"range over the subcircuit's own",
         local("lmin=1e-07 lmax={l*2} wmin=1e-06 wmax=1e-05", "1u"),
         kept + "lmin=1e-07 lmax={l*2} wmin=1e-06 wmax=1e-05", "M1 d g s s nch L=1u W=2u",
         "Error : Binning of nch left to the simulator, as lmax={l*2} of nch.1 is no number\n",
         false},
        {"size over the subcircuit's own", local(range + " vth0=0.45", "{l}"),
         kept + QString::fromUtf8(range) + " vth0=0.45", "M1 d g s s nch L={l} W=2u",
         "Error : Binning of nch left to the simulator, as L={l} of M1 is no number\n", false},
    };
    for (const Case& c : cases) {
        const ProcessedDeck processed = processWithBinning(c.deck);
        // The netlist must hold exactly one .model line and one M1 line, so each row pins both the
        // card and the transistor.
        EXPECT_EQ(processed.netlist.filter(QRegularExpression("^\\.model ")), QStringList({c.card}))
            << c.what;
        EXPECT_EQ(processed.netlist.filter(QRegularExpression("^M1 ")), QStringList({c.transistor}))
            << c.what;
        EXPECT_EQ(processed.binningErrors.join(""), c.binningError) << c.what;
        const bool errors = c.otherErrors || !c.binningError.isEmpty();
        // Errors other than the binning ones must appear exactly when the row says so, and the
        // return code must report errors when any error was found.
        EXPECT_EQ(processed.errorCount - processed.binningErrors.size() > 0, c.otherErrors)
            << c.what;
        EXPECT_EQ(processed.result, errors ? CSpiceFileParamOperation::kProcessFoundErrors
                                           : CSpiceFileParamOperation::kProcessSucceeded)
            << c.what;
    }
}
