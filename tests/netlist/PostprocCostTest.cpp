// What a run costs against the size of its deck, in work done rather than time: expressions
// evaluated, error texts listed and the bytes of the report must grow in proportion.

#include "tests/netlist/PostprocTestSupport.h"

#include "netlist/postproc/SpiceFileParamOperation.h"
#include "platform/core/ScriptedMessages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using netlist::CSpiceFileParamOperation;
using namespace postproc_test;

namespace {

struct Cost {
    qsizetype evaluations = 0;
    qsizetype errorTexts = 0;
    qsizetype reportBytes = 0;
    qsizetype netlistBytes = 0;
};

// Writes the deck of size n into the current folder as net.sp; returns the inclusion budget.
using DeckWriter = std::function<qsizetype(int n)>;

Cost run(const DeckWriter& write, int n) {
    QTemporaryDir dir;
    ScopedCurrentDir cd(dir.path());
    const qsizetype budget = write(n);
    platform::ScriptedMessages answers;
    platform::ScopedMessageService scoped(answers);
    CSpiceFileParamOperation op;
    op.SetInclusionLineBudget(budget);
    op.Process("net.sp", "net.out", "net.err", {.lineWidth = 80, .expandParam = true});
    Cost cost;
    cost.evaluations = op.GetEvaluationCount();
    cost.errorTexts = op.GetErrors().size();
    cost.reportBytes = readBytes("net.err").size();
    cost.netlistBytes = readBytes("net.out").size();
    return cost;
}

QByteArray repeated(int count, const std::function<QByteArray(int)>& line) {
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += line(i);
    return text;
}

QByteArray number(int i) {
    return QByteArray::number(i);
}

} // namespace

// Each statement that needed an unsolved global parameter used to gather and solve again every
// definition of its name and of the names it used, and to list them all: a file that includes
// itself twice with a cyclic pair did not finish, a header included 400 times cost 430 MB, a
// chain 10,000 deep with 1,000 users 4.4 GB.
TEST(PostprocCost, UnsolvedParametersCostInProportionToTheDeck) {
    struct Case {
        const char* title;
        DeckWriter write;
    };
    const Case cases[] = {
        {"self-inclusion with a cyclic pair",
         [](int n) {
             writeBytes("net.sp", ".include 'net.sp'\n.include 'net.sp'\n"
                                  ".param c1='c2+1' c2='c1+1'\nR1 a b 'c1'\n");
             return qsizetype(n) * 20;
         }},
        {"header included n times",
         [](int n) {
             writeBytes("head.sp", ".param u='agauss(0,1,3)'\n");
             writeBytes("net.sp", repeated(n, [](int) {
                                      return QByteArray(".include head.sp\n");
                                  }) + repeated(5 * n, [](int i) {
                                      return "R" + number(i) + " a b 'u*2'\n";
                                  }));
             return CSpiceFileParamOperation::kDefaultInclusionLineBudget;
         }},
        {"unsolved chain n deep",
         [](int n) {
             writeBytes("net.sp", ".param p0='agauss(0,1,3)'\n" + repeated(n - 1, [](int i) {
                                      return ".param p" + number(i + 1) + "='p" + number(i) +
                                             "+1'\n";
                                  }) + repeated(n / 10, [n](int i) {
                                      return "R" + number(i) + " a b 'p" + number(n - 1) + "*2'\n";
                                  }));
             return CSpiceFileParamOperation::kDefaultInclusionLineBudget;
         }},
        {"solvable chain n deep, written last link first",
         [](int n) {
             writeBytes("net.sp", repeated(n - 1,
                                           [n](int i) {
                                               const int k = n - 1 - i;
                                               return ".param p" + number(k) + "='p" +
                                                      number(k - 1) + "+1'\n";
                                           }) +
                                      ".param p0=1\n" + repeated(n / 10, [n](int i) {
                                          return "R" + number(i) + " a b 'p" + number(n - 1) +
                                                 "*2'\n";
                                      }));
             return CSpiceFileParamOperation::kDefaultInclusionLineBudget;
         }},
    };
    const int n = 200;
    for (const Case& c : cases) {
        const Cost small = run(c.write, n);
        const Cost large = run(c.write, 2 * n);
        SCOPED_TRACE(c.title);
        EXPECT_GT(small.evaluations, 0);
        EXPECT_LE(large.evaluations, 2.2 * small.evaluations)
            << small.evaluations << " -> " << large.evaluations;
        EXPECT_LE(large.errorTexts, 2.2 * small.errorTexts + 4)
            << small.errorTexts << " -> " << large.errorTexts;
        EXPECT_LE(large.reportBytes, 2.2 * small.reportBytes + 200)
            << small.reportBytes << " -> " << large.reportBytes;
        EXPECT_LE(large.netlistBytes, 2.2 * small.netlistBytes)
            << small.netlistBytes << " -> " << large.netlistBytes;
    }
}

// Chains of 30,000 or more unsolvable links overflowed the stack: the run died with SIGSEGV, and
// cirvo with it. Every form ends with its report, in work in proportion to the chain.
TEST(PostprocCost, UnsolvableChainsOfAnyLengthEndWithTheirReport) {
    const auto link = [](int i) { return "p" + number(i) + "={p" + number(i + 1) + "+1}"; };
    const auto links = [&](int n) {
        QByteArray words;
        for (int i = 0; i < n; ++i)
            words += link(i) + ' ';
        return words;
    };
    // One .param line a link, the last reading last.
    const auto chainOfParamLines = [&](int n, const char* last) {
        writeBytes("net.sp", "* chain\n" +
                                 repeated(n, [&](int i) { return ".param " + link(i) + '\n'; }) +
                                 ".param p" + number(n) + "={" + last + "}\nV1 a 0 {p0}\n");
        return CSpiceFileParamOperation::kDefaultInclusionLineBudget;
    };
    struct Case {
        const char* title;
        DeckWriter write;
    };
    const Case cases[] = {
        {"ending in an undefined name", [&](int n) { return chainOfParamLines(n, "undefined"); }},
        {"closing into a cycle", [&](int n) { return chainOfParamLines(n, "p0"); }},
        {"on one .param line",
         [&](int n) {
             writeBytes("net.sp", "* chain\n.param " + links(n) + "p" + number(n) +
                                      "={undefined}\nV1 a 0 {p0}\n");
             return CSpiceFileParamOperation::kDefaultInclusionLineBudget;
         }},
        {"overrides on an X line",
         [&](int n) {
             writeBytes("net.sp", "* chain\n.subckt s a b p0=1\nR1 a b {p0}\n.ends\nX1 a 0 s " +
                                      links(n) + "p" + number(n) + "={undefined}\n");
             return CSpiceFileParamOperation::kDefaultInclusionLineBudget;
         }},
    };
    const Cost million = run(cases[0].write, 1'000'000);
    EXPECT_GT(million.errorTexts, 0);
    EXPECT_GT(million.netlistBytes, 0);
    // The larger of the two past the depth that overflowed.
    const int n = 20'000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const Cost small = run(c.write, n);
        const Cost large = run(c.write, 2 * n);
        EXPECT_GT(large.errorTexts, 0);
        EXPECT_LE(large.evaluations, 2.2 * small.evaluations + 4)
            << small.evaluations << " -> " << large.evaluations;
        EXPECT_LE(large.reportBytes, 2.2 * small.reportBytes + 200)
            << small.reportBytes << " -> " << large.reportBytes;
    }
}
