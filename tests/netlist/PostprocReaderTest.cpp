#include "tests/netlist/PostprocTestSupport.h"

#include "netlist/postproc/SpiceFileParamOperation.h"
#include "platform/core/ScriptedMessages.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using netlist::CSpiceFileParamOperation;
using namespace postproc_test;

namespace {

QStringList box(const CSpiceFileParamOperation& op, const QString& text, int banner) {
    QStringList lines;
    op.WriteCommentBox(lines, text, banner);
    return lines;
}

QString postprocDir() {
    return dataDir() + "/postproc";
}

} // namespace

TEST(PostprocReader, IncludeIsFramedAndAKeywordAloneDisappears) {
    ScopedCurrentDir cd(postprocDir());
    CSpiceFileParamOperation op;
    QStringList out;
    ASSERT_EQ(op.ReadSpiceFile(out, "include.sp", {}, 0), 1);
    QStringList expected{"* top"};
    expected << box(op, "HEAD of '.INCLUDE 'models.sp''", 0) << "models line"
             << box(op, "END of '.INCLUDE 'models.sp''", 1) << "R1 a b 1k";
    EXPECT_EQ(out, expected);
    EXPECT_TRUE(op.GetErrors().isEmpty());
}

TEST(PostprocReader, LibrarySectionsTakeOnlyTheirLines) {
    ScopedCurrentDir cd(postprocDir());
    struct Case {
        QString section;
        QStringList expected;
        int result = 1;
    };
    CSpiceFileParamOperation op;
    const QString nested = ".lib 'corner.lib' common";
    // As in ngspice, only the first section of a name is read: the later sections TT and tt
    // used to be read too.
    QStringList tt{"tt line 1"};
    tt << box(op, "HEAD of " + nested, 0) << "common line" << box(op, "END of " + nested, 1);
    const Case cases[] = {
        // As in ngspice, section names are found whatever their case: TT was not found in tt.
        {"tt", tt},
        {"TT", tt},
        {"Tt", tt},
        {"common", {"common line"}},
        // A section the file lacks used to be read as empty, and the run went on without it.
        {"ff", {}, 0},
    };
    for (const Case& c : cases) {
        QStringList out;
        EXPECT_EQ(op.ReadSpiceFile(out, "corner.lib", c.section, 1), c.result)
            << c.section.toStdString();
        EXPECT_EQ(out, c.expected) << c.section.toStdString();
    }
}

TEST(PostprocReader, WholeLibraryFileDropsSectionHeadersButKeepsEndLines) {
    ScopedCurrentDir cd(postprocDir());
    CSpiceFileParamOperation op;
    QStringList out;
    op.ReadSpiceFile(out, "corner.lib", {}, 1);
    const QString nested = ".lib 'corner.lib' common";
    QStringList expected{"* corner library", "tt line 1"};
    expected << box(op, "HEAD of " + nested, 0) << "common line" << box(op, "END of " + nested, 1)
             << ".endl tt"
             << "TT line"
             << ".endl"
             << "common line"
             << ".endl common"
             << "tt line 2"
             << ".endl";
    EXPECT_EQ(out, expected);
}

// Indented control lines used to be passed on as plain lines.
TEST(PostprocReader, IndentedIncludeAndLibraryLinesAreFollowed) {
    QTemporaryDir dir;
    ScopedCurrentDir cd(dir.path());
    writeBytes("c.lib", ".lib top\n  .lib 'c.lib' inner\ntop line\n.endl\n"
                        "\t.LIB inner\ninner line\n  .endl inner\n");
    writeBytes("inc.sp", "inc line\n");
    writeBytes("top.sp", "  .lib 'c.lib' top\n\t.include 'inc.sp'\n");
    CSpiceFileParamOperation op;
    QStringList out;
    ASSERT_EQ(op.ReadSpiceFile(out, "top.sp", {}, 0), 1);
    const QString lib = "  .lib 'c.lib' top";
    const QString inner = "  .lib 'c.lib' inner";
    const QString include = "\t.include 'inc.sp'";
    QStringList expected;
    expected << box(op, "HEAD of " + lib, 0) << box(op, "HEAD of " + inner, 0) << "inner line"
             << box(op, "END of " + inner, 1) << "top line" << box(op, "END of " + lib, 1)
             << box(op, "HEAD of '" + include + "'", 0) << "inc line"
             << box(op, "END of '" + include + "'", 1);
    EXPECT_EQ(out, expected);
    EXPECT_TRUE(op.GetErrors().isEmpty());
}

// A relative name used to be looked for in the current folder only.
TEST(PostprocReader, RelativeNamesAreAlsoLookedForBesideTheIncludingFile) {
    QTemporaryDir dir;
    ScopedCurrentDir cd(dir.path());
    QDir(dir.path()).mkpath("pdk/tt");
    writeBytes("pdk/tt/corner.spice", ".include 'nonfet.spice'\n.include '../common.spice'\n"
                                      ".include 'here.spice'\n");
    writeBytes("pdk/tt/nonfet.spice", "nonfet line\n");
    writeBytes("pdk/common.spice", "common line\n");
    writeBytes("pdk/tt/here.spice", "not taken\n");
    writeBytes("here.spice", "current folder first\n");
    writeBytes("top.sp", ".include 'pdk/tt/corner.spice'\n");
    CSpiceFileParamOperation op;
    QStringList out;
    ASSERT_EQ(op.ReadSpiceFile(out, "top.sp", {}, 0), 1);
    QStringList texts;
    for (const QString& line : out) {
        if (!line.startsWith('*'))
            texts << line;
    }
    EXPECT_EQ(texts, QStringList({"nonfet line", "common line", "current folder first"}));
    EXPECT_TRUE(op.GetErrors().isEmpty()) << op.GetErrors().join("|").toStdString();
}

// Double-quoted names and .inc used to be passed over, and a comment after a section header hid
// the section.
TEST(PostprocReader, QuotedNamesIncAndCommentsOnInclusionLines) {
    QTemporaryDir dir;
    ScopedCurrentDir cd(dir.path());
    writeBytes("inc.sp", "inc line\n");
    writeBytes("c.lib", ".lib tt ; typical\nlib line\n.endl tt\n");
    // A quoted name with a blank used to be cut at the blank.
    QDir(dir.path()).mkpath("Linear Technology");
    writeBytes("Linear Technology/my lib.lib", ".lib tt\nblank lib line\n.endl tt\n");
    writeBytes("top.sp", ".include \"inc.sp\"\n.inc 'inc.sp' ; again\n\t.INC inc.sp\n"
                         ".lib \"c.lib\" tt $ typical\n.incx inc.sp\n"
                         ".include \"Linear Technology/my lib.lib\"\n"
                         ".lib 'Linear Technology/my lib.lib' tt\n");
    CSpiceFileParamOperation op;
    QStringList out;
    ASSERT_EQ(op.ReadSpiceFile(out, "top.sp", {}, 0), 1);
    EXPECT_EQ(out.filter(QRegularExpression("^[^*]")),
              QStringList({"inc line", "inc line", "inc line", "lib line", ".incx inc.sp",
                           "blank lib line", ".endl tt", "blank lib line"}));
    EXPECT_EQ(out.filter("HEAD of").size(), 6);
    EXPECT_TRUE(op.GetErrors().isEmpty()) << op.GetErrors().join("|").toStdString();
}

// Included files that cannot be read are listed for the report, whose one box announces them;
// only the netlist itself has a box of its own.
TEST(PostprocReader, MissingFilesAreBoxedAndListed) {
    QTemporaryDir dir;
    ScopedCurrentDir cd(dir.path());
    writeBytes("top.sp", ".include 'gone.sp'\n.lib gone.lib tt\nR1 a b 1\n");
    platform::ScriptedMessages answers{platform::MsgAnswer::Ok};
    platform::ScopedMessageService scoped(answers);
    CSpiceFileParamOperation op;
    QStringList out;
    ASSERT_EQ(op.ReadSpiceFile(out, "top.sp", {}, 0), 1);

    QStringList expected;
    expected << box(op, "HEAD of '.include 'gone.sp''", 0) << ".include 'gone.sp'"
             << box(op, "Error: FAIL to Read in 'gone.sp'", 1)
             << box(op, "HEAD of .lib gone.lib tt", 0) << ".lib gone.lib tt"
             << box(op, "FAIL to Read gone.lib", 1) << "R1 a b 1";
    EXPECT_EQ(out, expected);
    EXPECT_EQ(op.GetErrors(),
              QStringList({"Error: FAIL to Read in 'gone.sp'", "FAIL to Read gone.lib"}));
    EXPECT_TRUE(answers.shownTexts().isEmpty());

    QStringList none;
    EXPECT_EQ(op.ReadSpiceFile(none, "absent.sp", {}, 0), 0);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(answers.shownTexts(), QStringList({"Unable To Read :absent.sp"}));
    EXPECT_FALSE(answers.hadUnexpected());
}

TEST(PostprocReader, SelfInclusionStopsAtTheDepthLimit) {
    ScopedCurrentDir cd(postprocDir());
    CSpiceFileParamOperation op;
    QStringList out;
    op.ReadSpiceFile(out, "selfinc.sp", {}, 0);
    EXPECT_EQ(out.filter("HEAD of").size(), 99);
    EXPECT_EQ(out.filter("self line").size(), 100);
    EXPECT_TRUE(op.GetErrors().isEmpty());
}

TEST(PostprocReader, RepeatedSelfInclusionStopsAtTheLineBudget) {
    QTemporaryDir dir;
    ScopedCurrentDir cd(dir.path());
    // Two inclusions per level would double the netlist at each of 99 levels.
    writeBytes("twice.sp", ".include twice.sp\n.include twice.sp\nline\n");
    CSpiceFileParamOperation op;
    op.SetInclusionLineBudget(2000);
    QStringList out;
    op.ReadSpiceFile(out, "twice.sp", {}, 0);
    // Beyond the budget only the END boxes of the open inclusions follow.
    EXPECT_LT(out.size(), 2000 + 4 * CSpiceFileParamOperation::kMaxIncludeDepth);
    ASSERT_EQ(op.GetErrors().size(), 1);
    EXPECT_TRUE(op.GetErrors()[0].startsWith("Error: inclusion stopped"))
        << op.GetErrors()[0].toStdString();
    EXPECT_EQ(out.filter("Error: inclusion stopped").size(), 1);
}

TEST(PostprocReader, TheNetlistsOwnLinesDoNotCountAgainstTheBudget) {
    struct Case {
        const char* title;
        QByteArray included;
        bool stopped;
    };
    const Case cases[] = {
        {"small include", "small line\n", false},
        {"self inclusion", "small line\n.include inc.sp\n.include inc.sp\n", true},
    };
    const qsizetype budget = 200;
    QByteArray top;
    for (int i = 0; i < 3 * budget; ++i)
        top += "R" + QByteArray::number(i) + " a b 1k\n";
    top += ".include inc.sp\nlast\n";
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ScopedCurrentDir cd(dir.path());
        writeBytes("top.sp", top);
        writeBytes("inc.sp", c.included);
        CSpiceFileParamOperation op;
        op.SetInclusionLineBudget(budget);
        QStringList out;
        ASSERT_EQ(op.ReadSpiceFile(out, "top.sp", {}, 0), 1) << c.title;
        EXPECT_TRUE(out.contains("small line")) << c.title;
        EXPECT_EQ(out.last(), "last") << c.title;
        EXPECT_EQ(out.filter("Error: inclusion stopped").size(), c.stopped ? 1 : 0) << c.title;
        EXPECT_EQ(op.GetErrors().size(), c.stopped ? 1 : 0) << c.title;
        EXPECT_LT(out.size(), 3 * budget + budget + 4 * CSpiceFileParamOperation::kMaxIncludeDepth)
            << c.title;
    }
}

TEST(PostprocReader, ByteOrderMarkAndCarriageReturnsAreDropped) {
    QTemporaryDir dir;
    ScopedCurrentDir cd(dir.path());
    writeBytes("top.sp", "\xEF\xBB\xBF.lib lib.sp sec\r\nR1 a b 1\r\nlast\r");
    writeBytes("lib.sp", "\xEF\xBB\xBF.lib sec\r\ninside\r\n.endl\r\n");
    platform::ScriptedMessages answers;
    platform::ScopedMessageService scoped(answers);
    CSpiceFileParamOperation op;
    QStringList out;
    op.ReadSpiceFile(out, "top.sp", {}, 0);
    QStringList expected;
    expected << box(op, "HEAD of .lib lib.sp sec", 0) << "inside"
             << box(op, "END of .lib lib.sp sec", 1) << "R1 a b 1"
             << "last\r";
    EXPECT_EQ(out, expected);
    EXPECT_TRUE(answers.shown().empty());
}

TEST(PostprocReader, StatementsAreJoinedAndNormalised) {
    struct Case {
        QStringList input;
        QStringList expected;
    };
    const Case cases[] = {
        {{"M1 d g s b nch", "+ W = 2u", "+\tL=1u"}, {"M1 d g s b nch W=2u L=1u"}},
        {{"R1 a b 1k", "* note", "+ tc=1"}, {"* note", "R1 a b 1k tc=1"}},
        {{"+ a=1"}, {" a=1"}},
        {{"X1 a b sub p = '1 + 2'"}, {"X1 a b sub p='1+2'"}},
        // A brace expression used to keep its blanks and fall apart into several words.
        {{"E1 a b VALUE={V(c) * 2}"}, {"E1 a b VALUE={V(c)*2}"}},
        {{".model n nmos vth0 = { 0.5 + x * (1 + y) } k1=1"},
         {".model n nmos vth0={0.5+x*(1+y)} k1=1"}},
        {{"B1 x 0 v='(a + b)'"}, {"B1 x 0 v='(a+b)'"}},
        {{"V1 a 0 'unpaired  + quote x"}, {"V1 a 0 'unpaired+quotex"}},
        {{"*\tkept  as\tis", "", "  ", "\t"}, {"*\tkept  as\tis"}},
        {{"  R2\ta  b 1 "}, {" R2 a b 1 "}},
        {{"C1 a b 1p", "C2 a b 2p"}, {"C1 a b 1p", "C2 a b 2p"}},
        // Indented "+" lines used to come out as statements of their own.
        {{".param", " +a=2", "\t +b=3"}, {".param a=2 b=3"}},
        {{".model d1 d is=1e-14", "   + n=1.2"}, {".model d1 d is=1e-14 n=1.2"}},
        // End-of-line comments used to become words and swallow the lines joined after them.
        {{"R1 1 0 1k ; note", "+ m=2"}, {"R1 1 0 1k m=2"}},
        {{"R1 1 0 1k;note", " + m=2 $ two"}, {"R1 1 0 1k m=2"}},
        {{".param a=1 ; was a=2"}, {".param a=1"}},
        {{".model d1 d", "+ pb = 0.729 ; Units: volt", "+ mj=0.44 $"},
         {".model d1 d pb=0.729 mj=0.44"}},
        // A "$" after a blank begins a comment, but for a variable's name in a .control block;
        // a line that is a comment alone stays.
        {{"R1 a$1 0 1k $x", "+ m=2"}, {"R1 a$1 0 1k m=2"}},
        {{"$a b $c", "+ m=2"}, {"$a b m=2"}},
        {{".control", "echo $foo ; note", ".endc", "R1 a 0 1 $ x"},
         {".control", "echo $foo", ".endc", "R1 a 0 1"}},
        {{"; note", "  $ note"}, {"; note", " $ note"}},
        // An indented "*" line used to end the statement, and its "+" line then began one.
        {{"R1 1 0", "  * the value follows", "\t* and again", "+ 2k"},
         {"* the value follows", "* and again", "R1 1 0 2k"}},
        // Comments behind a statement used to come before it: the box that ends an included
        // file stood before the file's last statement, as if it were the next file's.
        {{"R1 1 0 1k", "* END of inc.sp", "R2 1 0 2k", "* one", "* two"},
         {"R1 1 0 1k", "* END of inc.sp", "R2 1 0 2k", "* one", "* two"}},
        {{".control", "op", "* note", "print all", ".endc"},
         {".control", "op", "* note", "print all", ".endc"}},
        // The simulator's own statements used to get blanks inside their parentheses, which
        // its measure and print parsers refuse.
        {{".meas tran vmax MAX v(b)", ".measure tran t1 when v(b) = 0.5 rise=1"},
         {".meas tran vmax MAX v(b)", ".measure tran t1 when v(b)=0.5 rise=1"}},
        {{".print tran v(a,b) i(v1)", ".four 1k v(b)"},
         {".print tran v(a,b) i(v1)", ".four 1k v(b)"}},
        {{".control", "meas tran vm  max", "+ v(b)", "let x = 'a  b' ; note", ".endc",
          "R1 a ( b )"},
         {".control", "meas tran vm  max v(b)", "let x = 'a  b'", ".endc", "R1 a ( b )"}},
        {{".func area(w, l) { w * l }"}, {".func area(w, l) {w*l}"}},
        {{"GCL out 0 TABLE {V(in)} = (-1,-1) (-0.04, 0)", "B1 o 0 V = v(in) * 2"},
         {"GCL out 0 TABLE {V(in)}=(-1,-1) (-0.04, 0)", "B1 o 0 V=v(in) * 2"}},
        {{"E1 o 0 POLY(1) in 0 0 2", "E2 o 0 in 0 2"},
         {"E1 o 0 POLY(1) in 0 0 2", "E2 o 0 in 0 2"}},
        {{".if (corner == 1)", ".elseif (corner==2)"}, {".if (corner==1)", ".elseif (corner==2)"}},
    };
    for (const Case& c : cases) {
        CSpiceFileParamOperation op;
        QStringList out;
        op.NormaliseStatements(c.input, out);
        EXPECT_EQ(out, c.expected) << c.input.join(" | ").toStdString();
    }
}
