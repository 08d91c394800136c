/*
 * Checks CBinningParam, which parses one .model card into a name, a type, size ranges and a list
 * of parameter words, and writes the card back out. Each test calls ParseModelCard first, then
 * reads the getters, edits with SetParam or RemoveParam, and formats with FormatModelCard. The
 * expectations show that range limits are taken once while parsing, that lookups and edits act on
 * the first word of a name in any letter case, and that each value keeps its written text on
 * output.
 */
#include "tests/netlist/PostprocTestSupport.h"

#include "netlist/postproc/BinningParam.h"

#include <gtest/gtest.h>

using netlist::CBinningParam;

TEST(BinningCard, OnlyMosCardsWithParametersAreAccepted) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // A card is accepted only when its type is NMOS or PMOS, in any letter case, and at least one
    // word follows the type. Bipolar and diode cards are refused even when they have parameters,
    // and so is a bare ".model".
    const Case cases[] = {
        {".model nch.1 NMOS", false},
        {".model nch.1 NMOS acm", true},
        {".model q1 NPN bf=100", false},
        {".model n nmos level=1", true},
        {".MODEL p PMOS", false},
        {".model p Pmos vth0=-0.4", true},
        {".model", false},
        {".model d D is=1e-14 n=1", false},
    };
    for (const Case& c : cases) {
        CBinningParam card;
        EXPECT_EQ(card.ParseModelCard(c.text), c.accepted) << c.text;
    }
}

// When a name appears twice, the range getters take the last value (LMIN then lmin gives 2e-07)
// while GetParam takes the first. Names match in any letter case, "1u" reads as 1e-06, and the
// base and output names come from "nch.3". IsXWrefSet is true because an xwref word exists, and no
// xlref word is present.
TEST(BinningCard, ParsingKeepsWordsAndTakesTheLastRangeValue) {
    CBinningParam card;
    ASSERT_TRUE(card.ParseModelCard(
        ".model nch.3 nmos LEVEL=49 LMIN=1e-07 lmin=2e-07 Lmax=5e-07 wmin=1e-6 WMAX=1e-05 acm "
        "XL=1e-08 xwref=2 vth0=1u tox=abc"));
    EXPECT_EQ(card.GetName(), "nch.3");
    EXPECT_EQ(card.GetModelType(), "nmos");
    EXPECT_EQ(card.GetBinBaseName(), "nch");
    EXPECT_EQ(card.GetOutputName(), "nch_3");
    EXPECT_EQ(card.GetLmin(), 2e-07);
    EXPECT_EQ(card.GetParam("lmin"), 1e-07); // the first word of a name
    EXPECT_EQ(card.GetLmax(), 5e-07);
    EXPECT_EQ(card.GetWmin(), 1e-06);
    EXPECT_EQ(card.GetWmax(), 1e-05);
    EXPECT_EQ(card.GetXL(), 1e-08);
    EXPECT_TRUE(card.IsXWrefSet());
    EXPECT_FALSE(card.IsXLrefSet());
    EXPECT_EQ(card.GetParam("VTH0"), 1e-06);
    EXPECT_EQ(card.GetParam("tox"), 0);
    // A value that is no number used to be written back as 0; numbers go back as written.
    EXPECT_EQ(card.FormatModelCard(),
              ".model nch_3 nmos LEVEL=49 LMIN=1e-07 lmin=2e-07 Lmax=5e-07 wmin=1e-6 WMAX=1e-05 "
              "acm XL=1e-08 xwref=2 vth0=1u tox=abc ");
}

// The read value is the leading number, with its scale suffix applied: "1u" gives 1e-6, "1.0v"
// gives 1, "3.3.0" gives 3.3 and "0.5+dv" gives 0.5. Braces, quotes, bare names, an empty value
// and "(" read as 0. The written value is always the text as it came.
TEST(BinningCard, ValuesThatAreNoNumberAreWrittenAsTheyCame) {
    struct Case {
        const char* value;
        double read;
        const char* written;
    };
    // Expressions and key words used to be written back as their numeric prefix, or 0; numbers
    // with a scale suffix were read without it.
    const Case cases[] = {
        {"0.45", 0.45, "0.45"},    {"-.5", -0.5, "-.5"},  {"1.0v", 1, "1.0v"},   {"1u", 1e-6, "1u"},
        {"3.3.0", 3.3, "3.3.0"},   {"{a+b}", 0, "{a+b}"}, {"'a*2'", 0, "'a*2'"}, {"dv", 0, "dv"},
        {"0.5+dv", 0.5, "0.5+dv"}, {"", 0, ""},           {"(", 0, "("},
    };
    for (const Case& c : cases) {
        CBinningParam card;
        ASSERT_TRUE(card.ParseModelCard(QString(".model n.1 NMOS vth0=") + c.value));
        EXPECT_EQ(card.GetParam("vth0"), c.read) << c.value;
        EXPECT_EQ(card.FormatModelCard(), QString(".model n_1 NMOS vth0=") + c.written + " ")
            << c.value;
    }
}

// The base name is everything before the last dot and is empty when there is no dot. The output
// name replaces every dot with an underscore. The double space produces an empty word, which is
// kept, and every word is followed by one space.
TEST(BinningCard, NamesAndFormatting) {
    struct Case {
        const char* text;
        const char* base;
        const char* output;
        const char* formatted;
    };
    const Case cases[] = {
        {".model nch.1 NMOS level=49 lmin=1.8e-07 lmax=5e-07 acm", "nch", "nch_1",
         ".model nch_1 NMOS level=49 lmin=1.8e-07 lmax=5e-07 acm "},
        {".model a.b.c PMOS k=0.0125", "a.b", "a_b_c", ".model a_b_c PMOS k=0.0125 "},
        {".model plain NMOS  x", "", "plain", ".model plain NMOS  x "}, // empty word kept
    };
    for (const Case& c : cases) {
        CBinningParam card;
        ASSERT_TRUE(card.ParseModelCard(c.text)) << c.text;
        EXPECT_EQ(card.GetBinBaseName(), c.base);
        EXPECT_EQ(card.GetOutputName(), c.output);
        EXPECT_EQ(card.FormatModelCard(), c.formatted);
    }
}

// The first call fails because the first XL word holds 1e-08. SetParam gives the bare word "flag"
// the value 2. Once the first XL is removed, xl=0 becomes the first word of that name and matches
// -0.0, because -0.0 compares equal to 0. The second lmin removal finds nothing left.
TEST(BinningCard, EditingTouchesOnlyTheFirstParameterOfAName) {
    CBinningParam card;
    ASSERT_TRUE(card.ParseModelCard(".model n.1 NMOS XL=1e-08 xl=0 flag lmin=1e-07"));
    EXPECT_FALSE(card.RemoveParamIfValue("xl", 0)); // the first XL has another value
    EXPECT_TRUE(card.SetParam("flag", 2));
    EXPECT_FALSE(card.SetParam("absent", 1));
    EXPECT_TRUE(card.RemoveParam("XL"));
    EXPECT_TRUE(card.RemoveParamIfValue("XL", -0.0));
    EXPECT_TRUE(card.RemoveParam("LMIN"));
    EXPECT_FALSE(card.RemoveParam("lmin"));
    EXPECT_EQ(card.FormatModelCard(), ".model n_1 NMOS flag=2 ");
    EXPECT_EQ(card.GetLmin(), 1e-07); // the range outlives its words
}

// A size is inside only when lmin <= l < lmax and wmin <= w < wmax. An L equal to lmax or a W
// equal to wmax is outside, and so is a value just below either minimum.
TEST(BinningCard, RangesAreHalfOpen) {
    CBinningParam card;
    ASSERT_TRUE(card.ParseModelCard(".model n.1 NMOS lmin=1e-07 lmax=5e-07 wmin=1e-06 wmax=1e-05"));
    struct Case {
        double l;
        double w;
        bool inside;
    };
    const Case cases[] = {
        {1e-07, 1e-06, true},     {5e-07, 2e-06, false}, {4.99e-07, 9.99e-06, true},
        {0.99e-07, 2e-06, false}, {2e-07, 1e-05, false}, {2e-07, 0.99e-06, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(card.InRange(c.l, c.w), c.inside) << c.l << " " << c.w;

    // A card with no range words holds no size at all, not even (0, 0).
    CBinningParam empty;
    ASSERT_TRUE(empty.ParseModelCard(".model n.2 NMOS level=8"));
    EXPECT_FALSE(empty.InRange(0, 0));
}
