#include "PostprocTestSupport.h"

#include "netlist/postproc/SpiceFileParamOperation.h"
#include "platform/ScriptedMessages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>

using netlist::CSpiceFileParamOperation;
using namespace postproc_test;

namespace {

const QByteArray kListingHeader = "********** Listing Messages **********\n";

struct ProcessRun {
    int result = -1;
    QByteArray netlist;
    QByteArray report;
    QStringList boxes;
};

ProcessRun process(const QByteArray& input, bool expand = true, bool binning = false) {
    QTemporaryDir dir;
    ScopedCurrentDir cd(dir.path());
    writeBytes("net.sp.tmp3", input);
    platform::ScriptedMessages answers;
    platform::ScopedMessageService scoped(answers);
    CSpiceFileParamOperation op;
    ProcessRun run;
    run.result =
        op.Process("net.sp.tmp3", "net.sp", "net.sp.err", 80, expand, binning, false, false);
    run.netlist = readBytes("net.sp");
    run.report = readBytes("net.sp.err");
    run.boxes = answers.shownTexts();
    return run;
}

} // namespace

TEST(PostprocProcess, ExpansionOffOnlyRenames) {
    QTemporaryDir dir;
    ScopedCurrentDir cd(dir.path());
    writeBytes("net.sp.tmp3", "R1 a b 'x'\n");
    writeBytes("net.sp", "old netlist\n");
    writeBytes("net.sp.err", "old report\n");
    CSpiceFileParamOperation op;
    EXPECT_EQ(op.Process("net.sp.tmp3", "net.sp", "net.sp.err", 80, false, true, true, true), 1);
    EXPECT_EQ(readBytes("net.sp"), "R1 a b 'x'\n");
    EXPECT_FALSE(QFile::exists("net.sp.tmp3"));
    EXPECT_EQ(readBytes("net.sp.err"), "old report\n");
}

TEST(PostprocProcess, CleanRunWritesTheListingHeaderOnly) {
    const ProcessRun run = process(".param vdd=1.8\nV1 a 0 'vdd/2'\n+ ac=1\nR1 a 0 1k\n.end\n");
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(run.report, kListingHeader);
    EXPECT_EQ(run.netlist, "* \n*.param vdd=1.8\nV1 a 0 0.9 ac=1\nR1 a 0 1k\n.end\n");
    EXPECT_TRUE(run.boxes.isEmpty());
}

TEST(PostprocProcess, ErrorsAreAnnouncedReportedAndFailTheRun) {
    const ProcessRun run = process("C1 a b 'cx*2'\n");
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.boxes,
              QStringList({QString::fromUtf8("ビニング処理中にエラーが発生しました。\nエラー情報フ"
                                             "ァイル：net.sp.errを表示します。")}));
    EXPECT_EQ(run.report, "********** ERROR Messages **********\n"
                          "Error : Unsolved Parameter(s) : = cx*2\n in following lines\n"
                          "C1 a b 'cx*2' \n" +
                              kListingHeader);
    EXPECT_EQ(run.netlist, "* \nC1 a b 'cx*2'\n");
}

TEST(PostprocProcess, UnreadableInputGivesTitleLineOnly) {
    QTemporaryDir dir;
    ScopedCurrentDir cd(dir.path());
    platform::ScriptedMessages answers;
    platform::ScopedMessageService scoped(answers);
    CSpiceFileParamOperation op;
    EXPECT_EQ(op.Process("missing.tmp3", "net.sp", "net.sp.err", 80, true, false, false, false), 1);
    EXPECT_EQ(readBytes("net.sp"), "* \n");
    EXPECT_EQ(readBytes("net.sp.err"), kListingHeader);
    EXPECT_EQ(answers.shownTexts(), QStringList({"Unable To Read :missing.tmp3"}));
}

TEST(PostprocProcess, UnwritableReportIsAnnouncedAndCountsAsSuccess) {
    QTemporaryDir dir;
    ScopedCurrentDir cd(dir.path());
    writeBytes("net.sp.tmp3", "C1 a b 'cx*2'\n");
    platform::ScriptedMessages answers;
    platform::ScopedMessageService scoped(answers);
    CSpiceFileParamOperation op;
    EXPECT_EQ(op.Process("net.sp.tmp3", "net.sp", "no/such/dir/net.sp.err", 80, true, false, false,
                         false),
              1);
    EXPECT_EQ(answers.shownTexts(), QStringList({"Unable To Write :no/such/dir/net.sp.err"}));
    EXPECT_EQ(readBytes("net.sp"), "* \nC1 a b 'cx*2'\n");
}

TEST(PostprocProcess, ReaderErrorsRunOnInTheReport) {
    const ProcessRun run = process(".include a.sp\n.lib b.lib tt\n");
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.report, "********** ERROR Messages **********\n"
                          "Error: FAIL to Read in 'a.sp'FAIL to Read b.lib" +
                              kListingHeader);
}

TEST(PostprocProcess, NumbersAreWrittenInTheCLocaleUnderAGermanLocale) {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
    const ProcessRun run = process(".param w=0.5u\nM1 d g s b nch W='w*3' L=0.18u\n");
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(run.netlist, "* \n*.param w=0.5u\nM1 d g s b nch W=1.5e-06 L=1.8e-07\n");
}
