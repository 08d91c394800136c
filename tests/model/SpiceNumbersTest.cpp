/*
 * Checks the SPICE number helpers and the MOSFET line rewriter against tables of inputs and
 * expected outputs. SuffixToExponent and SpiceValue turn unit letters into exponents and read a
 * value from text, and FormatSpiceValue writes a value back with a U or P unit or in e-notation.
 * AddMosDiffusionParams, mostly reached through Rewritten, adds units to W and L and appends AD,
 * AS, PD, PS, NRD and NRS to a line. It returns the text with a complaint and a note, so the
 * MOSFET tests also check that nothing reached the scripted message service.
 */
#include "tests/model/ModelFixtures.h"

#include "model/AppContext.h"
#include "model/Keywords.h"
#include "model/MosDiffusionParams.h"
#include "model/SpiceNumbers.h"
#include "platform/core/ScriptedMessages.h"
#include "tests/support/DecimalCommaLocale.h"

#include <clocale>

#include <gtest/gtest.h>

namespace model {

// The rewrite swaps every suffix letter wherever it stands, so 'uu' becomes 'E-6u' and the n of
// 'nan' becomes 'E-9', and M is read as milli like m. SpiceValue is expected to read only the
// leading number: '2nU' gives 2e-9 although its rewrite carries a second exponent, 'uu' and 'nan'
// give 0, and '0x10' gives 0 because the reading stops at the x.
TEST(ModelSpiceNumbers, SuffixesBecomeExponents) {
    const struct {
        QString text;
        QString exponent;
        double value;
    } cases[] = {
        {"2u", "2E-6", 2e-6},     {"1.0U", "1.0E-6", 1e-6},
        {"3n", "3E-9", 3e-9},     {"5P", "5E-12", 5e-12},
        {"4m", "4E-3", 4e-3},     {"4M", "4E-3", 4e-3},
        {"2nU", "2E-9E-6", 2e-9}, {"7", "7", 7},
        {"uu", "E-6u", 0},        {" 1.5e2", " 1.5e2", 150},
        {"nan", "E-9an", 0},      {"0x10", "0x10", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SuffixToExponent(c.text), c.exponent) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(SpiceValue(c.text), c.value) << c.text.toStdString();
    }
}

// Exact multiples of a micro come out in U, such as 0.01 as 10000U and 12.5e-6 as 12.5U, and small
// values in P, such as 1e-10 as 100P and zero as 0P. 0.0100001 and 0.5 fall back to three-decimal
// e-notation. 5e-7 and 5.1e-7 land on different units, 500000P against 0.51U, so the table fixes
// that choice as well.
TEST(ModelSpiceNumbers, FormatWithUnits) {
    const struct {
        double value;
        QString text;
    } cases[] = {
        {0.01, "10000U"},   {0.0100001, "1.000e-02"},
        {5e-7, "500000P"},  {6e-6, "6U"},
        {12.5e-6, "12.5U"}, {2e-12, "2P"},
        {1e-10, "100P"},    {0, "0P"},
        {-1e-12, "-1P"},    {0.5, "5.000e-01"},
        {5.1e-7, "0.51U"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatSpiceValue(c.value), c.text) << c.value;
}

// The helpers must not follow the C locale's decimal separator: under a comma locale the output
// still uses a point, and '1.5u' still reads as 1.5e-6. Without such a locale the test is skipped
// rather than passing unchecked.
TEST(ModelSpiceNumbers, DecimalCommaLocaleChangesNothing) {
    DecimalCommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << DecimalCommaLocale::missingNote;
    EXPECT_EQ(FormatSpiceValue(12.5e-6), "12.5U");
    EXPECT_EQ(FormatSpiceValue(0.5), "5.000e-01");
    EXPECT_DOUBLE_EQ(SpiceValue("1.5u"), 1.5e-6);
}

// The line rewritten with the SPICE options addU, capa and capaN set in options.
MosLine Rewritten(const QString& line, bool addU, bool capa, bool capaN,
                  EditorSettings options = {}) {
    // The flags are set on a copy of the options, so the caller's sizes such as Capa_ld and
    // Capa_wd pass through, while the three switches are always the ones given.
    options.bAddU_Spice = addU;
    options.bCapa = capa;
    options.bCapaN = capaN;
    return AddMosDiffusionParams(line, options, NetlistFormat::Spice);
}

// In the first row the default options give AD = 2u × 1u = 2P, PD = (2u + 1u) × 2 = 6U and NRD =
// 1u / 2u = 0.5. A rewritten line comes back normalized and ending in a blank: keys uppercased,
// the tab and ' , ' turned into single blanks, blanks around '=' dropped. A value already ending
// in u keeps its unit, while '2n' still gains a U. Lines that already carry AD or NRD get nothing
// more of that group, and with all three switches off the line is returned untouched.
TEST(ModelMosParams, RewrittenLines) {
    ScopedAppContext context;
    platform::ScriptedMessages answers;
    platform::ScopedMessageService service(answers);
    const struct {
        QString line;
        bool addU, capa, capaN;
        QString result;
    } cases[] = {
        {"M1 d g s b nch W=2u L=1u", false, true, true,
         "M1 d g s b nch W=2u L=1u  AD=2P AS=2P PD=6U PS=6U NRD=5.000e-01 NRS=5.000e-01"},
        {"m1 d g s b nch w=2 l=0.5", true, false, false, "m1 d g s b nch W=2U L=0.5U "},
        {"m1 d g s b nch w=2n l=1u", true, false, false, "m1 d g s b nch W=2nU L=1u "},
        {"M1 d g s b nch W=2u L=1u ad=1p", false, true, false, "M1 d g s b nch W=2u L=1u ad=1p "},
        {"M1 d g s b nch W=2u L=1u NRD=3", false, false, true, "M1 d g s b nch W=2u L=1u NRD=3 "},
        {"M1 d g s b nch off IC=0.5,0.2,0.1 W=2u L=1u m=2", true, false, false,
         "M1 d g s b nch off IC=0.5,0.2,0.1 W=2u L=1u m=2 "},
        {"M1\td g s b nch L = 1u , W = 4u", true, false, false, "M1 d g s b nch L=1u W=4u "},
        {"M1 d g s b nch W=2u L=1u", false, false, false, "M1 d g s b nch W=2u L=1u"},
        // Commas and "==" inside braces were made blanks: {max(a,b)} came out {max(a b)}.
        {"M1 d g s b nch W={max(wa,wb)} L={s==1?1u:2u} m=2", true, false, false,
         "M1 d g s b nch W={max(wa,wb)} L={s==1?1u:2u} m=2 "},
    };
    for (const auto& c : cases) {
        const MosLine mos = Rewritten(c.line, c.addU, c.capa, c.capaN);
        EXPECT_EQ(mos.text, c.result) << c.line.toStdString();
        EXPECT_TRUE(mos.complaint.isEmpty()) << c.line.toStdString();
    }
    EXPECT_TRUE(answers.shown().empty());

    // The diffusion sizes come with the options.
    EditorSettings options;
    // With Capa_ld 2u and Capa_wd 0.5u, W=3u has an effective width of 3u − 2 × 0.5u = 2u. So AD =
    // 2u × 2u = 4P, PD = (2u + 2u) × 2 = 8U and NRD = 2u / 2u = 1.
    options.Capa_ld = "2u";
    options.Capa_wd = "0.5u";
    EXPECT_EQ(Rewritten("M1 d g s b nch W=3u L=1u", false, true, true, options).text,
              "M1 d g s b nch W=3u L=1u  AD=4P AS=4P PD=8U PS=8U NRD=1.000e+00 NRS=1.000e+00");
}

TEST(ModelMosParams, TheMicroUnitGoesOnNumbersOnly) {
    // 'wn*2' became 'wn*2'U and wn became wnU, in SPICE and CDL: ngspice stopped on both.
    ScopedAppContext context;
    const struct {
        QString line;
        QString result;
    } cases[] = {
        {"M1 d g s b n W='wn*2' L=0.5", "M1 d g s b n W='wn*2' L=0.5U "},
        {"M1 d g s b n W=wn L=lmin", "M1 d g s b n W=wn L=lmin "},
        {"M1 d g s b n W={wn*2} L=1", "M1 d g s b n W={wn*2} L=1U "},
        {"M1 d g s b n W=2*wn L=.5", "M1 d g s b n W=2*wn L=.5U "},
        {"M1 d g s b n W=2 L=1e-1", "M1 d g s b n W=2U L=1e-1U "},
        {"M1 d g s b n W=2n L=3um", "M1 d g s b n W=2nU L=3um "},
        {"M1 d g s b n W=-2 L=+1", "M1 d g s b n W=-2U L=+1U "},
    };
    // Each format has its own switch, bAddU_Spice or bAddU_Cdl, and the same table must hold for
    // both. Only plain numbers gain the U, whether signed, with an exponent or with a leading
    // point. Names, quoted or braced expressions and '3um' are left as written.
    for (const int format : {NetlistFormat::Spice, NetlistFormat::Cdl}) {
        EditorSettings options;
        (format == NetlistFormat::Spice ? options.bAddU_Spice : options.bAddU_Cdl) = 1;
        for (const auto& c : cases) {
            const MosLine mos = AddMosDiffusionParams(c.line, options, format);
            EXPECT_EQ(mos.text, c.result) << format << " " << c.line.toStdString();
            EXPECT_TRUE(mos.complaint.isEmpty() && mos.note.isEmpty()) << c.line.toStdString();
        }
    }
}

TEST(ModelMosParams, AParameterisedWidthGetsItsDiffusionAsExpressions) {
    // Such a width read as 0: AD=0P AS=0P PD=2U PS=2U, and NRD,NRS called the line invalid.
    ScopedAppContext context;
    // For a width that is not a number, the diffusion is written as brace expressions around the
    // width's text, with the default length 1e-06: AD = (w)·1e-06, PD = ((w) + 1e-06)·2 and NRD =
    // 1e-06/(w). Quotes and blanks inside braces are stripped, so '{ wn*2 }' and 'wn*2' in quotes
    // give the same inner text as '{wn*2}'. A bare name is wrapped as it stands.
    const QString areas = " AD={(wn*2)*1e-06} AS={(wn*2)*1e-06} PD={((wn*2)+1e-06)*2} "
                          "PS={((wn*2)+1e-06)*2}";
    const QString squares = " NRD={1e-06/(wn*2)} NRS={1e-06/(wn*2)}";
    const struct {
        QString width;
        bool capa, capaN;
        QString appended;
    } cases[] = {
        {"{wn*2}", true, false, areas},
        {"{wn*2}", false, true, squares},
        {"'wn*2'", true, true, areas + squares},
        {"{ wn*2 }", true, false, areas},
        {"wn", true, true,
         " AD={(wn)*1e-06} AS={(wn)*1e-06} PD={((wn)+1e-06)*2} PS={((wn)+1e-06)*2}"
         " NRD={1e-06/(wn)} NRS={1e-06/(wn)}"},
    };
    for (const auto& c : cases) {
        const QString line = "M1 d g s b nch W=" + c.width + " L=1u";
        const MosLine mos = Rewritten(line, false, c.capa, c.capaN);
        EXPECT_EQ(mos.text, "M1 d g s b nch W=" + c.width + " L=1u " + c.appended)
            << line.toStdString();
        EXPECT_TRUE(mos.complaint.isEmpty() && mos.note.isEmpty()) << line.toStdString();
    }

    // The width reduction of the settings enters the expressions as it enters the numbers.
    EditorSettings options;
    // Capa_wd 0.25u is taken off both sides, which turns the width into wn-5e-07, and Capa_ld 2u
    // takes the place of 1e-06 as the length.
    options.Capa_ld = "2u";
    options.Capa_wd = "0.25u";
    EXPECT_EQ(Rewritten("M1 d g s b nch W=wn L=1u", false, true, true, options).text,
              "M1 d g s b nch W=wn L=1u  AD={(wn-5e-07)*2e-06} AS={(wn-5e-07)*2e-06} "
              "PD={((wn-5e-07)+2e-06)*2} PS={((wn-5e-07)+2e-06)*2} NRD={2e-06/(wn-5e-07)} "
              "NRS={2e-06/(wn-5e-07)}");

    // A width no braces can hold gets no diffusion at all, and says why, rather than a zero.
    for (const QString width : {"{}", "''"}) {
        const QString line = "M1 d g s b nch W=" + width + " L=1u";
        const MosLine mos = Rewritten(line, false, true, true);
        // The line comes back normalized, with its trailing blank but nothing appended, and the
        // note quotes the whole line.
        EXPECT_EQ(mos.text, "M1 d g s b nch W=" + width + " L=1u ") << line.toStdString();
        EXPECT_TRUE(mos.complaint.isEmpty());
        EXPECT_TRUE(mos.note.contains(line)) << mos.note.toStdString();
    }
    // A brace inside quotes leaves no width to read: the line comes back as written, told of.
    const QString unreadable = "M1 d g s b nch W='a{b' L=1u";
    const MosLine mos = Rewritten(unreadable, false, true, true);
    // Unlike an empty width, this returns the line exactly, with no trailing blank, and reports
    // through the complaint rather than the note.
    EXPECT_EQ(mos.text, unreadable);
    EXPECT_FALSE(mos.complaint.isEmpty());
}

// All three switches are on, so every row can reach any of the checks. Each bad line is returned
// character for character. Most messages quote the line after a newline, while the row with no L
// gets a message that stands alone.
TEST(ModelMosParams, MalformedLinesComeBackUnchanged) {
    ScopedAppContext context;
    const struct {
        QString line;
        QString message;
    } cases[] = {
        {"M1 d g s b", "SPICEにおけるMOSFET定義に必要な情報が足りません\nM1 d g s b"},
        {"M1 d g s b n W=1u L=1u IC=0.5,0.2",
         "MOSFETのIC定義が不正です\nM1 d g s b n W=1u L=1u IC=0.5,0.2"},
        {"M1 d g s b n L=1u W", "MOSFETのW定義が不正です\nM1 d g s b n L=1u W"},
        {"M1 d g s b n W=1u L", "MOSFETのL定義が不正です\nM1 d g s b n W=1u L"},
        {"M1 d g s b n W=1u L=1u X",
         "CAPA処理中にエラーが発生しました\n以下の記述は不正ですM1 d g s b n W=1u L=1u X"},
        {"M1 d g s b n W=1u", "W または L のパラメータが見つかりません"},
        // No diffusion left between the two sides: no "inf" goes into the netlist.
        {"M1 d g s b n W=0 L=1u",
         "CAPA処理中にエラーが発生しました\n以下の記述は不正ですM1 d g s b n W=0 L=1u"},
    };
    // The complaint comes back with the line; the caller decides where the user sees it.
    platform::ScriptedMessages answers;
    platform::ScopedMessageService service(answers);
    for (const auto& c : cases) {
        const MosLine mos = Rewritten(c.line, true, true, true);
        EXPECT_EQ(mos.text, c.line);
        EXPECT_EQ(mos.complaint, c.message) << c.line.toStdString();
    }
    EXPECT_TRUE(answers.shown().empty());
}

} // namespace model
