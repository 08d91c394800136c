/*
 * Checks how settings are loaded from and saved to the Plovik section of an ini file in a
 * temporary folder. Start-up runs the version check before the load. A section written by another
 * version is cleared and its values ignored, while other sections stay. Saving writes every key in
 * a fixed order, except when saving was on at start and has been switched off, when only the save
 * mode is written. Bad numbers are read as 0, extreme ones are clamped, and texts are kept whole
 * or cut to their field.
 */
#include "tests/plovik/PlovikTestSupport.h"

#include "platform/core/IniProfile.h"
#include "plovik/core/PlovikSettings.h"
#include "plovik/core/SettingsFile.h"
#include "plovik/core/TextRoutines.h"

#include <gtest/gtest.h>

#include <QDir>

#include <filesystem>

using namespace plovik;

namespace {

class PlovikSettingsFile : public ::testing::Test {
protected:
    // What start-up does: the version check, then the load.
    PlovikSettings Start() {
        PlovikSettings s;
        // The check runs first, so a foreign section is cleared before any key is read.
        SettingsFile::CheckVersion(ini);
        SettingsFile::LoadIniDefaults(s, ini);
        return s;
    }

    test::TempFiles files;
    // The profile points at Plovik.ini in the fixture's temporary folder, which need not exist.
    platform::IniProfile ini{files.Path("Plovik.ini")};
};

// A sample of the defaults a start gives when no usable section exists, across plain, path, size
// and font fields.
void ExpectDefaults(const PlovikSettings& s) {
    EXPECT_EQ(s.DefSetSaveMode, 1);
    EXPECT_EQ(s.DefSetSaveModeAtStart, 1);
    EXPECT_DOUBLE_EQ(s.RatioScr, 1.5);
    EXPECT_EQ(s.DefPath, "");
    EXPECT_EQ(s.DefFileSpec, "*.*");
    EXPECT_EQ(s.DefFileSpecPrm, "*.*");
    EXPECT_EQ(s.DefPriSizeW, 253);
    EXPECT_EQ(s.DefPriSizeH, 178);
    EXPECT_EQ(s.DefPointSize, 25);
    EXPECT_EQ(s.DefLFrame, 5);
    EXPECT_EQ(s.DefAutoLineLine, 1);
    EXPECT_EQ(s.TxtKou.Height, 110);
    EXPECT_EQ(s.TxtHead.Bold, 1);
    EXPECT_EQ(s.TxtFoot.Face, 1);
    EXPECT_EQ(s.DataMode, 1);
}

TEST_F(PlovikSettingsFile, MissingFileGivesTheDefaults) {
    ExpectDefaults(Start());
    // Loading alone does not create the file.
    EXPECT_FALSE(std::filesystem::exists(ini.path()));
}

TEST_F(PlovikSettingsFile, ForeignVersionResetsTheSectionOnly) {
    files.Write("Plovik.ini", "[Other]\nKeep=1\n[Plovik]\nXgId=Plovik Ver1.00\nDefPriSizeW=99\n"
                              "DefPath=/old\n");
    ExpectDefaults(Start());
    // The other section survives, while the Plovik section is left with no keys.
    EXPECT_EQ(ini.readInt("Other", "Keep", 0), 1);
    EXPECT_TRUE(ini.keys("Plovik").empty());
}

TEST_F(PlovikSettingsFile, OwnVersionIsRead) {
    files.Write("Plovik.ini", "[Plovik]\nXgId=Plovik Ver2.03\nDefPriSizeW=99\nRatioScr=abc\n"
                              "DefBkMode=two\nTxtScaH=200\nDefSetSaveMode=0\n");
    // Unreadable numbers come back as 0, and TxtScaH fills the height of TxtSca. A save mode of 0
    // is copied to the start flag, so closing will not save.
    const PlovikSettings s = Start();
    EXPECT_EQ(s.DefPriSizeW, 99);
    EXPECT_EQ(s.RatioScr, 0.0);
    EXPECT_EQ(s.DefBkMode, 0);
    EXPECT_EQ(s.TxtSca.Height, 200);
    EXPECT_EQ(s.DefSetSaveMode, 0);
    EXPECT_EQ(s.DefSetSaveModeAtStart, 0);
    EXPECT_FALSE(SettingsFile::SavesOnClose(s));
}

// The lowest int as a font height or marker size used to overflow where the drawing negated it.
TEST_F(PlovikSettingsFile, ExtremeNumbersAreClampedOnReading) {
    files.Write("Plovik.ini", "[Plovik]\nXgId=Plovik Ver2.03\nTxtKouH=-2147483648\n"
                              "DefPointSize=2147483647\nxSetteiWindow=-99999999999\n"
                              "DefPriSizeW=999999\nDefLFrame=-1000000\n");
    // Values past ±SettingLimit, even ones beyond the int range, are pulled to the limit. 999999
    // and -1000000 stay as they are, so they lie within it.
    const PlovikSettings s = Start();
    const struct {
        const char* key;
        int value;
        int expected;
    } cases[] = {
        {"TxtKouH", s.TxtKou.Height, -SettingLimit},
        {"DefPointSize", s.DefPointSize, SettingLimit},
        {"xSetteiWindow", s.xSetteiWindow, -SettingLimit},
        {"DefPriSizeW", s.DefPriSizeW, 999999},
        {"DefLFrame", s.DefLFrame, -1000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.key;
}

TEST_F(PlovikSettingsFile, FullSaveWritesEveryKeyInOrder) {
    PlovikSettings s = Start();
    SettingsFile::SaveIniDefaults(s, ini.path());
    std::vector<std::string> expected{"XgId",
                                      "DefSetSaveMode",
                                      "DefPath",
                                      "DefFileSpec",
                                      "DefFileSpecPrm",
                                      "DefPriSizeW",
                                      "DefPriSizeH",
                                      "DefPriSizeF",
                                      "DefPriWaku",
                                      "DefPriIchi",
                                      "DefColorMode",
                                      "DefBkMode",
                                      "DefScrMode",
                                      "DefDataEnable",
                                      "DefXScaMode",
                                      "DefYScaMode",
                                      "DefYSca2Mode",
                                      "RatioScr",
                                      "SnmMode",
                                      "xSetteiWindow",
                                      "ySetteiWindow",
                                      "DefPointDrawMode",
                                      "DefPointSize",
                                      "DefPointCycle",
                                      "DefFrameMode",
                                      "DefLFrameMode",
                                      "DefLFrame",
                                      "DefAutoLineColor",
                                      "DefAutoLinePoint",
                                      "DefAutoLineLine",
                                      "DefLineXNoBack"};
    for (const char* group : {"TxtSca", "TxtKou", "TxtHead", "TxtFoot"})
        for (const char* f : {"H", "W", "B", "I", "F"})
            expected.push_back(std::string(group) + f);
    expected.push_back("DataMode");
    EXPECT_EQ(ini.keys("Plovik"), expected);
    // The version id written is the one the load accepts, and 1.5 is written without trailing
    // zeros.
    EXPECT_EQ(ini.readString("Plovik", "XgId", ""), "Plovik Ver2.03");
    EXPECT_EQ(ini.readString("Plovik", "RatioScr", ""), "1.5");
}

TEST_F(PlovikSettingsFile, SavedValuesComeBack) {
    // A round trip through the file keeps a double, a path with non-ASCII characters, and the font
    // and mode fields.
    PlovikSettings s = Start();
    s.RatioScr = 1.25;
    s.DefPath = "/data/波形";
    s.DefBkMode = 2;
    s.TxtFoot.Italic = 0;
    s.DataMode = 2;
    SettingsFile::SaveIniDefaults(s, ini.path());
    const PlovikSettings back = Start();
    EXPECT_DOUBLE_EQ(back.RatioScr, 1.25);
    EXPECT_EQ(back.DefPath, "/data/波形");
    EXPECT_EQ(back.DefBkMode, 2);
    EXPECT_EQ(back.TxtFoot.Italic, 0);
    EXPECT_EQ(back.DataMode, 2);
}

// A data folder longer than 127 bytes came back cut at the next start, a folder that did not
// exist; the file filter keeps its short buffer.
TEST_F(PlovikSettingsFile, TheDataFolderIsReadWholeAndTheFilterCut) {
    // The folder is 124 + 3 + 1 + 200 = 328 bytes, with a three-byte character before the slash,
    // well past 127. The filter is kept to its first 11 characters.
    const std::string path = std::string(124, 'p') + "波/" + std::string(200, 'q');
    files.Write("Plovik.ini",
                "[Plovik]\nXgId=Plovik Ver2.03\nDefPath=" + path + "\nDefFileSpec=*.abcdefghijk\n");
    const PlovikSettings s = Start();
    EXPECT_EQ(s.DefPath, path);
    EXPECT_EQ(s.DefFileSpec, "*.abcdefghi");
}

TEST_F(PlovikSettingsFile, SwitchingSavingOffWritesOnlyThatKey) {
    PlovikSettings s = Start();
    SettingsFile::SaveIniDefaults(s, ini.path());
    // Saving was on at start, so switching it off makes the save write only the new mode, and
    // DefPriSizeW keeps 253 in the file.
    s.DefSetSaveMode = 0;
    s.DefPriSizeW = 111;
    EXPECT_TRUE(SettingsFile::SavesOnClose(s));
    SettingsFile::SaveIniDefaults(s, ini.path());
    EXPECT_EQ(ini.readInt("Plovik", "DefSetSaveMode", -1), 0);
    EXPECT_EQ(ini.readInt("Plovik", "DefPriSizeW", -1), 253);

    // Next start: saving is off, closing writes nothing, the save command writes everything.
    PlovikSettings next = Start();
    // Started with saving off, a save call writes every key again, 222 included, and the mode
    // stays 0.
    EXPECT_FALSE(SettingsFile::SavesOnClose(next));
    next.DefPriSizeW = 222;
    SettingsFile::SaveIniDefaults(next, ini.path());
    EXPECT_EQ(ini.readInt("Plovik", "DefPriSizeW", -1), 222);
    EXPECT_EQ(ini.readInt("Plovik", "DefSetSaveMode", -1), 0);
}

TEST_F(PlovikSettingsFile, IniPathIsAbsoluteInTheStartFolder) {
    // The file is Plovik.ini in the current folder, given as an absolute path.
    const std::string path = SettingsFile::ResolveIniPath();
    EXPECT_TRUE(std::filesystem::path(path).is_absolute());
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::current_path());
    EXPECT_EQ(std::filesystem::path(path).filename(), "Plovik.ini");
}

} // namespace
