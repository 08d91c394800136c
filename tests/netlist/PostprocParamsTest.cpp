#include "tests/netlist/PostprocTestSupport.h"

#include "netlist/postproc/ExpressionNames.h"
#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/ParamPassSolver.h"
#include "netlist/postproc/SpiceFileParamOperation.h"

#include <gtest/gtest.h>

using netlist::CSpiceFileParamOperation;
using netlist::ParamEntry;

namespace {

struct Resolved {
    QStringList lines;
    QStringList errors;
};

// Through the two readings a run makes, over the statements given as the netlist.
Resolved resolve(const QStringList& statements) {
    CSpiceFileParamOperation op;
    Resolved r;
    op.ResolveParams(statements, [&r](const QString& line) { r.lines.append(line); });
    r.errors = op.GetErrors();
    return r;
}

QString unsolved(const QString& name, const QString& expr) {
    return "Error : Unsolved Parameter(s) :" + name + " = " + expr + "\n in following lines\n";
}

} // namespace

TEST(PostprocParams, StatementsAreRewrittenWithTheirValues) {
    struct Case {
        QStringList input;
        QStringList expected;
    };
    const Case cases[] = {
        {{".param vdd=1.8 vss=0", "V1 a 0 'vdd/2'"},
         {"*.param vdd=1.8 vss=0 ", "V1 a 0 9.000000000000000e-01 "}},
        {{"V1 a 0 'half'", ".PARAM half='full/2' full=3"},
         {"V1 a 0 1.500000000000000e+00 ", "*.PARAM half='full/2' full=3 "}},
        {{"R1 x y 10k"}, {"R1 x y 10k "}},
        {{".params vdd=1.8", "V1 a 0 'vdd/2'"},
         {"*.params vdd=1.8 ", "V1 a 0 9.000000000000000e-01 "}},
        {{".param a=1+2 k=2*1.5", "R1 a 0 'a*k'"},
         {"*.param a=1+2 k=2*1.5 ", "R1 a 0 9.000000000000000e+00 "}},
        // Numbers with a scale suffix used to be rewritten (30f as 3e-14, which the simulator reads
        // as another double): they go out as written.
        {{"M1 d g s b nch W=2u L=0.18u"}, {"M1 d g s b nch W=2u L=0.18u "}},
        // ngspice reads an instance's values in the subcircuit's scope, where the words of the
        // line are parameters: a value reading one goes out as written.
        {{"X1 a b sub p1=2 p2='p1*3'"}, {"X1 a b sub p1=2 p2='p1*3' "}},
        {{"X2 a b sub p2='p1*3' p1=2"}, {"X2 a b sub p2='p1*3' p1=2 "}},
        // A plain number used to be written back with six digits (r=1.23457).
        {{"R2 a b r=1.23456789"}, {"R2 a b r=1.23456789 "}},
        // A number in quotes is written as ngspice substitutes it, as its text read otherwise.
        {{"R5 a b '0.58345067'"}, {"R5 a b 5.834506699999999e-01 "}},
        // Resolved values used to keep six digits: 1.23457, 0.333333, 99.8334 and 1e+09. They go
        // out as ngspice puts a brace's value in, so that its element reader reads the same.
        {{".param b=1.23456789012345", "R7 a b {b} r={1/3}", "V1 a 0 {sin(0.1)*1k} f=1.0000005G"},
         {"*.param b=1.23456789012345 ", "R7 a b 1.234567890123450e+00 r=3.333333333333333e-01 ",
          "V1 a 0 9.983341664682816e+01 f=1.0000005G "}},
        {{" R3 a b 1"}, {"R3 a b 1 "}},
        {{"* comment", "", "   "}, {"* comment "}},
        // The word of the line hides the global of its name: v='w*k' was written as 5 (global
        // w), where ngspice reads 1.
        {{".param w=5 k=1", "X3 a sub w=1 v='w*2'"},
         {"*.param w=5 k=1 ", "X3 a sub w=1 v='w*2' ", ".param w=5 "}},
        {{".param w=5 k=1", "X3 a sub w=1 v='w*k'"},
         {"*.param w=5 k=1 ", "X3 a sub w=1 v='w*k' ", ".param w=5 ", ".param k=1 "}},
        // A global defined from a statement word is solved within that statement.
        // Unsolved globally, it stays live for the simulator as written, with the definitions it
        // reads (a='2' used to be written into it as g='w*2').
        {{".param g='w*2'", "X4 a sub w=3 v='g+1'"},
         {"*.param g='w*2' ", ".param g='w*2' ", "X4 a sub w=3 v=7 "}},
        {{".param a='2' g='w*a' b=a*3", "X5 a sub w=3 v='g+b'"},
         {"*.param a='2' g='w*a' b=a*3 ", ".param a='2' g='w*a' ", "X5 a sub w=3 v=12 "}},
        {{"R4 a b ''"}, {"R4 a b "}},
        // The expression inside a word used to come out as a quoted word: 'par(0.9*v(2))'.
        {{".measure tran y find v(2) when v(1)=par('0.9*v(2)')"},
         {".measure tran y find v(2) when v(1)=par('0.9*v(2)') "}},
        // The file name of an inclusion left in the netlist used to be reported as unsolved.
        {{".include 'gone.sp'", " .lib 'sm.ngspice' typical"},
         {".include 'gone.sp' ", ".lib 'sm.ngspice' typical "}},
        {{"  .param k=2", "R6 a b {k}"}, {"*.param k=2 ", "R6 a b 2.000000000000000e+00 "}},
        // Brace expressions used to be kept as plain words naming parameters that were gone.
        {{".param a={2}", "R1 1 0 {a*1k}", "R2 1 0 r={a*1k}"},
         {"*.param a={2} ", "R1 1 0 2.000000000000000e+03 ", "R2 1 0 r=2.000000000000000e+03 "}},
    };
    for (const Case& c : cases) {
        const Resolved r = resolve(c.input);
        EXPECT_EQ(r.lines, c.expected) << c.input.join(" | ").toStdString();
        EXPECT_TRUE(r.errors.isEmpty()) << c.input.join(" | ").toStdString();
    }
}

// Model cards, measurements and options used to fail the run with unsolved parameters.
TEST(PostprocParams, ValuesSpiceReadsAsWrittenPassUnchanged) {
    const QStringList input = {
        ".param vt=0.4",
        ".model nch nmos ( level=49 version=3.3.0 vth0=.6322 NFACTOR=.9 vp=1.0v k1=0.58345067 "
        "u0='vt*2' tox=4.1n a0=vt )",
        ".meas tran t1 when v( out )=0.9 cross=LAST", ".options method=gear", "X1 a sub w=wn*2"};
    const QStringList expected = {
        "*.param vt=0.4 ",
        ".model nch nmos ( level=49 version=3.3.0 vth0=.6322 NFACTOR=.9 vp=1.0v k1=0.58345067 "
        "u0=8.000000000000000e-01 tox=4.1n a0=4.000000000000000e-01 ) ",
        ".meas tran t1 when v( out )=0.9 cross=LAST ", ".options method=gear ", "X1 a sub w=wn*2 "};
    const Resolved r = resolve(input);
    EXPECT_EQ(r.lines, expected);
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join("").toStdString();

    // Key words need no global parameter, so unsolved global ones are not listed with them.
    const Resolved cycle = resolve({".param a=b b=a", ".options method=gear"});
    EXPECT_EQ(cycle.lines.last(), ".options method=gear ");
    EXPECT_TRUE(cycle.errors.isEmpty()) << cycle.errors.join("").toStdString();
}

TEST(PostprocParams, ExpressionsOverKnownParametersAreStillReportedWhenUnsolved) {
    struct Case {
        QStringList input;
        QStringList errors;
    };
    const Case cases[] = {
        {{"X1 a sub w='wn*2'"}, {unsolved("w", "wn*2"), "X1 a sub w='wn*2' \n"}},
        // A bare value left unsolved stays bare, as it was written.
        {{".param k=1", "X2 a sub w=k*wn"}, {unsolved("w", "k*wn"), "X2 a sub w=k*wn \n"}},
        // ngspice fails an instance's value that is no number only where the subcircuit uses
        // it: the line is handed on as written, no longer refused.
        {{"X3 a sub w=1/0"}, {}},
        {{"X4 a sub v=w*2 w=v"},
         {unsolved("v", "w*2"), unsolved("w", "v"), "X4 a sub v=w*2 w=v \n"}},
        {{".param a=b b=a", "X5 a sub w=a"},
         {unsolved("w", "a"), unsolved("a", "b"), unsolved("b", "a"), "X5 a sub w=a \n"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolve(c.input).errors, c.errors) << c.input.join(" | ").toStdString();
}

TEST(PostprocParams, ForwardReferencesSolveInPasses) {
    std::vector<ParamEntry> entries(3);
    entries[0].SetFromParamWord("x=y*2");
    entries[1].SetFromParamWord("y=z+1");
    entries[2].SetFromParamWord("z=2");
    EXPECT_EQ(netlist::solveParams(entries), 1);
    EXPECT_EQ(entries[0].GetValue(), 6);
    EXPECT_EQ(entries[1].GetValue(), 3);
    EXPECT_TRUE(entries[0].IsSolvedParam());
}

TEST(PostprocParams, UnsolvedExpressionsAreReportedWithTheirLine) {
    const Resolved missing = resolve({"C1 a b 'cx*2'"});
    EXPECT_EQ(missing.lines, QStringList({"C1 a b 'cx*2' "}));
    EXPECT_EQ(missing.errors, QStringList({unsolved("", "cx*2"), "C1 a b 'cx*2' \n"}));

    const Resolved braced = resolve({"R1 a b {cx*2}", "R2 a b r={cy}"});
    EXPECT_EQ(braced.lines, QStringList({"R1 a b {cx*2} ", "R2 a b r={cy} "}));
    EXPECT_EQ(braced.errors, QStringList({unsolved("", "cx*2"), "R1 a b {cx*2} \n",
                                          unsolved("r", "cy"), "R2 a b r={cy} \n"}));

    // A cycle stays silent until some statement fails, then it is listed with that statement.
    const Resolved cycle = resolve({".param a=b b=a", "R1 x y 1", "R2 x y r='q'"});
    EXPECT_EQ(cycle.lines,
              QStringList({"*.param a=b b=a ", ".param a=b b=a ", "R1 x y 1 ", "R2 x y r='q' "}));
    EXPECT_EQ(cycle.errors, QStringList({unsolved("r", "q"), unsolved("a", "b"), unsolved("b", "a"),
                                         "R2 x y r='q' \n"}));

    // Values that are not numbers never pass for solved; the expression stays as written, and
    // the definition it reads is written again (live) before the end.
    const Resolved nonFinite = resolve({".param z=0", "R3 a b r='log(z)' s='sqrt(-1)'"});
    EXPECT_EQ(nonFinite.lines,
              QStringList({"*.param z=0 ", "R3 a b r='log(z)' s='sqrt(-1)' ", ".param z=0 "}));
    EXPECT_EQ(nonFinite.errors, QStringList({unsolved("r", "log(z)"), unsolved("s", "sqrt(-1)"),
                                             "R3 a b r='log(z)' s='sqrt(-1)' \n"}));
}

TEST(PostprocParams, EntriesWriteTheirFiveForms) {
    struct Case {
        const char* word;
        bool solve;
        QString text;
    };
    const Case cases[] = {
        {"w=2u", true, "w=2u "},    {"w='x+1'", false, "w='x+1' "},
        {"nch", false, "nch "},     {"'1+1'", true, "2.000000000000000e+00 "},
        {"'x+1'", false, "'x+1' "}, {"", false, ""},
        {"w=", false, "w "},
    };
    for (const Case& c : cases) {
        std::vector<ParamEntry> entries(1);
        entries[0].SetFromStatementWord(c.word);
        if (c.solve)
            netlist::solveParams(entries);
        EXPECT_EQ(entries[0].Text(netlist::ValueReader::Element), c.text) << c.word;
    }
}

// Unsolved .param entries used to be commented out with the rest, leaving their uses undefined;
// then they had the values of the names they read written in (ngspice reads -2 behind an
// operator otherwise than k): they stay as written, with the definitions they read.
TEST(PostprocParams, UnsolvedParametersStayLiveAsWrittenWithWhatTheyRead) {
    struct Case {
        QStringList input;
        QStringList expected;
    };
    const Case cases[] = {
        {{".param vdd=1.8 sel={vdd==1.8?1:2}", "R1 a 0 {sel*1k}"},
         {"*.param vdd=1.8 sel={vdd==1.8?1:2} ", ".param vdd=1.8 sel={vdd==1.8?1:2} ",
          "R1 a 0 {sel*1k} "}},
        {{".param m='agauss(0,1,3)' k=-2 d='m*k'", "R2 a 0 'k*d'"},
         {"*.param m='agauss(0,1,3)' k=-2 d='m*k' ", ".param m='agauss(0,1,3)' k=-2 d='m*k' ",
          "R2 a 0 'k*d' "}},
        // A solved value is still written where the whole expression is solved.
        {{".param f=1 g='f>0?3:4'", "R3 a 0 {f*2}"},
         {"*.param f=1 g='f>0?3:4' ", ".param f=1 g='f>0?3:4' ", "R3 a 0 2.000000000000000e+00 "}},
        // A later definition left to the simulator makes the name the simulator's everywhere:
        // vdd used to be 1.8 in R4 and both definitions were commented out.
        {{".param vdd=1.8", ".param fast=1", ".param vdd={fast==1?1.98:1.62}", "R4 a 0 {vdd}",
          ".param w={vdd*2}"},
         {"*.param vdd=1.8 ", ".param vdd=1.8 ", "*.param fast=1 ", ".param fast=1 ",
          "*.param vdd={fast==1?1.98:1.62} ", ".param vdd={fast==1?1.98:1.62} ", "R4 a 0 {vdd} ",
          "*.param w={vdd*2} ", ".param w={vdd*2} "}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolve(c.input).lines, c.expected) << c.input.join(" | ").toStdString();
}

TEST(PostprocParams, ExpressionsNameTheirParametersButNotNumbersOrFunctions) {
    struct Case {
        const char* expr;
        QStringList names;
    };
    const Case cases[] = {
        {"a*1k+f(b)-2e-3meg*c_1", {"a", "b", "c_1"}},
        {"x==1?y:z", {"x", "y", "z"}},
        {".5u*w+1.0v", {"w"}},
        {"agauss (0,1,3)", {}},
        {"V(out,ref)*k+i(vdd)", {"k"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(netlist::parameterNames(QString::fromUtf8(c.expr)), c.names) << c.expr;
}

// A global parameter used to replace the subcircuit's own one of the same name (r1 became
// 20 ohms for every instance), and each expression over the subcircuit's names was reported.
// The global definitions of the names they read are written again all the same: a default that
// reads its own name reads the global one, and an instance's value may read it before the
// subcircuit's default is given.
TEST(PostprocParams, SubcircuitNamesAreLeftToTheSimulator) {
    struct Case {
        QStringList input;
        QStringList expected;
    };
    const Case cases[] = {
        {{".param w=2", ".subckt res a b w=1", "r1 a b 'w*10'", ".ends", "x1 1 0 res w=5",
          "x2 1 0 res w=7", "r2 1 0 'w*10'"},
         {"*.param w=2 ", ".subckt res a b w=1 ", "r1 a b 'w*10' ", ".ends ", "x1 1 0 res w=5 ",
          "x2 1 0 res w=7 ", "r2 1 0 2.000000000000000e+01 ", ".param w=2 "}},
        {{".param l=0.5u scale=2", ".SUBCKT nm d g s b w=1u l=1u", ".param ad={w*scale} k=3",
          "M1 d g s b nch l=l w=w ad=ad as={ad*k} pd={2*scale}", ".ENDS nm"},
         {"*.param l=0.5u scale=2 ", ".SUBCKT nm d g s b w=1u l=1u ", ".param ad={w*scale} k=3 ",
          "M1 d g s b nch l=l w=w ad=ad as={ad*k} pd=4.000000000000000e+00 ", ".ENDS nm ",
          ".param l=0.5u ", ".param scale=2 "}},
        // A local .param declared after its first use still counts for the whole body.
        {{".subckt outer a", ".subckt inner b", "r1 b 0 {p+q}", ".ends", ".param q=1", ".ends",
          "r2 a 0 1"},
         {".subckt outer a ", ".subckt inner b ", "r1 b 0 {p+q} ", ".ends ", ".param q=1 ",
          ".ends ", "r2 a 0 1 "}},
    };
    for (const Case& c : cases) {
        const Resolved r = resolve(c.input);
        EXPECT_EQ(r.lines, c.expected) << c.input.join(" | ").toStdString();
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join("").toStdString();
    }
}

TEST(PostprocParams, WordsSplitAtTheirAssignmentOnly) {
    struct Case {
        const char* word;
        bool paramWord;
        QString name;
        QString expr;
    };
    // A quoted comparison used to be split at its "==" and written back as 'f='=0?1k:2k'.
    const Case cases[] = {
        {"'f==0?1k:2k'", false, "", "f==0?1k:2k"},
        {"r='a==b?1:2'", false, "r", "a==b?1:2"},
        {"r={a!=b?1:2}", false, "r", "a!=b?1:2"},
        {"r=a>=b", false, "r", "a>=b"},
        {"a<=b", false, "a<=b", ""},
        {"{x*2}", false, "", "x*2"},
        {"x=agauss(0,1,3)", true, "x", "agauss(0,1,3)"},
        {"'a==1'", true, "", "a==1"},
        {"y={a<=1?2:3}", true, "y", "a<=1?2:3"},
    };
    for (const Case& c : cases) {
        ParamEntry entry;
        if (c.paramWord)
            entry.SetFromParamWord(QString::fromUtf8(c.word));
        else
            entry.SetFromStatementWord(QString::fromUtf8(c.word));
        EXPECT_EQ(entry.GetName(), c.name) << c.word;
        EXPECT_EQ(entry.GetExpr(), c.expr) << c.word;
    }

    // The normaliser's blanks in parentheses used to cut a function call into three words.
    const struct {
        const char* statement;
        QStringList words;
    } statements[] = {
        {".param x=agauss( 0,1,3 ) y=2", {".param", "x=agauss(0,1,3)", "y=2"}},
        {".param x=agauss ( 0,max( 1,2 ),3 )", {".param", "x=agauss(0,max(1,2),3)"}},
        {".param a=1 b='c'", {".param", "a=1", "b='c'"}},
        // A value with blanks used to end at its first word, silently.
        {".param a=1 + 2 b=3", {".param", "a=1+2", "b=3"}},
        {".param x=0.0 + s*agauss( 0,1,1 )", {".param", "x=0.0+s*agauss(0,1,1)"}},
        {".param c=x==1 ? 2 : 3 d=x<=1", {".param", "c=x==1?2:3", "d=x<=1"}},
    };
    for (const auto& s : statements)
        EXPECT_EQ(netlist::paramStatementWords(QString::fromUtf8(s.statement)), s.words)
            << s.statement;
    EXPECT_EQ(resolve({".param f=0 m=agauss( 0,1,3 )", "R1 a 0 'f==0?1k:2k'"}).lines,
              QStringList({"*.param f=0 m=agauss( 0,1,3 ) ", ".param m=agauss(0,1,3) ",
                           "R1 a 0 'f==0?1k:2k' ", ".param f=0 "}));
}

// Each failing statement used to list every unsolved global parameter, and statements that
// solved were listed too once any global was unsolved: the report grew as the product. Later
// statements list only the globals they name, not the ones those use in turn (u1 with R5).
TEST(PostprocParams, UnsolvedGlobalsAreListedInFullOnceThenOnlyWhereNamed) {
    // u3 names x, which nothing defines; u1 and u2 are for the simulator to evaluate.
    const Resolved r =
        resolve({".param g=2 u1=agauss(0,1,3) u2='u1*3' u3='x==1'", "R0 a 0 {g}", "R1 a 0 {u3*2}",
                 "R2 a 0 {u2*g}", "R3 a 0 {v}", "R4 a 0 {g+1}", "R5 a 0 {u3+u2}"});
    EXPECT_EQ(r.lines.mid(2),
              QStringList({"R0 a 0 2.000000000000000e+00 ", "R1 a 0 {u3*2} ", "R2 a 0 {u2*g} ",
                           "R3 a 0 {v} ", "R4 a 0 3.000000000000000e+00 ", "R5 a 0 {u3+u2} ",
                           ".param g=2 "}));
    EXPECT_EQ(r.errors,
              // u1 and u2, which the simulator evaluates, used to be listed as unsolved too.
              QStringList({unsolved("", "u3*2"), unsolved("u3", "x==1"), "R1 a 0 {u3*2} \n",
                           unsolved("", "v"), "R3 a 0 {v} \n", unsolved("", "u3+u2"),
                           unsolved("u3", "x==1"), "R5 a 0 {u3+u2} \n"}));
}

// The simulator's own statements used to be taken word by word: a .func lost its body to the
// global parameters named like its arguments, TABLE pairs were cut through their braces, a .if
// named parameters whose .param was commented out, and temper or the Laplace variable s raised
// the error box.
TEST(PostprocParams, SimulatorStatementsKeepTheirExpressionsAsWritten) {
    struct Case {
        QStringList input;
        QStringList expected;
    };
    const Case cases[] = {
        {{".param w=1 l=2", ".func area(w,l) {w*l}", "R1 1 0 {area(3,4)*1k}"},
         {"*.param w=1 l=2 ", ".func area(w,l) {w*l} ", "R1 1 0 {area(3,4)*1k} "}},
        // A global inside a function's body used to be written as its shortest text, which
        // ngspice reads as another double: it keeps its name, and its definition is live.
        {{".param k=3", ".func f(x) = {x*k}"},
         {"*.param k=3 ", ".func f(x) = {x*k} ", ".param k=3 "}},
        // A function named like a prefix of sin used to be evaluated as the sine.
        {{".func s(x) {2*x}", "R1 1 0 {s(1)}"}, {".func s(x) {2*x} ", "R1 1 0 {s(1)} "}},
        // Behavioural sources had the values written in, which ngspice reads as other doubles
        // than those of the parameters: they keep the names, and the .param stays live.
        {{".param g=2", "GCL out 0 TABLE {V(in)*g}=(-1,-1) (-0.04,0) (1,1)"},
         {"*.param g=2 ", ".param g=2 ", "GCL out 0 TABLE {V(in)*g}=(-1,-1) (-0.04,0) (1,1) "}},
        {{".param tau=1m", ".subckt lp a b", "E1 b 0 LAPLACE {V(a)} = {1/(1+s*tau)}", ".ends"},
         {"*.param tau=1m ", ".param tau=1m ", ".subckt lp a b ",
          "E1 b 0 LAPLACE {V(a)} = {1/(1+s*tau)} ", ".ends "}},
        {{".param g=2", "B1 o 0 V=v(in, ref)*g+temper/100 tc1=g"},
         {"*.param g=2 ", ".param g=2 ", "B1 o 0 V=v(in, ref)*g+temper/100 tc1=g "}},
        {{"E3 o 0 POLY(1) in 0 0 2", "F1 o 0 POLY(1) vx 0 2"},
         {"E3 o 0 POLY(1) in 0 0 2 ", "F1 o 0 POLY(1) vx 0 2 "}},
        {{".param corner=1", ".if (corner==1)", "R5 1 0 5k", ".elseif (corner==2)", ".else",
          ".endif"},
         {"*.param corner=1 ", ".param corner=1 ", ".if (corner==1) ", "R5 1 0 5k ",
          ".elseif (corner==2) ", ".else ", ".endif "}},
        {{".param rnom=1k tc=0.01", "R2 1 0 {rnom*(1+tc*(temper-27))}", ".param t2={temper+1}"},
         {"*.param rnom=1k tc=0.01 ", "R2 1 0 {rnom*(1+tc*(temper-27))} ", "*.param t2={temper+1} ",
          ".param t2={temper+1} ", ".param rnom=1k ", ".param tc=0.01 "}},
        // Which branch defines r only the simulator knows: r used to be 2k whatever c was.
        {{".param c=1 r=3k", ".if (c==1)", ".param r=1k", ".else", ".param r=2k", ".endif",
          "R1 1 0 {r}"},
         {"*.param c=1 r=3k ", ".param c=1 r=3k ", ".if (c==1) ", "*.param r=1k ", ".param r=1k ",
          ".else ", "*.param r=2k ", ".param r=2k ", ".endif ", "R1 1 0 {r} "}},
        // Measurements may name each other.
        {{".meas tran vmax MAX v(b)", ".meas tran r param='vmax*2'"},
         {".meas tran vmax MAX v(b) ", ".meas tran r param='vmax*2' "}},
        {{".param vdd=1", ".control", "let a = 2 * vdd", "meas tran vm max v(b)", ".endc"},
         {"*.param vdd=1 ", ".control ", "let a = 2 * vdd ", "meas tran vm max v(b) ", ".endc "}},
        // A solved param= was written as a bare number, which fails the measurement.
        {{".param k=2", ".meas tran r param='k*3'"},
         {"*.param k=2 ", ".meas tran r param='k*3' ", ".param k=2 "}},
        // The expression of par() kept the name of a .param that was commented out.
        {{".param k=2", ".meas tran vx avg par('v(b)*k') from=0", ".print tran par({k*v(b)})"},
         {"*.param k=2 ", ".meas tran vx avg par('v(b)*k') from=0 ", ".print tran par({k*v(b)}) ",
          ".param k=2 "}},
        // Definitions written again for the simulator go before the .end, behind which it reads
        // nothing.
        {{".param k=2", ".meas tran r param='k*3'", ".end", "R1 a 0 {k}"},
         {"*.param k=2 ", ".meas tran r param='k*3' ", ".param k=2 ", ".end ",
          "R1 a 0 2.000000000000000e+00 "}},
    };
    for (const Case& c : cases) {
        const Resolved r = resolve(c.input);
        EXPECT_EQ(r.lines, c.expected) << c.input.join(" | ").toStdString();
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join("").toStdString();
    }
}

TEST(PostprocParams, NamesNothingDefinesInSimulatorStatementsAreStillReported) {
    struct Case {
        QStringList input;
        QString expression;
        QString name = {};
    };
    const Case cases[] = {
        {{".func f(x) {x*zz}"}, "{x*zz}"},
        {{"B1 o 0 V=v(in)*zz"}, "V=v(in)*zz"},
        {{".if (corner==1)"}, "(corner==1)"},
        // s is the Laplace variable only in a LAPLACE source.
        {{"E1 o 0 VALUE={V(a)*s}"}, "VALUE={V(a)*s}"},
        // Only measurements may name results nothing defines here.
        {{".ic v(b)='vinit'"}, "vinit", "v(b)"},
    };
    for (const Case& c : cases) {
        const Resolved r = resolve(c.input);
        ASSERT_EQ(r.errors.size(), 2) << c.input.join(" | ").toStdString();
        EXPECT_EQ(r.errors[0], unsolved(c.name, c.expression));
        EXPECT_EQ(r.errors[1], r.lines.last() + "\n");
    }
}
