// ngspice judges what it reads back from the post-processed netlist: every value it prints with
// all its digits must be the one the original deck gives.

#include "tests/netlist/PostprocTestSupport.h"

#include "netlist/postproc/SpiceFileParamOperation.h"
#include "platform/core/ScriptedMessages.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using netlist::CSpiceFileParamOperation;
using namespace postproc_test;

namespace {

// Runs a deck in ngspice -b and post-processed, in a folder of their own.
class ReadbackJudge {
public:
    ReadbackJudge() : m_ngspice(QStandardPaths::findExecutable("ngspice")) {}
    bool available() const { return !m_ngspice.isEmpty() && m_dir.isValid(); }

    // What ngspice prints as "name = value" lines, in order. A deck whose analyses run from its
    // .control block ends with 1 in batch mode, so errors are told by what it prints.
    QStringList printed(const QString& deck) {
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        process.start(m_ngspice, {"-b", deck});
        process.waitForFinished(60000);
        const QString log =
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
        EXPECT_FALSE(log.contains("rror")) << log.toStdString();
        static const QRegularExpression value("^\\S+ = \\S+$");
        QStringList lines;
        for (const QString& line : log.split('\n')) {
            if (value.match(line.trimmed()).hasMatch())
                lines.append(line.trimmed());
        }
        return lines;
    }

    // The deck as the netlist run post-processes it; empty when the run reports errors.
    QByteArray processed(const QByteArray& deck) {
        ScopedCurrentDir cd(m_dir.path());
        writeBytes("run.tmp3", deck);
        platform::ScriptedMessages answers;
        platform::ScopedMessageService scoped(answers);
        CSpiceFileParamOperation op;
        const int result = op.Process("run.tmp3", "processed.sp", "processed.sp.err",
                                      {.lineWidth = 80, .expandParam = true});
        EXPECT_EQ(result, CSpiceFileParamOperation::kProcessSucceeded)
            << readBytes("processed.sp.err").toStdString();
        return result == CSpiceFileParamOperation::kProcessSucceeded ? readBytes("processed.sp")
                                                                     : QByteArray();
    }

    // Runs the original and its processed copy; both print the same values, to the last digit.
    void expectSamePrinted(const QByteArray& deck, qsizetype expectedLines) {
        writeBytes(m_dir.path() + "/original.sp", deck);
        const QStringList original = printed("original.sp");
        ASSERT_EQ(original.size(), expectedLines) << original.join('\n').toStdString();
        const QByteArray processedDeck = processed(deck);
        writeBytes(m_dir.path() + "/processed.sp", "* title\n" + processedDeck);
        EXPECT_EQ(printed("processed.sp"), original) << processedDeck.toStdString();
    }

private:
    QString m_ngspice;
    QTemporaryDir m_dir;
};

// Solved values were written as the shortest text that is the same double (1e-07), which
// ngspice's element reader reads one unit in the last place away from the "%.15e" text it
// substitutes for a brace itself; parameters of subcircuit calls it reads correctly rounded, and
// a behavioural source read the value written for its parameter as another double.
TEST(PostprocReadback, SolvedValuesReadBackAsTheOriginalsDouble) {
    ReadbackJudge judge;
    if (!judge.available())
        GTEST_SKIP() << "ngspice not installed";
    judge.expectSamePrinted(
        "* values ngspice reads back\n"
        ".param a=1e-07 b=1.1e-10 c=2.5e-09 d=0.1 e=1.5e-06 f=4.7e-12\n"
        ".param s={0.1+0.2} t={100n/3}\n"
        "V1 n1 0 {a}\n"
        "V2 n2 0 'b'\n"
        "V3 n3 0 dc {c}\n"
        "V4 n4 0 {d}\n"
        "V5 n5 0 {e}\n"
        "V6 n6 0 {f}\n"
        "V7 n7 0 {s}\n"
        "V8 n8 0 pulse({t} 1 1 1n 1n 5n 10n)\n"
        ".subckt off n k=1\n"
        "V1 n 0 {(k-0.30000000000000004)*1e30}\n"
        "R1 n 0 1\n"
        ".ends\n"
        ".subckt def n k={s}\n"
        "V1 n 0 {(k-0.30000000000000004)*1e30}\n"
        "R1 n 0 1\n"
        ".ends\n"
        "X9 n9 off k={s}\n"
        "X10 n10 def\n"
        // An indented instance's values were written for the element reader, 16 digits.
        "  X12 n12 off k={s}\n"
        "B11 n11 0 V=d*v(n4)/v(n4)\n"
        "R1 n1 0 1\nR2 n2 0 1\nR3 n3 0 1\nR4 n4 0 1\nR5 n5 0 1\n"
        "R6 n6 0 1\nR7 n7 0 1\nR8 n8 0 1\nR11 n11 0 1\n"
        ".control\n"
        "set numdgt=17\n"
        "op\n"
        "print v(n1) v(n2) v(n3) v(n4) v(n5) v(n6) v(n7) v(n8) v(n9) v(n10) v(n11) v(n12)\n"
        ".endc\n"
        ".end\n",
        12);
}

// A source whose key word followed a tab was read as an ordinary statement: its value=
// expression, which names the simulator's constant pi, was reported unsolved and the run failed.
TEST(PostprocReadback, TabsSeparateWordsAsBlanksDo) {
    ReadbackJudge judge;
    if (!judge.available())
        GTEST_SKIP() << "ngspice not installed";
    judge.expectSamePrinted("* tabs\n"
                            ".param a=2 b=0.5\n"
                            "E2 o2 0\tvalue={pi*a}\n"
                            "E3\to3\t0\tvalue = {pi*b}\n"
                            "R2 o2 0 1\n"
                            "R3 o3\t0 1\n"
                            ".control\n"
                            "set numdgt=17\n"
                            "op\n"
                            "print v(o2) v(o3)\n"
                            ".endc\n"
                            ".end\n",
                            2);
}

// A condition with a single "=", which ngspice reads as a comparison, kept its names while their
// .param statement was commented out: ngspice stopped on an undefined parameter.
TEST(PostprocReadback, ConditionsWithASingleEqualsSignCompare) {
    ReadbackJudge judge;
    if (!judge.available())
        GTEST_SKIP() << "ngspice not installed";
    judge.expectSamePrinted("* conditions\n"
                            ".param select2 = 3\n"
                            ".if (select2 = 2)\n"
                            "V1 n 0 1\n"
                            ".elseif (select2 = 3)\n"
                            "V1 n 0 2\n"
                            ".else\n"
                            "V1 n 0 3\n"
                            ".endif\n"
                            "R1 n 0 1\n"
                            ".control\n"
                            "set numdgt=17\n"
                            "op\n"
                            "print v(n)\n"
                            ".endc\n"
                            ".end\n",
                            1);
}

} // namespace
