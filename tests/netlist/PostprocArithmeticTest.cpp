// ngspice judges the post-processor's arithmetic: each deck, processed, must print exactly what
// ngspice prints for the original, to the last of seventeen digits.

#include "tests/netlist/PostprocTestSupport.h"

#include "netlist/postproc/SpiceFileParamOperation.h"
#include "platform/core/ScriptedMessages.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using netlist::CSpiceFileParamOperation;
using namespace postproc_test;

namespace {

// The lines "name = value" that ngspice prints (print and measurements), in order.
QStringList printedValues(const QByteArray& log) {
    static const QRegularExpression printed("^\\S+ += +\\S+$");
    QStringList values;
    for (const QString& line : QString::fromUtf8(log).split('\n')) {
        if (printed.match(line.trimmed()).hasMatch())
            values << line.trimmed();
    }
    return values;
}

class ArithmeticJudge {
public:
    ArithmeticJudge() : m_ngspice(QStandardPaths::findExecutable("ngspice")) {}
    bool available() const { return !m_ngspice.isEmpty() && m_dir.isValid(); }

    // Processes the deck, whose .control block runs commands, and expects the processed deck to
    // print what the original prints, with no report of unsolved parameters.
    void expectAlike(const QByteArray& title, const QByteArray& body, const QByteArray& commands,
                     const std::vector<std::pair<QString, QByteArray>>& files = {}) {
        ScopedCurrentDir cd(m_dir.path());
        for (const auto& [name, bytes] : files)
            writeBytes(name, bytes);
        writeBytes("original.sp", "* " + title + "\n" + body + ".control\nset numdgt=17\n" +
                                      commands + "quit\n.endc\n.end\n");
        QFile::remove("processed.sp");
        platform::ScriptedMessages answers;
        platform::ScopedMessageService scoped(answers);
        CSpiceFileParamOperation op;
        ASSERT_EQ(op.Process("original.sp", "processed.sp", "processed.sp.err",
                             {.lineWidth = 80, .expandParam = true}),
                  CSpiceFileParamOperation::kProcessSucceeded)
            << readBytes("processed.sp.err").toStdString();
        EXPECT_TRUE(answers.shown().empty());
        const QStringList original =
            printedValues(runNgspice(m_ngspice, m_dir.path(), {"-b", "original.sp"}));
        const QStringList processed =
            printedValues(runNgspice(m_ngspice, m_dir.path(), {"-b", "processed.sp"}));
        ASSERT_FALSE(original.isEmpty());
        EXPECT_EQ(processed, original) << readBytes("processed.sp").toStdString();
    }

private:
    QString m_ngspice;
    QTemporaryDir m_dir;
};

const QByteArray kOp = "op\nprint all\n";

struct Row {
    const char* title;
    QByteArray body;
    QByteArray commands = kOp;
    // Files the deck includes, written beside it.
    std::vector<std::pair<QString, QByteArray>> files = {};
};

void judgeRows(const std::vector<Row>& rows) {
    ArithmeticJudge judge;
    if (!judge.available())
        GTEST_SKIP() << "ngspice not installed";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        judge.expectAlike(row.title, row.body, row.commands, row.files);
    }
}

} // namespace

// Each name below began a function's name and was read as that function: l+0.1u was ln(+0.1u)
// and a+1 acos(+1), in every kind of statement; and alterparam lost its dependent .param.
TEST(PostprocArithmetic, ParameterNamesAreNeverFunctions) {
    judgeRows({
        {"ordinary sums", ".param l=1 dl=0.5 a=2\nV1 n1 0 {l+dl}\nV2 n2 0 {2*a+1}\n"},
        {"a transistor length named l",
         ".param l=0.5u w=2u\n.model nm nmos level=1\nV1 d 0 1\nV2 g 0 1\n"
         "M1 d g 0 0 nm W={w} L={l+0.1u}\n",
         "op\nprint all\nprint @m1[l]\n"},
        {"names that begin function names",
         ".param a=1 c=2p s=1 t=3 e=1 d=3 ab=4 sq=3\nV1 n1 0 {a+1}\nV2 n2 0 {(c+2p)*1e12}\n"
         "V3 n3 0 {s+1}\nV4 n4 0 {t-1}\nV5 n5 0 {e+1}\nV6 n6 0 {d+1}\nV7 n7 0 {ab+1}\n"
         "V8 n8 0 {sq+1}\nV9 n9 0 {(c-1p)*1e12}\nV10 n10 0 {max(a+1,0)}\nV11 n11 0 {exp(-a+1)}\n"},
        {"a .param chain", ".param a=1\n.param b={a+1}\n.param c={b*2}\nV1 n 0 {c}\n"},
        {"an instance override",
         ".subckt rdiv 1 2 k=1\nR1 1 2 {k*1k}\n.ends\n.param a=1\nV1 1 0 1\n"
         "X2 1 0 rdiv k={a+1}\n"},
        {"a subcircuit body reading a global",
         ".param c=3\n.subckt sub a b\nR1 a b {c+1}\n.ends\nV1 1 0 1\nX1 1 0 sub\n"},
        {"a measurement at a time named t",
         ".param t=1m\nV1 n 0 pwl(0 0 10m 10)\nR1 n 0 1\n.meas tran vat find v(n) AT={t+1m}\n",
         "tran 0.1m 10m\n"},
        // A parameter named like a function reads as 0 in ngspice; its value was put in.
        {"names of functions", ".param sin=3 floor=2 x=1\n.param q={sin*2}\nV1 n1 0 {q}\n"
                               "V2 n2 0 {floor+x}\nV3 n3 0 {sin(x)}\n"},
        {"alterparam of a name a .param uses", ".param a=1\n.param b={a+1}\nV1 n 0 {b}\nR1 n 0 1\n",
         "op\nprint all\nalterparam a=3\nreset\nop\nprint all\n"},
    });
}

// Each form used to be written as another number (or refused where ngspice runs it): a sign
// bound tighter than "^" (4), pwr kept the sign (-8), sqr was the square root, MIL was
// 2.54e-5, hexadecimal was 0, a scale was applied as a decimal exponent rather than multiplied.
TEST(PostprocArithmetic, OperatorsFunctionsAndNumbersAreNgspices) {
    judgeRows({
        {"a sign before a power", ".param x=2\nV1 n1 0 {-x^2}\nV2 n2 0 {-(2)^2}\n"},
        {"a negative number behind an operator", "V1 n 0 {2*-3^2}\n"},
        {"a power of a negative base", "V1 n 0 {(-2)^3}\n"},
        {"pwr of a negative base", "V1 n1 0 {pwr(-2,3)}\nV2 n2 0 {pwr(-8,1/3)}\n"},
        {"a root under a sign", ".param x=4\nV1 n 0 {-x^0.5}\n"},
        {"sqr", "V1 n 0 {sqr(3)}\n"},
        {"mil in braces", "V1 n 0 {1mil*1k}\n"},
        {"hexadecimal", "V1 n 0 {0x10}\n"},
        {"a scale multiplies", "V1 n 0 {min((0.11n-1.1e-10)*1e40,1)}\n"},
    });
}

// The run failed with "Unsolved Parameter(s) :speed1 = speed" and listed vcc = 3, solved, with
// it; ngspice runs the deck, as nothing instantiates the subcircuit.
TEST(PostprocArithmetic, UnusedSubcircuitDefaultsAreLeftToTheSimulator) {
    judgeRows({
        {"an unused subcircuit's default names an undefined parameter",
         ".param vcc=3\n.subckt u04 a y vcc1={vcc} speed1={speed}\nR1 a y {vcc1*1k}\n.ends\n"
         "V1 a 0 pulse(0 3 0 1n 1n 5n 10n)\na1 a y inv1\n.model inv1 d_inverter\nR1 y 0 1k\n",
         "tran 0.1n 20n\nmeas tran vy find v(y) at=9n\n"},
    });
}

// Each deck printed other values once processed, or failed: the processed deck must run as the
// original runs, to the last digit. The rows judge the forms the evaluator hands on, listed above
// CAlgebricExpression::ParseSum.
TEST(PostprocArithmetic, WhatIsHandedOnIsWhatNgspiceReads) {
    const QByteArray corners = ".lib ff\n.param fast=1\n.param vdd={fast==1 ? 1.98 : 1.62}\n.endl\n"
                               ".lib ss\n.param vdd=1.62\n.endl\n";
    judgeRows({
        // vdd was 1.8 everywhere, both of its definitions commented out.
        {"a later definition left to ngspice",
         ".param vdd=1.8\n.param fast=1\n.param vdd={fast==1 ? 1.98 : 1.62}\n.param half={vdd/2}\n"
         "V1 a 0 {vdd}\nR1 a 0 1\nV2 b 0 {half}\nR2 b 0 1\n"},
        {"a later definition from a library section",
         ".param vdd=1.8\n.lib corners.lib ff\nV1 a 0 {vdd}\nR1 a 0 1\n",
         kOp,
         {{"corners.lib", corners}}},
        // The values were put in place of the names: {2*-3^2} reads otherwise than {x*-y^2}.
        {"element expressions with a sign behind an operator",
         ".param x=2 y=3 sel=1 mi=2 ni=3 xw=4 m={agauss(0,0,1)}\n"
         "V1 a 0 {x*-y^2+m}\nV2 b 0 {x^-y*2+m}\nV3 c 0 {x/-y+1+m}\nV4 d 0 {sel>0 ? -x+m : 1}\n"
         "V5 e 0 {(mi<-mi^3 ? ni : xw)+m}\nR1 a 0 1\nR2 b 0 1\nR3 c 0 1\nR4 d 0 1\nR5 e 0 1\n"},
        {"an instance parameter",
         ".param x=2 y=3 m={agauss(0,0,1)}\n.subckt rr a b r=1\nR1 a b {r}\n.ends\nV1 a 0 1\n"
         "X1 a 0 rr r={x*-y^2+m}\n"},
        {"a condition", ".param x=2 y=3\n.if (x*-y^2 < 1)\nR1 a 0 1k\n.else\nR1 a 0 2k\n.endif\n"
                        "V1 a 0 1\n"},
        {"a live .param",
         ".param x=2 y=3\n.param z={agauss(0,0,1)+x*-y^2}\nV1 a 0 {z}\nR1 a 0 1\n"},
        {"a function body and a behavioural source",
         ".param k=1e-9 j={1/3} x=2 y=3\n.func f(u) {u*k}\n.func g(u) {u*j}\n"
         "B1 a 0 V={f(3)}\nR1 a 0 1\nB2 b 0 V={g(3)}\nR2 b 0 1\nB3 c 0 V={x*-y^2}\nR3 c 0 1\n"},
        {"a measurement's param=",
         ".param x=2 y=3\nV1 a 0 1\nR1 a 0 1\n.meas tran m param='x*-y^2'\n", "tran 1u 10u\n"},
        // ngspice stopped with "unknown parameter (s)" once the .param was commented out.
        {"bare names as values",
         ".param s=2 cl=5 VCC=3\nV1 a 0 DC s\nR1 a 0 cl\nvvcc vcc 0 dc VCC\nR2 vcc 0 1\n"
         "I1 0 c s\nR3 c 0 1\n"},
        {"a double sign", "V1 a 0 {--2}\nR1 a 0 1\n"},
        // A number in braces was written as its text, one unit in the last place away.
        {"numbers in braces",
         "V1 a 0 {3}\nV2 b 0 {0.1}\nR1 a 0 {1meg}\nR2 b 0 1\nV3 c 0 {2.5n}\nR3 c 0 1\n"
         "C1 c 0 {4.7pF}\n"},
        // The run failed with "Unsolved Parameter(s)" on a value ngspice takes.
        {"an overflow in a model card",
         "V1 a 0 1\nR1 a 0 1\n.model dm d is=1e-14 kf={cosh(-2529)}\nD1 a 0 dm\n"},
        // "FAIL to Read": ngspice finds a section whatever the case of its name.
        {"a library section called in another case",
         ".lib corners.lib FF\nV1 a 0 {vdd}\nR1 a 0 1\n",
         kOp,
         {{"corners.lib", corners}}},
        // "unknown parameter (mi)": the .param written again among the last, after names defined
        // twice, is one ngspice's bare names miss.
        // "Undefined parameter [k1]": the .params of a value without braces were commented out.
        {"an instance value without braces",
         ".param k1=2 mult=4\n.subckt sub o k=1\nV1 o 0 {k}\nR1 o 0 1\n.ends\n"
         "X1 a sub k=floor(k1/mult)\n"},
        // Refused as "Unsolved Parameter(s) :nf = k!=nf": the word read itself, not the global.
        {"an instance value reading the global of its own name",
         ".param nf=1 k=0\nB1 a 0 V=nf\nR1 a 0 1\n.subckt sub o nf=4\nV1 o 0 {nf}\nR1 o 0 1\n"
         ".ends\nX1 b sub nf={k!=nf}\n"},
        // vd={nf} was written as the global nf, where ngspice reads the subcircuit's.
        {"an instance value reading a parameter of the subcircuit",
         ".param nf=2 k=3\nX1 a sub vd={nf*k}\n.subckt sub o nf=7 vd=1\nV1 o 0 {vd}\nR1 o 0 1\n"
         ".ends\n"},
        // v={w*k} was written with the global w, where ngspice reads the line's w=1.
        {"an instance value reading a word of the same line",
         ".param w=5 k=3\n.subckt sub o v=1 w=2\nV1 o 0 {v}\nR1 o 0 1\n.ends\n"
         "X1 a sub w=1 v={w*k}\n"},
        // Refused: ngspice evaluates a model card only for a device that names it.
        {"unused model cards reading an undefined name",
         "V1 a 0 1\nR1 a 0 1\n.model dm D is=1e-14 n={sel}\n.subckt dz a b\nD1 a b dz2\n.ends\n"
         ".model dz2 D n={sel}\n"},
        // The pieces were joined, vss+tox^2, where ngspice reads vss.
        {"a .param value written with blanks",
         ".param vss=3 tox=2\n.param n2 = vss + tox^2 k=1\n.param n3 = 1 + 2\nV1 a 0 {n2}\n"
         "R1 a 0 1\nV2 b 0 {k}\nR2 b 0 1\nV3 c 0 {n3}\nR3 c 0 1\n"},
        // vss was 0.864: it read lmin's first definition, solved before the last one.
        {"a name read before its last definition",
         ".param vss={lmin}\n.param lmin=.864\n.param ex={3}\n.param lmin={ex}\nV1 a 0 {vss}\n"
         "R1 a 0 1\n"},
        {"a bare name beside names defined twice",
         ".param mi=100\n.param ib={cl}\n.param IB={1.376MEG}\nV1 a 0 DC MI\nR1 a 0 1\n"},
    });
}

// ngspice looks a name inside a subcircuit up through the instances that placed it, and reads an
// instance's values in the called subcircuit's scope; each deck printed another value once
// processed, or was refused, where the names were looked up in the subcircuit and then among the
// globals, whose values were written in.
TEST(PostprocArithmetic, SubcircuitNamesAreLookedUpThroughThePlacingInstances) {
    judgeRows({
        // 1.5 was written in for ps, where the placing instance gives 7.
        {"a name an enclosing instance defines",
         ".param ps=1.5\n.subckt inner a\nV1 a 0 {ps}\nR1 a 0 1\n.ends\n.subckt outer a ps=3\n"
         "Xi a inner\n.ends\nX0 n0 outer ps=7\n"},
        // r_length=1e-06 r_width=1e-06 were written, five times too low.
        {"defaults reading names of the placing subcircuit",
         ".param w=1u l=1u\n.subckt res3 1 2 r_length=l r_width=w\n"
         "R1 1 2 {1000*r_length/r_width}\n.ends\n.subckt divider a w=2u l=10u\nXr a 0 res3\n"
         ".ends\nV1 a 0 1\nX0 a divider\n"},
        {"the same through a continued .param of the placing subcircuit",
         ".param w=1u l=1u\n.subckt res3 1 2 r_length=l r_width=w\n"
         "R1 1 2 {1000*r_length/r_width}\n.ends\n.subckt divider a\n.param w=2u\n+ l=10u\n"
         "Xr a 0 res3\n.ends\nV1 a 0 1\nX0 a divider\n"},
        // b=1.3 was written: a number is given before the expressions, kappa read it.
        {"a default that shadows a global with an expression",
         ".param b=0.45 rp=1.3\n.subckt sub0 a kappa=1 b=rp\nV1 a 0 {kappa}\nR1 a 0 1\n.ends\n"
         "X1 n1 sub0 kappa=b\n"},
        // ng=9.86 was written, the global l.
        {"an instance value reading a .param of the called subcircuit",
         ".param l=9.86\n.subckt sub2 a ng=1.5u\n.param l=7\nV1 a 0 {ng}\nR1 a 0 1\n.ends\n"
         "X0 n0 sub2 ng={l}\n"},
        // Refused as "Unsolved Parameter(s) :k = rl*2".
        {"an instance value reading a name only the called subcircuit defines",
         ".subckt leaf a k=1 rl=5\nV1 a 0 {k}\nR1 a 0 1\n.ends\nX0 n0 leaf k={rl*2}\n"},
        // .param nf was commented out, and ngspice stopped on the processed deck.
        {"a default reading the global of its own name",
         ".param nf=2.5\n.subckt sub2 a nf={nf+1}\nV1 a 0 {nf}\nR1 a 0 1\n.ends\nX0 n0 sub2\n"},
        // pd=4 was written, a number that vdd then read; ngspice reads the global pd.
        {"an instance value without braces calling a function",
         ".param t=4 pd=2\n.subckt s2 a vdd=1 pd=3\nV1 a 0 {vdd}\nR1 a 0 1\n.ends\n"
         "Xc a s2 vdd=max(pd,1)*10 pd=t\n"},
        // Refused as "Unsolved Parameter(s)": ngspice fails such a value only where it is used.
        {"an instance value that overflows",
         ".param pw=1\n.subckt sb a b pa=1\nR1 a b 1k\n.ends\nV1 nx1 0 1\n"
         "X1 nx1 0 sb pa={(42.2+0.1us)+cosh(min(pw-61e2g,5))}\n"},
        // rp=3 l=1 was written: the values were taken for a cycle and solved with the globals,
        // where ngspice gives rp the global l, then l the rp just given.
        {"instance values reading each other",
         ".param l=3 rp=1\n.subckt s3 a rp=1 l=2\nV0 n0 0 {l}\nR0 n0 0 1\nV1 n1 0 {rp}\n"
         "R1 n1 0 1\n.ends\nXt1 t1 s3 rp={l} l={rp}\n"},
        // .param rp was commented out: the first piece of the value, kept as written, read it.
        {"an instance value without braces cut at its parentheses",
         ".param b=1.5u t={b} k=4 rp={t}\n.subckt s0 a nf=0.45\nV0 n0 0 {nf}\nR0 n0 0 1\n.ends\n"
         "Xt0 t0 s0 nf=rp*k/2*(k/2+1)*2\n"},
        // m1=0.225 was written: the braces of the default kept as written were solved after all.
        {"a braced default that shadows a global",
         ".param m1=7 t=0.45\n.subckt s3 a rp=0.5 m1={t/2}\nV0 n0 0 {rp}\nR0 n0 0 1\n.ends\n"
         "Xt0 t0 s3 rp={m1}\n"},
        // Both sections were read, and p was the second's.
        {"two library sections of one name",
         ".lib twice.lib tt\nV1 1 0 {p}\nR1 1 0 1\n",
         kOp,
         {{"twice.lib", ".lib tt\n.param p=1\n.endl tt\n.lib TT\n.param p=2\n.endl\n"}}},
    });
}

// Forms of libraries and generated hierarchies that printed otherwise once processed, or were
// refused, where ngspice runs them.
TEST(PostprocArithmetic, LibraryCellFormsSimulateAsWritten) {
    judgeRows({
        // .param rp was commented out; ngspice reads the global rp there.
        {"a body .param reading the global of its own name",
         ".param rp=1.935\n.subckt cell11 out mult8=12.7\n.param rp = {rp}\nV1 out 0 {rp}\n"
         "R1 out 0 1\n.ends cell11\nX0 n12 cell11\n"},
        {"the same in a subcircuit defined inside another",
         ".param w=1\n.subckt stage18 out ps={36.4}\nX2 o5 clk16 z=8.48\n.subckt clk16 out z={z}\n"
         ".param w = {-w}\nV1 out 0 {w*z}\nR1 out 0 1\n.ends clk16\n.ends\nX0 n20 stage18 ps=1\n"},
        // nf=-4 was written bare: behind a bare default with blanks in its parentheses ngspice
        // then miscounts the defaults (Mismatch: 2 formal but 1 actual params).
        {"a braced default behind a bare default with blanks",
         ".param fac=2 rp=3 rl=1\n.subckt sub11 o0 params: vd=((fac<rp) && (4>rl)) nf={-fac^2}\n"
         "V2 o0 0 {nf}\nR0 o0 0 1\n.ends sub11\nX0 n0 sub11 vd=1\n"},
        // "unknown parameter (mi)": .param lo was commented out, and with a defined twice
        // ngspice misses a bare name among the last definitions.
        {"a bare name read among the last definitions",
         ".param a='0xF2'\n.param a={4==0xc}\nVn2 n2 0 DC MI\n.param mi={0xA8}\n"
         ".param lo={0x5a}\n"},
        // Refused as "Unsolved Parameter(s)": ngspice evaluates nothing of a subcircuit no
        // instance makes.
        {"a library cell nothing places reading undefined names",
         ".param w=1\n.subckt spare a k=1\nVo o 0 {k*rsh_ss}\nXi o2 0 res3 r_length={dvth_ff*2}\n"
         "Ra a 0 1k\n.ends\n.subckt res3 1 2 r_length=1 r_width=1\nR1 1 2 {1000*r_length/r_width}\n"
         ".ends\nV1 n1 0 {w}\nR1 n1 0 1\n"},
        {"an unplaced cell's instance and behavioural source",
         "V1 n1 0 1\nR1 n1 0 1\n.subckt stage11 io wr={nf1} pd=1.44\n"
         "X1 o2 0 rsil10 sc=(-(2)) sa={w}\nB1 o3 0 V={w*2}\n.ends stage11\n"},
    });
}
