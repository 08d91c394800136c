/*
 * Checks the keyword tables and the orientation codes of CCirvoElement. Lookups match whole words
 * with case. The eight codes map to a quarter-turn count from 0 to 3 and a mirror flag, and
 * rotating, mirroring and placing points on the sheet follow those codes.
 */
#include "tests/model/ModelFixtures.h"

#include "model/CCirvoElement.h"
#include "model/Keywords.h"

#include <gtest/gtest.h>

namespace model {

TEST(ModelKeywords, TablesMatchWordsExactly) {
    EXPECT_EQ(FindKeyword(ViewNames(), "Schema"), ViewKind::Schema);
    // Matching is exact: a change of case or a leading space gives -1.
    EXPECT_EQ(FindKeyword(ViewNames(), "schema"), -1);
    EXPECT_EQ(FindKeyword(ViewNames(), " Schema"), -1);
    EXPECT_EQ(ModeNames()[EditMode::Fixed], "Fixed");
    EXPECT_EQ(ModeNames()[EditMode::Netlist], "Netlist");
    EXPECT_EQ(ModeNames()[EditMode::Info], "Info");
    EXPECT_EQ(FormatNames()[NetlistFormat::Edif2], "EDIF2");
    EXPECT_EQ(FormatNames()[NetlistFormat::Verilog], "verilog");
    EXPECT_EQ(AnchorNames()[TextAnchor::CenterCenter], "CenterCenter");
    EXPECT_EQ(ModeNames().size(), 16);
    EXPECT_EQ(AnchorNames().size(), 9);
}

TEST(ModelOrientation, CodesConvertBothWays) {
    const struct {
        QString code;
        int rotation;
        int mirror;
    } codes[] = {{"R0", 0, 0}, {"R90", 1, 0},  {"RXY", 2, 0}, {"R270", 3, 0},
                 {"RX", 0, 1}, {"R90Y", 1, 1}, {"RY", 2, 1},  {"R90X", 3, 1}};
    for (const auto& c : codes) {
        CCirvoElement e;
        EXPECT_TRUE(e.SetOrient(c.code));
        EXPECT_EQ(e.m_nRotation, c.rotation) << c.code.toStdString();
        EXPECT_EQ(e.m_bMirror, c.mirror) << c.code.toStdString();
        EXPECT_EQ(e.GetOrient(), c.code);
    }
}

TEST(ModelOrientation, UnknownCodesLeaveThePlacement) {
    CCirvoElement e;
    e.SetOrient("R90X");
    // Rejected codes leave the placement as it was, but the empty code resets it to R0. A rotation
    // past 3 or a mirror flag past 1 makes GetOrient return an empty text.
    for (const QString bad : {"r90", "R45", " R0", "RX "})
        e.SetOrient(bad);
    EXPECT_EQ(e.GetOrient(), "R90X");
    e.SetOrient("");
    EXPECT_EQ(e.GetOrient(), "R0");
    e.m_nRotation = 4;
    EXPECT_EQ(e.GetOrient(), "");
    e.m_nRotation = 0;
    e.m_bMirror = 2;
    EXPECT_EQ(e.GetOrient(), "");
}

TEST(ModelOrientation, RotateAndMirror) {
    const struct {
        QString from;
        void (CCirvoElement::*op)();
        QString to;
    } cases[] = {
        {"R90", &CCirvoElement::MirrorX, "R90X"}, {"R0", &CCirvoElement::MirrorY, "RY"},
        {"R270", &CCirvoElement::Rotate, "R0"},   {"R90X", &CCirvoElement::Rotate, "RX"},
        {"RX", &CCirvoElement::MirrorX, "R0"},    {"R270", &CCirvoElement::MirrorX, "R90Y"},
        {"RXY", &CCirvoElement::MirrorY, "RX"},   {"RY", &CCirvoElement::ToggleMirror, "RXY"},
    };
    // In these cases Rotate adds a quarter turn and keeps the mirror (R270 to R0, R90X to RX).
    // MirrorX flips the mirror flag and swaps turns 1 and 3 (R90 to R90X, R270 to R90Y).
    for (const auto& c : cases) {
        CCirvoElement e;
        e.SetOrient(c.from);
        (e.*c.op)();
        EXPECT_EQ(e.GetOrient(), c.to) << c.from.toStdString();
    }
}

TEST(ModelOrientation, ToSheetPlacesCellPoints) {
    const struct {
        QString code;
        QPoint at;
    } cases[] = {{"R0", {103, 207}}, {"R90", {93, 203}},  {"RXY", {97, 193}}, {"R270", {107, 197}},
                 {"RX", {97, 207}},  {"R90Y", {93, 197}}, {"RY", {103, 193}}, {"R90X", {107, 203}}};
    // Point (3, 7) is placed from origin (100, 200). R90 maps (x, y) to (100 - y, 200 + x), giving
    // (93, 203), and RX negates x, giving (97, 207).
    for (const auto& c : cases) {
        CCirvoElement e;
        e.SetOrigin(QPoint(100, 200));
        e.SetOrient(c.code);
        EXPECT_EQ(e.ToSheet(3, 7), c.at) << c.code.toStdString();
    }
}

} // namespace model
