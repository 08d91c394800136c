/*
 * Checks the bus-name helpers against tables of names and expected results: widths, slices, the
 * parts FormatBusName returns per mode, and the expansion of arrayed element lines into one line
 * per element. Each test walks a local array of cases, so adding a case means adding one row. The
 * expansion tests build a NamingEnvironment before calling, then read back the messages it
 * recorded, and the error cases set an Ok answer first.
 */
#include "tests/netlist/NamingSupport.h"

#include "netlist/lines/ArrayExpansion.h"
#include "netlist/lines/BusNames.h"

#include <gtest/gtest.h>

using platform::MsgAnswer;

namespace netlist {

// Width is msb minus lsb plus one, so "a[ +2:-1]" gives 2-(-1)+1 = 4. An ascending range, more
// than 65536 bits or a bound outside int gives -1, while a plain name or a non-numeric select
// counts as one bit.
TEST(Bus, WidthOfNames) {
    const struct {
        QString name;
        int width;
    } cases[] = {
        {"a", 1},
        {"a[3:0]", 4},
        {"a[3:3]", 1},
        {"a[0:3]", -1},
        {"a[x:0]", 1},
        {"a[ +2:-1]", 4},
        {"a[5]", 1},
        {"a:b[3]", 1},
        {"a[65535:0]", 65536},
        {"a[65536:0]", -1},
        {"a[99999999999:0]", -1},
        {"a[2147483647:2147483646]", 2},
        {"a[0:-2147483648]", -1},
        // A colon before the brackets made a range of the name and a box in every run: it is
        // part of the name, and an escaped name's brackets before its last select are too.
        {"a:1[0]", 1},
        {"a:b[3:0]", 4},
        {"\\a:1[0]\\", 1},
        {"\\$abc$9$auto$fsm_map.cc:170:map_fsm$3986[0]\\", 1},
        {"\\q[1:0][0]", 1},
        {"\\e:f[3:2]", 2},
    };
    // The name is streamed into the failure text so a failing row can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(BusWidth(c.name), c.width) << c.name.toStdString();
}

// The slice runs from lsb+offset up to lsb+offset+count: "d[7:4]" with offset 1 and count 0 gives
// bit 5, and "a:b[3:0]" with 1,1 gives [2:1]. Text after the brackets is kept, a name without a
// select comes back unchanged, and a rejected range gives an empty string.
TEST(Bus, SlicesOfNames) {
    const struct {
        QString name;
        int offset;
        int count;
        QString slice;
    } cases[] = {
        {"d[7:4]", 1, 0, "d[5]"},
        {"d[7:0]", 4, 3, "d[7:4]"},
        {"a[3:0]_n", 2, 0, "a[2]_n"},
        {"a[0:3]", 0, 0, ""},
        {"clk", 5, 2, "clk"},
        {"a[99999999999:0]", 0, 0, ""},
        {"a[2147483647:2147483646]", 1, 0, "a[2147483647]"},
        {"a:b[3:0]", 1, 1, "a:b[2:1]"},
        {"\\a:1[0]\\", 1, 0, "\\a:1[0]\\"},
        {"\\e:f[3:2]", 1, 0, "\\e:f[3]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BusSlice(c.name, c.offset, c.count), c.slice) << c.name.toStdString();
    // Only the first token after leading spaces is measured, and empty input counts as one bit.
    EXPECT_EQ(FirstTokenBusWidth(""), 1);
    EXPECT_EQ(FirstTokenBusWidth("  X1[3:0] a[7:0] inv"), 4);
}

// Mode 0 gives the base name, mode 3 the msb and mode 4 the lsb. A single index gives the same
// value for both bounds, and trailing text after the select is ignored. A name with no trailing
// select, including one closed by a backslash, gives itself and "-1".
TEST(Bus, FormatBusNameModes) {
    const struct {
        QString name;
        QString mode0, mode3, mode4;
    } cases[] = {
        {"d[7:0]", "d", "7", "0"},
        {"d[5]", "d", "5", "5"},
        {"clk", "clk", "-1", "-1"},
        {"d[7:0]x", "d", "7", "0"},
        {"a:1[0]", "a:1", "0", "0"},
        {"\\a:1[0]\\", "\\a:1[0]\\", "-1", "-1"},
        {"\\q[1:0][0]", "\\q[1:0]", "0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatBusName(c.name, 0), c.mode0);
        EXPECT_EQ(FormatBusName(c.name, 3), c.mode3);
        EXPECT_EQ(FormatBusName(c.name, 4), c.mode4);
    }
}

namespace {

// The expected mismatch text is this head followed by the node pair and the line before and after
// substitution.
const QString kMismatchHead = "回路図： top\n\n下記の素子の、アレイ展開またはバスの接続部で、\n"
                              "ビット数不適合エラーが発生しました。\n\nノード名：  ";

} // namespace

// A connection as wide as a whole multiple of the element count is split evenly, so "d[7:0]" over
// four elements gives index 3 d[7:6] and index 0 d[1:0]. A single-bit net such as clk is passed
// through unchanged, and a line without an element array is returned as given.
TEST(Bus, ArrayLinePerElement) {
    const struct {
        QString array;
        QString connection;
        int index;
        QString expanded;
    } cases[] = {
        {"X1[3:0] A inv", "X1[3:0] n[3:0] inv", 2, "X1[2] n[2] inv"},
        {"X1[3:0] A inv", "X1[3:0] clk inv", 1, "X1[1] clk inv"},
        {"X1[3:0] B[1:0] r", "X1[3:0] d[7:0] r", 0, "X1[0] d[1:0] r"},
        {"X1[3:0] B[1:0] r", "X1[3:0] d[7:0] r", 3, "X1[3] d[7:6] r"},
        {"X1[3:0] A r", "X1[3:0] [n[3:0]] r", 1, "X1[1] [ n[1] ] r"},
        {"X1[3:0] A {p q}", "X1[3:0] n[3:0] {p q}", 0, "X1[0] n[0] {p q}"},
        {"X1[3:0] A {p q}", "X1[3:0] n[3:0]", 0, "X1[0] n[0] "},
        {"X1 A[1:0] r", "X1 d[1:0] r", 0, "X1 d[1:0] r"},
        {"X1 A \\a:1[0]\\ r", "X1 \\y:2[0]\\ \\a:1[0]\\ r", 0, "X1 \\y:2[0]\\ \\a:1[0]\\ r"},
    };
    NamingEnvironment env;
    model::CCircuit top;
    top.m_strCellName = "top";
    for (const auto& c : cases)
        EXPECT_EQ(ExpandArrayLine(top, c.array, c.connection, c.index), c.expanded)
            << c.connection.toStdString();
    // None of these successful expansions may raise a message.
    EXPECT_TRUE(env.messages.shown().empty());
}

TEST(Bus, ArrayLineErrors) {
    const struct {
        QString array;
        QString connection;
        QString message;
    } cases[] = {
        {"X1[3:0] A inv", "X1[3:0] n[2:0] inv",
         kMismatchHead + "A  ->  n[2:0]\n\nネットリスト行：\nX1[3:0] A inv\n-> X1[3:0] n[2:0] inv"},
        // A malformed width gives no partial line.
        {"X1[3:0] A[0:1] inv", "X1[3:0] n inv",
         "素子のアレイ展開、バスとの接続でエラーが発生しました。\nA[0:1]in : \nX1[3:0] A[0:1] "
         "inv\nX1[3:0] n inv"},
    };
    // Each case has its own environment, so shown messages never carry over between rows.
    for (const auto& c : cases) {
        NamingEnvironment env;
        // The answer is set beforehand so that the message raised by the error returns Ok.
        env.messages.answer(MsgAnswer::Ok);
        model::CCircuit top;
        top.m_strCellName = "top";
        EXPECT_EQ(ExpandArrayLine(top, c.array, c.connection, 0), "");
        EXPECT_EQ(env.messages.shownTexts(), QStringList({c.message}));
    }
}

// Expanded lines run from msb down to lsb. A rejected entry, including one whose width exceeds the
// limit, is kept as its connection line with one message.
TEST(Bus, ArrayEntries) {
    const struct {
        QString array;
        QString connection;
        QStringList lines;
        int messages;
    } cases[] = {
        {"X1[3:0] A inv",
         "X1[3:0] n[3:0] inv",
         {"X1[3] n[3] inv", "X1[2] n[2] inv", "X1[1] n[1] inv", "X1[0] n[0] inv"},
         0},
        {"X1 A inv", "X1 n inv", {"X1 n inv"}, 0},
        // Never dropped: kept unexpanded and reported.
        {"X1[0:3] A inv", "X1[0:3] n inv", {"X1[0:3] n inv"}, 1},
        {"X1[3:0] A inv", "X1[3:0] n[2:0] inv", {"X1[3:0] n[2:0] inv"}, 1},
        {"X1[3:0] A[0:1] inv", "X1[3:0] n inv", {"X1[3:0] n inv"}, 1},
        {"X1[9999999:0] A inv", "X1[9999999:0] n inv", {"X1[9999999:0] n inv"}, 1},
    };
    for (const auto& c : cases) {
        NamingEnvironment env;
        env.messages.answer(MsgAnswer::Ok);
        model::CCircuit top;
        EXPECT_EQ(ExpandArrayEntry(top, c.array, c.connection), c.lines) << c.array.toStdString();
        EXPECT_EQ(int(env.messages.shown().size()), c.messages) << c.array.toStdString();
    }
}

} // namespace netlist
