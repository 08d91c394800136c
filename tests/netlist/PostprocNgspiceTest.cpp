// ngspice judges the post-processed netlists: their operating point must equal the one ngspice
// computes from the unprocessed original.

#include "tests/netlist/PostprocTestSupport.h"

#include "netlist/postproc/SpiceFileParamOperation.h"
#include "platform/core/ScriptedMessages.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

using netlist::CSpiceFileParamOperation;
using namespace postproc_test;

namespace {

// Every vector of the run: one value for an operating point, one per time point for a transient.
using OperatingPoint = std::map<QString, std::vector<double>>;
// The values ngspice prints for .meas and meas, by name.
using Measurements = std::map<QString, double>;

Measurements measurementsOf(const QByteArray& log) {
    Measurements values;
    static const QRegularExpression measured("^(\\w+)\\s+=\\s+(\\S+)");
    for (const QString& line : QString::fromUtf8(log).split('\n')) {
        const QRegularExpressionMatch match = measured.match(line);
        bool number = false;
        const double value = match.hasMatch() ? match.captured(2).toDouble(&number) : 0.0;
        if (number)
            values[match.captured(1)] = value;
    }
    return values;
}

// Runs ngspice in batch mode in the netlist's folder and reads the ASCII raw file it writes;
// measurements are printed only by a run without a raw file.
OperatingPoint operatingPoint(const QString& ngspice, const QString& dir, const QString& netlist,
                              Measurements* measurements = nullptr) {
    const QString raw = netlist + ".raw";
    const QByteArray log = runNgspice(ngspice, dir, {"-b", "-r", raw, netlist});
    if (measurements)
        *measurements = measurementsOf(runNgspice(ngspice, dir, {"-b", netlist}));

    OperatingPoint values;
    const QStringList lines = QString::fromUtf8(readBytes(dir + "/" + raw)).split('\n');
    QStringList names;
    qsizetype i = 0;
    for (; i < lines.size() && !lines[i].startsWith("Variables:"); ++i) {
    }
    for (++i; i < lines.size() && !lines[i].startsWith("Values:"); ++i)
        names << lines[i].split('\t', Qt::SkipEmptyParts).value(1);
    QStringList numbers;
    for (++i; i < lines.size(); ++i)
        numbers << lines[i].split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    // Each point is its index followed by one value per variable.
    const qsizetype stride = names.size() + 1;
    EXPECT_TRUE(!names.isEmpty() && numbers.size() % stride == 0) << log.toStdString();
    for (qsizetype k = 0; !names.isEmpty() && k + stride <= numbers.size(); k += stride) {
        for (qsizetype n = 0; n < names.size(); ++n)
            values[names[n]].push_back(numbers[k + 1 + n].toDouble());
    }
    return values;
}

void expectSameOperatingPoint(const OperatingPoint& original, const OperatingPoint& processed,
                              double tolerance) {
    ASSERT_FALSE(original.empty());
    ASSERT_EQ(original.size(), processed.size());
    for (const auto& [name, vector] : original) {
        ASSERT_TRUE(processed.count(name)) << name.toStdString();
        const std::vector<double>& other = processed.at(name);
        ASSERT_EQ(other.size(), vector.size()) << name.toStdString();
        for (size_t k = 0; k < vector.size(); ++k)
            EXPECT_NEAR(other[k], vector[k], std::fabs(vector[k]) * tolerance + 1e-12)
                << name.toStdString() << " at point " << k;
    }
}

void copyFolder(const QString& source, const QString& target) {
    for (const QString& name : QDir(source).entryList(QDir::Files))
        QFile::copy(source + "/" + name, target + "/" + name);
    for (const QString& name : QDir(source).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir(target).mkdir(name);
        copyFolder(source + "/" + name, target + "/" + name);
    }
}

class NgspiceJudge {
public:
    NgspiceJudge() : m_ngspice(QStandardPaths::findExecutable("ngspice")) {
        copyFolder(dataDir() + "/postproc/ngspice", m_dir.path());
    }
    bool available() const { return !m_ngspice.isEmpty() && m_dir.isValid(); }
    bool simulates() const { return !m_ngspice.isEmpty(); }

    // A file beside the decks, in a subfolder when its name has one.
    void write(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.path() + "/" + name;
        QDir().mkpath(QFileInfo(path).path());
        writeBytes(path, bytes);
    }

    // Post-processes the netlist as the netlist run does and, where ngspice is installed,
    // compares both operating points. expectedResult: kProcessFoundErrors where the binning is left
    // to the simulator. measured: the names of the measurements the original must yield, and the
    // processed netlist with the same values.
    void compare(const QString& netlist, bool binning, bool renumber, bool erase,
                 double tolerance = 1e-4,
                 int expectedResult = CSpiceFileParamOperation::kProcessSucceeded,
                 const QStringList& measured = {}) {
        ScopedCurrentDir cd(m_dir.path());
        Measurements originalMeasures;
        const OperatingPoint original =
            simulates() ? operatingPoint(m_ngspice, m_dir.path(), netlist,
                                         measured.isEmpty() ? nullptr : &originalMeasures)
                        : OperatingPoint();
        QFile::remove("run.tmp3");
        ASSERT_TRUE(QFile::copy(netlist, "run.tmp3"));
        platform::ScriptedMessages answers;
        platform::ScopedMessageService scoped(answers);
        CSpiceFileParamOperation op;
        ASSERT_EQ(op.Process("run.tmp3", "processed.sp", "processed.sp.err",
                             {.lineWidth = 80,
                              .expandParam = true,
                              .binning = binning,
                              .renumberLevel = renumber,
                              .eraseRange = erase}),
                  expectedResult)
            << readBytes("processed.sp.err").toStdString();
        EXPECT_EQ(answers.shown().empty(),
                  expectedResult == CSpiceFileParamOperation::kProcessSucceeded);
        if (simulates()) {
            Measurements processedMeasures;
            const OperatingPoint processed =
                operatingPoint(m_ngspice, m_dir.path(), "processed.sp",
                               measured.isEmpty() ? nullptr : &processedMeasures);
            expectSameOperatingPoint(original, processed, tolerance);
            for (const QString& name : measured) {
                ASSERT_TRUE(originalMeasures.count(name)) << name.toStdString();
                ASSERT_TRUE(processedMeasures.count(name))
                    << name.toStdString() << "\n"
                    << readBytes("processed.sp").toStdString();
                EXPECT_NEAR(processedMeasures[name], originalMeasures[name],
                            std::fabs(originalMeasures[name]) * tolerance + 1e-15)
                    << name.toStdString();
            }
        }
        QFile::remove("processed.sp");
    }

private:
    QString m_ngspice;
    QTemporaryDir m_dir;
};

} // namespace

TEST(PostprocNgspice, ExpandedParametersLibrariesAndIncludesSimulateAlike) {
    NgspiceJudge judge;
    if (!judge.available())
        GTEST_SKIP() << "ngspice not installed";
    judge.compare("divider.sp", false, false, false);
}

TEST(PostprocNgspice, FoundryModelCardsGoThroughWithEveryDigit) {
    NgspiceJudge judge;
    if (!judge.available())
        GTEST_SKIP() << "ngspice not installed";
    // The card's .6322, 1.0v and 3.3.0 used to fail the run as unsolved parameters, and its
    // eight-digit values lost digits, which moved the currents by about 1e-6.
    judge.compare("modelcard.sp", false, false, false, 1e-10);
}

TEST(BinningNgspice, BinnedModelsSimulateAsNgspicesOwnBinning) {
    NgspiceJudge judge;
    if (!judge.available())
        GTEST_SKIP() << "ngspice not installed";
    judge.compare("bins.sp", true, false, false);
    judge.compare("bins.sp", true, true, true);
}

TEST(BinningNgspice, CardValuesAndSizesLeftToTheSimulatorStillSimulate) {
    NgspiceJudge judge;
    if (!judge.available())
        GTEST_SKIP() << "ngspice not installed";
    // Brace and quoted card values were written as 0, and transistors sized by their
    // subcircuit's own l and w lost their model name.
    judge.compare("binsexpr.sp", true, false, false, 1e-3);
    judge.compare("pdkdeck.sp", true, true, true, 1e-3,
                  CSpiceFileParamOperation::kProcessFoundErrors);
}

TEST(PostprocNgspice, ExpressionsLeftToTheSimulatorStillSimulate) {
    NgspiceJudge judge;
    if (!judge.available())
        GTEST_SKIP() << "ngspice not installed";
    // Brace values used to be written as plain words and the parameters they and the unsolved
    // choices named were commented out: ngspice could not read the processed netlist.
    judge.compare("choices.sp", false, false, false, 1e-6);
}

TEST(PostprocNgspice, SubcircuitParametersStayTheSubcircuits) {
    NgspiceJudge judge;
    if (!judge.available())
        GTEST_SKIP() << "ngspice not installed";
    // The global l used to replace each instance's own l inside the subcircuit, and the
    // subcircuit's .param statements over l and w were commented out.
    judge.compare("pdkdeck.sp", false, false, false, 1e-3);
    judge.compare("sharedname.sp", false, false, false, 1e-9);
}

TEST(PostprocNgspice, IncludesBesideTheIncludingFileAreFound) {
    NgspiceJudge judge;
    if (!judge.available())
        GTEST_SKIP() << "ngspice not installed";
    judge.compare("subfolder.sp", false, false, false, 1e-6);
}

TEST(PostprocNgspice, IndentedLibraryLinesAreFollowed) {
    NgspiceJudge judge;
    if (!judge.available())
        GTEST_SKIP() << "ngspice not installed";
    // Indented .lib lines used to be taken for statements: the corner was never read and its
    // quoted file name was reported as an unsolved parameter.
    judge.compare("indented.sp", false, false, false, 1e-6);
}

// Statement forms of open PDK libraries. Each used to give a deck that failed in ngspice or
// simulated differently, most with nothing reported.
TEST(PostprocNgspice, PdkStatementFormsSimulateAsTheirOriginals) {
    struct Case {
        const char* title;
        QByteArray deck;
        std::vector<std::pair<QString, QByteArray>> files;
        bool binning;
        QByteArray analysis = ".op\n";
        QStringList measured = {};
        double tolerance = 1e-3;
    };
    const QByteArray pulse = "V1 a 0 pulse(0 1 0 1n 1n 5n 10n)\nR1 a b 1k\nC1 b 0 1p\n";
    const QByteArray transient = ".tran 0.1n 20n\n";
    const QByteArray bins =
        ".model nch.1 nmos level=49 version=3.3 lmin=1e-07 lmax=5e-07 wmin=1e-06 wmax=1e-05\n"
        "+ vth0=0.4 tox=4e-09\n"
        ".model nch.2 nmos level=49 version=3.3 lmin=5e-07 lmax=2e-06 wmin=1e-06 wmax=1e-05\n"
        "+ vth0=0.6 tox=4e-09\n";
    const Case cases[] = {
        {"indented + after .param, .model and an element line",
         ".param\n +a=2\n +b=3\n.model dsmall d is=1e-14\n   + n=1.2 rs=5\nV1 in 0 1.2\n"
         "R1 in mid 1k\n + m=2\nR2 mid d {a*b*100}\nD1 d 0 dsmall\n",
         {},
         false},
        {"double-quoted names, relative to the including file",
         ".lib \"pdk/models.lib\" tt\n.include \"pdk/load.spice\"\nV1 in 0 1\nR1 in mid {rval}\n",
         {{"pdk/models.lib", ".lib tt\n.include \"tt/values.spice\"\n.endl tt\n"},
          {"pdk/tt/values.spice", ".param rval = 2k\n"},
          {"pdk/load.spice", "R2 mid 0 {rval/2}\n"}},
         false},
        {"blanks inside .param values",
         ".param a = 1 + 2\n.param k = 2 * 1.5\n.param s = 0\n"
         ".param x = 0.0 + s*agauss(0,1,1)\nV1 in 0 1\nR1 in mid {a*1k}\nR2 mid 0 {k*1k + x}\n",
         {},
         false},
        {"; and $ comments",
         ".param a=1 ; was a=2\n.param b = 2 $ was 3\nV1 in 0 0.9\nR1 in d 2k ; series\n+ m=2\n"
         "D1 d 0 dcomment\n.model dcomment d is = 1e-14 ; saturation current\n"
         "+ n = 1.1 ; Units: none\n+ rs = 10 $ ohm\nR3 in 0 {a*b*1k} $ last\n",
         {},
         false},
        {".params in a subcircuit",
         ".param w=2\n.subckt res a b\n.params w=1\nr1 a b {w*10}\n.ends\nV1 in 0 1\n"
         "X1 in 0 res\n",
         {},
         false},
        {".inc with binning",
         ".inc \"bins.inc\"\nV1 d1 0 1.8\nV2 d2 0 1.8\nVG g 0 1.2\n"
         "M1 d1 g 0 0 nch L=0.3u W=2u\nM2 d2 g 0 0 nch L=1u W=2u\n",
         {{"bins.inc", bins}},
         true},
        // Measurements used to yield nothing once v(b) was written v( b ).
        {".meas and .print",
         pulse + ".param half=0.5\n.meas tran vmax MAX v(b)\n"
                 ".measure tran t1 when v(b) = 'half' rise=1\n.meas tran r param='t1*2'\n"
                 ".print tran v(b) i(v1)\n",
         {},
         false,
         transient,
         {"vmax", "t1", "r"}},
        // The parameter in par() was left undefined: ngspice stopped on the processed deck;
        // and param='k*3' was written param=6, which fails the measurement.
        {".meas of par() and param= over a parameter",
         pulse + ".param k=2\n.meas tran vx avg par('v(b)*k') from=1n to=9n\n"
                 ".meas tran sc param='k*3'\n",
         {},
         false,
         transient,
         {"vx", "sc"}},
        {"meas in a .control block",
         pulse + ".print tran v(b)\n.control\nrun\nmeas tran vm max\n+ v(b)\n"
                 "let  twice = 'vm * 2'\n.endc\n",
         {},
         false,
         transient,
         {"vm"}},
        {".func with arguments named like parameters",
         ".param w=1 l=2\n.func area(w,l) {w*l}\nV1 1 0 1\nR1 1 0 {area(3,4)*1k}\nR2 1 0 {w*1k}\n",
         {},
         false},
        {"controlled sources and an unused LAPLACE line",
         ".param g=2\nV1 in 0 0.5\nGCL out 0 TABLE {V(in)} = (-1,-1) (-0.04,0) (0.04,0) (1,1)\n"
         "RL out 0 1k\nE2 o2 0 VALUE={V(in)*g+temper/100}\nRL2 o2 0 1k\nB1 o3 0 V=v(in)*g\n"
         "RL3 o3 0 1k\nE3 o4 0 POLY(1) in 0 0 2\nRL4 o4 0 1k\n.subckt lp a b\n"
         "E1 b 0 LAPLACE {V(a)} {1/(1+s)}\n.ends\n",
         {},
         false},
        {".if on a parameter",
         ".param corner=2\nV1 1 0 1\n.if (corner == 1)\nR5 1 0 5k\n.elseif (corner == 2)\n"
         "R5 1 0 6k\n.else\nR5 1 0 7k\n.endif\n",
         {},
         false},
        {"an indented comment before a continuation",
         "V1 1 0 1\nR1 1 0\n  * the value follows\n+ 2k\n",
         {},
         false},
        {"quoted file names with blanks",
         ".include \"Linear Technology Corporation/LinearTech.lib\"\n"
         ".include 'my models/load.inc'\nV1 in 0 1\nX1 in out buf\nR1 out 0 {rl}\n",
         {{"Linear Technology Corporation/LinearTech.lib",
           ".subckt buf a b\nE1 b 0 a 0 2\n.ends\n"},
          {"my models/load.inc", ".param rl=3k\n"}},
         false},
        {"temper in an expression",
         ".param rnom=1k tc=0.01\nV1 1 0 1\nR2 1 0 {rnom*(1+tc*(temper-27))}\n"
         ".param rt={rnom*(1+tc*temper)}\nR3 1 0 {rt}\n",
         {},
         false},
        // Resolved values kept six digits.
        {"values with every digit",
         ".param b=1.23456789012345\nV1 a 0 {b/3}\nR1 a 0 1k\nV2 c 0 {1.0000005G/1G}\nR2 c 0 1k\n",
         {},
         false,
         ".op\n",
         {},
         1e-13},
        // The .param was commented out: "parameter 'rv' not found", and the pass ran the first
        // value.
        {"alterparam in .control",
         ".param rv=1k\nV1 a 0 1\nR1 a 0 {rv}\n.control\nalterparam rv=2k\nreset\ntran 1n 10n\n"
         "meas tran iv avg i(v1)\n.endc\n",
         {},
         false,
         ".op\n",
         {"iv"}},
        // A brace joined to another word by a comma was left alone while its .param was gone.
        {"braces joined by commas",
         ".param vv=2\nV1 a 0 PWL(0,0 10n,{vv})\nR1 a 0 1k\nV2 b 0 SIN(0,{vv},100meg)\nR2 b 0 1k\n",
         {},
         false,
         transient},
        // The automatic bridges of digital devices read vcc: a 5 V high became 3.3 V.
        {"digital bridges and vcc",
         ".param vcc=5\nV1 a 0 pulse(0 5 0 1n 1n 5n 10n)\na1 a y inv1\n.model inv1 d_inverter\n"
         "R1 y 0 1k\n",
         {},
         false,
         transient},
        // Gates of E sources: ({vcc / 3}, 0) came out as ( {3/3},} 0 ), "Bad real value".
        {"E digital gates",
         ".param vcc=3\nV1 in1 0 3\nV2 in2 0 pulse(0 3 0 1n 1n 5n 10n)\n"
         "E1 out 0 nand(2) in1 0 in2 0 ({vcc / 3}, 0) ({2 * vcc / 3}, {vcc})\nR1 out 0 1k\n",
         {},
         false,
         transient},
        // String parameters came out quoted: "Syntax error: letter [\"]".
        {"string parameters",
         ".param tbl=\"0110\" vec=\"[1e-12 2e-12]\"\nV1 a 0 pulse(0 1 0 1n 1n 5n 10n)\n"
         "V2 b 0 pulse(0 1 0 1n 1n 10n 20n)\na1 [ a b ] y lut\n.model lut d_lut table_values=tbl\n"
         "R1 y 0 1k\n",
         {},
         false,
         transient},
        // The line was folded with "+"; ngspice drops the comment line by line and ran its tail.
        {"a long commented .control line",
         pulse +
             ".print tran v(b)\n.control\nrun\nmeas tran vm max v(b) $ the largest value of the "
             "output, a comment long enough to need a second line\n.endc\n",
         {},
         false,
         transient,
         {"vm"}},
        // "Unsolved Parameter(s)".
        {"a name in UTF-8", ".param W咦 = 3u\nV1 a 0 1\nR1 a 0 {W咦*1meg}\n", {}, false},
        // The words after "//" were read as values: "Unsolved Parameter(s)".
        {"comments after //",
         ".param k=3 // three\nV1 a 0 1 // a source\nR1 a 0 {k*1k} // uses k\n",
         {},
         false},
    };
    NgspiceJudge judge;
    if (!judge.available())
        GTEST_SKIP() << "ngspice not installed";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        for (const auto& [name, bytes] : c.files)
            judge.write(name, bytes);
        judge.write("form.sp", "* " + QByteArray(c.title) + "\n" + c.deck + c.analysis + ".end\n");
        judge.compare("form.sp", c.binning, false, false, c.tolerance,
                      CSpiceFileParamOperation::kProcessSucceeded, c.measured);
    }
}

TEST(PostprocNgspice, LibrarySectionInAnotherLetterCaseIsFound) {
    NgspiceJudge judge;
    if (!judge.available())
        GTEST_SKIP() << "ngspice not installed";
    // The section was not found and the run went on without its models, reporting success;
    // then it was refused as unread, where ngspice finds the section whatever its case.
    judge.write("cased/models.lib", ".lib tt\n.model dcase d is=1e-14 n=1.3\n.endl tt\n");
    judge.write("cased.sp", "* section in capitals\n.lib \"cased/models.lib\" TT\nV1 a 0 0.9\n"
                            "R1 a d 1k\nD1 d 0 dcase\n.op\n.end\n");
    judge.compare("cased.sp", false, false, false, 1e-6);
}
