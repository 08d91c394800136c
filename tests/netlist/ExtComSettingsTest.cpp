/*
 * Checks the external-command and netlist-format settings against a profile file in a temporary
 * folder. ExtComSettings must round-trip through Write and Read with every key in a fixed order.
 * The Spice and Cdl stores each copy their own section into the in-memory settings and the
 * profile, and leave the other section alone. Table-driven cases cover the pure helpers:
 * line-length validation and its messages, which binning boxes are enabled, and the default
 * netlist extension per format. The profile tests share ExtComProfile, which starts from an empty
 * temporary folder, so no file exists until a test writes one.
 */
#include "netlist/extcom/ExtComSettings.h"
#include "model/EditorProfile.h"
#include "model/EditorSettings.h"
#include "model/Keywords.h"
#include "netlist/extcom/CdlFormatOptions.h"
#include "netlist/extcom/NetSimTexts.h"
#include "netlist/extcom/SpiceFormatOptions.h"
#include "platform/core/IniProfile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using netlist::ExtComSettings;
namespace SpiceFormatOptions = netlist::SpiceFormatOptions;
namespace CdlFormatOptions = netlist::CdlFormatOptions;
using Check = netlist::SpiceFormatOptions::LineLengthCheck;

namespace {

// The profile path points into a cfg subfolder that a fresh QTemporaryDir does not yet hold, so
// every write asserted below must also create that folder.
class ExtComProfile : public ::testing::Test {
protected:
    QString ProfilePath() const { return m_dir.filePath("cfg/cirvo.ini"); }

    // Keys of section in file order.
    std::vector<std::string> Keys(const char* section) const {
        // Builds a new IniProfile from the path on each call, so it reports what the last write
        // left on disk, key order included.
        return platform::IniProfile(ProfilePath().toStdString()).keys(section);
    }

    // m_dir must stay declared above profile: members are built in declaration order, and
    // profile's initializer calls ProfilePath(), which reads m_dir.
    QTemporaryDir m_dir;
    model::EditorProfile profile{ProfilePath()};
};

} // namespace

TEST_F(ExtComProfile, CommandsRoundTripInTheirOrder) {
    // Before any write the profile file does not exist, and Read must give the default-constructed
    // settings.
    EXPECT_EQ(ExtComSettings::Read(profile), ExtComSettings());

    ExtComSettings s;
    // The values hold $ placeholders, quotes and spaces at both ends, so the round trip shows that
    // none of them is trimmed or unquoted; commands[3] keeps its default.
    s.simDir = "$0sim dir";
    s.commands[0] = {"ngspice -b $2", 1, 0, 1};
    s.commands[1] = {"\"$0my tool\" '$1'", 0, 1, 1};
    s.commands[2] = {"  padded  ", 1, 1, 0};
    s.commands[4] = {"'quoted'", 0, 0, 0};
    ASSERT_TRUE(s.Write(profile));
    EXPECT_EQ(ExtComSettings::Read(profile), s);

    // That makes twenty-one keys: SimDir, then each group of five in turn. Slot 4 is written too,
    // though commands[3] was never set.
    std::vector<std::string> expected{"SimDir"};
    for (const char* key : {"ExtCom", "PreNet", "Ret", "Dos"})
        for (int n = 1; n <= 5; ++n)
            expected.push_back(key + std::to_string(n));
    EXPECT_EQ(Keys("ExtCom"), expected);
}

TEST_F(ExtComProfile, OptionsStoreIntoSettingsAndProfileInOrder) {
    model::EditorSettings settings;
    model::EditorSettings spice = settings;
    spice.SpiceNetHeader = "n_";
    spice.SpiceBusBlanket1 = "<";
    spice.SpiceBusBlanket2 = ">";
    spice.bCapa = 1;
    spice.Capa_ld = "0.5u";
    spice.nNetListLineLength = 132;
    spice.bExpandParam = 1;
    spice.bExpandBinning = 1;
    spice.bExpandGlobal = 1;
    spice.bNoDotEnd_Spice = 1;
    // Fields of the other section in the record handed in stay out of the store.
    spice.CdlNetHeader = "not stored";
    model::EditorSettings cdl = settings;
    cdl.CdlNetHeader = "c_";
    cdl.CdlBusBlanket1 = "(";
    cdl.CdlBusBlanket2 = ")";
    cdl.bAddU_Cdl = 1;
    cdl.CdlHeader = "*.SCALE METER";
    cdl.bExpandGlobalCDL = 1;
    cdl.SpiceNetHeader = "not stored";
    // Both stores update one shared settings record, so after the second call it holds the fields
    // of both sections.
    ASSERT_TRUE(SpiceFormatOptions::Store(spice, settings, profile));
    ASSERT_TRUE(CdlFormatOptions::Store(cdl, settings, profile));

    EXPECT_EQ(settings.SpiceNetHeader, "n_");
    EXPECT_EQ(settings.CdlBusBlanket2, ")");
    EXPECT_EQ(settings.nNetListLineLength, 132);
    // The profile read back equals the merged record, which shows that both sections reached the
    // file.
    EXPECT_EQ(profile.ReadSettings(), settings);
    // Every Spice field is written in this fixed order, including ones left at their defaults such
    // as bCapaN and Capa_wd.
    EXPECT_EQ(Keys("Spice"),
              (std::vector<std::string>{"NetHeader", "BusBlanket1", "BusBlanket2", "bCapa",
                                        "bCapaN", "Capa_ld", "Capa_wd", "bAddU_Spice",
                                        "bNoDotEnd_Spice", "nNetListLineLength", "bExpandParam",
                                        "bExpandBinning", "bEraseLWBinningRange",
                                        "bReplaceMosLevelNumber", "bExpandGlobal"}));
    EXPECT_EQ(Keys("Cdl"),
              (std::vector<std::string>{"NetHeader", "BusBlanket1", "BusBlanket2", "bAddU_Cdl",
                                        "CdlHeader", "bExpandGlobalCDL"}));
}

TEST_F(ExtComProfile, CdlHeaderOfSeveralLinesReachesTheSettingsWhole) {
    model::EditorSettings settings;
    model::EditorSettings cdl = settings;
    cdl.CdlHeader = "*.SCALE METER\n*.PARAM vdd=1.8";
    // The profile file holds one line per value: the store must not claim success.
    const bool stored = CdlFormatOptions::Store(cdl, settings, profile);
    // Whatever the file can hold, the in-memory settings take the two-line header whole.
    EXPECT_EQ(settings.CdlHeader, cdl.CdlHeader);
    // The return value must match what reads back: true only if the newline survived the file, and
    // false otherwise.
    EXPECT_EQ(stored, profile.ReadSettings().CdlHeader == cdl.CdlHeader);
}

// CheckLineLength trims blanks at both ends and then accepts only a plain run of decimal digits. A
// sign, an inner space, an exponent, a decimal point or a hex prefix gives NotWhole. A digit run
// outside 50..256, even one too large for an int, gives OutOfRange.
TEST(ExtComOptions, LineLengthAcceptsWholeNumbersFrom50To256) {
    const std::pair<QString, Check> cases[] = {
        {"50", Check::Valid},
        {"256", Check::Valid},
        {" 80 ", Check::Valid},
        {"49", Check::OutOfRange},
        {"257", Check::OutOfRange},
        {"0", Check::OutOfRange},
        {"99999999999999999999", Check::OutOfRange},
        {"", Check::NotWhole},
        {"abc", Check::NotWhole},
        {"-60", Check::NotWhole},
        {"+60", Check::NotWhole},
        {"6 0", Check::NotWhole},
        {"8O", Check::NotWhole},
        {"1e2", Check::NotWhole},
        {"60.0", Check::NotWhole},
        {"0x60", Check::NotWhole},
    };
    for (const auto& [text, expected] : cases) {
        // Seeded with -1 to show that the out-parameter is written only on Valid.
        int value = -1;
        EXPECT_EQ(SpiceFormatOptions::CheckLineLength(text, &value), expected)
            << text.toStdString();
        if (expected == Check::Valid)
            EXPECT_EQ(value, text.trimmed().toInt());
        else
            EXPECT_EQ(value, -1) << text.toStdString();
    }
    // Each failure kind has its own message text for the user.
    EXPECT_EQ(SpiceFormatOptions::LineLengthMessage(Check::OutOfRange),
              "50 から 256 までの整数を入力してください。");
    EXPECT_EQ(SpiceFormatOptions::LineLengthMessage(Check::NotWhole),
              "正の整数を入力してください。");
}

// From the table: every flag is false while bExpandParam is 0; only the first is true when binning
// is 0; all three are true once both are non-zero, so 2 and 3 count as on.
TEST(ExtComOptions, BinningBoxesFollowParameterExpansion) {
    using E = SpiceFormatOptions::Enables;
    const std::tuple<int, int, E> cases[] = {
        {0, 0, {false, false, false}}, {0, 1, {false, false, false}}, {1, 0, {true, false, false}},
        {1, 1, {true, true, true}},    {2, 3, {true, true, true}},
    };
    for (const auto& [param, binning, expected] : cases) {
        model::EditorSettings o;
        o.bExpandParam = param;
        o.bExpandBinning = binning;
        EXPECT_EQ(SpiceFormatOptions::EnablesOf(o), expected) << param << binning;
    }
}

// Spice, Cdl and Verilog each have their own extension; any other value, Edif2 and -1 included,
// falls back to ".sp".
TEST(ExtComOptions, DefaultNetlistExtensionByFormat) {
    const std::pair<int, QString> cases[] = {
        {model::NetlistFormat::Spice, ".sp"},
        {model::NetlistFormat::Cdl, ".cdl"},
        {model::NetlistFormat::Verilog, ".v"},
        {model::NetlistFormat::Edif2, ".sp"},
        {-1, ".sp"},
    };
    for (const auto& [format, ext] : cases)
        EXPECT_EQ(netlist::DefaultNetlistExtension(format), ext) << format;
}
