/*
 * Checks how EditorProfile stores editor settings and library path sets in an INI file, and how
 * the app context loads them. Fixture tests work on a file in a fresh temporary folder, read raw
 * keys back through platform::IniProfile to pin section and key names, and script the message
 * boxes so warnings are captured rather than shown. Further tests cover the default file location
 * from XDG_CONFIG_HOME, the list of current folders, and snapping coordinates to the grid.
 */
#include "tests/model/ModelFixtures.h"

#include "model/AppContext.h"
#include "model/EditorProfile.h"
#include "model/SnapToGrid.h"
#include "platform/core/IniProfile.h"
#include "platform/core/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace model {

namespace {

// The scripted boxes replace the message service for each test's lifetime. boxes is declared
// before m_boxes, so it is already constructed when m_boxes is initialized from it.
class EditorSettingsFile : public ::testing::Test {
protected:
    EditorSettingsFile() : m_boxes(boxes) {}

    QString IniPath() const { return m_dir.filePath("cirvo.ini"); }
    void WriteIni(const QByteArray& text) {
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // Reads one key straight from the file, bypassing EditorProfile, and returns "<missing>" when
    // the key is absent.
    std::string Raw(const char* section, const QString& key) const {
        return platform::IniProfile(IniPath().toStdString())
            .readString(section, key.toStdString(), "<missing>");
    }

    platform::ScriptedMessages boxes;
    QTemporaryDir m_dir;

private:
    platform::ScopedMessageService m_boxes;
};

// The text of the warning LoadFrom is expected to show when no library folder is given.
const QString kNoFolderWarning = QStringLiteral(
    "ライブラリパスが なにも指定されていません。\n少なくとも基本ライブラリは指定してください。");

// Every field with a value of its own, unlike any default.
EditorSettings DistinctSettings() {
    EditorSettings s;
    s.Editor = "/usr/bin/my editor";
    s.SpiceNetHeader = "sn_";
    s.SpiceBusBlanket1 = "<";
    s.SpiceBusBlanket2 = ">";
    s.CdlNetHeader = "cn_";
    s.CdlBusBlanket1 = "(";
    s.CdlBusBlanket2 = ")";
    s.NetlistType = 2;
    s.bCapa = 1;
    s.bCapaN = 3;
    s.Capa_ld = "2.5u";
    s.Capa_wd = "0.1u";
    s.bAddU_Spice = 4;
    s.bAddU_Cdl = 5;
    s.bNoDotEnd_Spice = 6;
    s.nNetListLineLength = 132;
    s.bExpandParam = 7;
    s.bExpandBinning = 8;
    s.bEraseLWBinningRange = 9;
    s.bReplaceMosLevelNumber = 10;
    s.bExpandGlobal = 11;
    s.bExpandGlobalCDL = 12;
    s.CdlHeader = "*.GLOBAL vdd";
    s.InstanceHeader = "Inst";
    s.bNodeUpperCase = 13;
    return s;
}

} // namespace

TEST_F(EditorSettingsFile, FreshProfileGivesDefaultsOneEmptySetAndTheWarning) {
    ScopedAppContext app;
    // NetlistType is set to a non-default first, so the test shows that LoadFrom replaces it with
    // the default.
    app.context().settings.NetlistType = 5;
    boxes.answer(platform::MsgAnswer::Ok);
    app.context().LoadFrom(EditorProfile(IniPath()));

    const EditorSettings& s = app.context().settings;
    EXPECT_EQ(s, EditorSettings{});
    EXPECT_EQ(s.SpiceNetHeader, "net_");
    EXPECT_EQ(s.Capa_ld, "1.0u");
    EXPECT_EQ(s.Capa_wd, "0u");
    EXPECT_EQ(s.nNetListLineLength, 80);
    EXPECT_EQ(s.InstanceHeader, "U");
    ASSERT_EQ(app.context().libPathSets.size(), 1);
    EXPECT_EQ(app.context().libPathSets[0], LibPathSet("基本設定", {}));
    EXPECT_EQ(boxes.shownTexts(), QStringList{kNoFolderWarning});
    // Loading only reads; the missing file is not created.
    EXPECT_FALSE(QFile::exists(IniPath()));
}

TEST_F(EditorSettingsFile, EveryValueHasItsSectionAndKeyAndRoundTrips) {
    const EditorSettings s = DistinctSettings();
    EditorProfile profile(IniPath());
    ASSERT_TRUE(profile.WriteSettings(s));
    EXPECT_EQ(EditorProfile(IniPath()).ReadSettings(), s);

    struct Stored {
        const char* section;
        const char* key;
        std::string value;
    };
    // Once the whole set round-trips, the table pins the section and key each field is stored
    // under, as text.
    const Stored stored[] = {
        {"Config", "Editor", "/usr/bin/my editor"},
        {"Spice", "NetHeader", "sn_"},
        {"Spice", "BusBlanket1", "<"},
        {"Spice", "BusBlanket2", ">"},
        {"Cdl", "NetHeader", "cn_"},
        {"Cdl", "BusBlanket1", "("},
        {"Cdl", "BusBlanket2", ")"},
        {"Config", "NetlistType", "2"},
        {"Spice", "bCapa", "1"},
        {"Spice", "bCapaN", "3"},
        {"Spice", "Capa_ld", "2.5u"},
        {"Spice", "Capa_wd", "0.1u"},
        {"Spice", "bAddU_Spice", "4"},
        {"Cdl", "bAddU_Cdl", "5"},
        {"Spice", "bNoDotEnd_Spice", "6"},
        {"Spice", "nNetListLineLength", "132"},
        {"Spice", "bExpandParam", "7"},
        {"Spice", "bExpandBinning", "8"},
        {"Spice", "bEraseLWBinningRange", "9"},
        {"Spice", "bReplaceMosLevelNumber", "10"},
        {"Spice", "bExpandGlobal", "11"},
        {"Cdl", "bExpandGlobalCDL", "12"},
        {"Cdl", "CdlHeader", "*.GLOBAL vdd"},
        {"Verilog", "InstanceHeader", "Inst"},
        {"Verilog", "bNodeUpperCase", "13"},
    };
    for (const Stored& v : stored)
        EXPECT_EQ(Raw(v.section, v.key), v.value) << v.section << "/" << v.key;
}

TEST_F(EditorSettingsFile, TextValuesReadBackExactly) {
    const QString values[] = {"",    " lead", "trail\t", "'quoted'", "\"dq\"",
                              "a=b", ";x",    "[y]",     "日本語",   "'"};
    for (const QString& v : values) {
        EditorSettings s;
        s.CdlHeader = v;
        EditorProfile profile(IniPath());
        // Each value is written through WriteSetting for CdlHeader alone and read back through a
        // new profile. Leading spaces, quotes, INI delimiters and non-ASCII text must all survive.
        ASSERT_TRUE(profile.WriteSetting(s, &EditorSettings::CdlHeader));
        EXPECT_EQ(EditorProfile(IniPath()).ReadSettings().CdlHeader, v) << v.toStdString();
    }
    EditorSettings s;
    s.Editor = "two\nlines";
    // A newline in Editor is refused and WriteSetting returns false, unlike CdlHeader, whose
    // multi-line values are checked next.
    EXPECT_FALSE(EditorProfile(IniPath()).WriteSetting(s, &EditorSettings::Editor));
}

// The CDL header is a multi-line text; it must survive a restart.
TEST_F(EditorSettingsFile, MultiLineCdlHeaderReadsBackExactly) {
    const QString values[] = {"*.GLOBAL vdd\n*.PIN gnd", "a\r\nb\n", "back\\slash\\n", "\\"};
    for (const QString& v : values) {
        EditorSettings s;
        s.CdlHeader = v;
        EditorProfile profile(IniPath());
        ASSERT_TRUE(profile.WriteSetting(s, &EditorSettings::CdlHeader));
        EXPECT_EQ(EditorProfile(IniPath()).ReadSettings().CdlHeader, v) << v.toStdString();
    }
}

TEST_F(EditorSettingsFile, OneSettingWritesOnlyItsKey) {
    EditorSettings s;
    s.NetlistType = 1;
    s.InstanceHeader = "X";
    EditorProfile profile(IniPath());
    ASSERT_TRUE(profile.WriteSetting(s, &EditorSettings::NetlistType));
    // Writing one setting touches only its key, so InstanceHeader, though set in s, stays absent
    // from the file.
    EXPECT_EQ(Raw("Config", "NetlistType"), "1");
    EXPECT_EQ(Raw("Verilog", "InstanceHeader"), "<missing>");
}

TEST_F(EditorSettingsFile, LibraryPathSetsUseTheirKeyScheme) {
    // The first set uses NumLib and Lib<i>, while later sets n use NumLib<n> and Lib<n>-<i>. The
    // stale Lib1-0 is ignored because NumLib1 is 0.
    WriteIni("[LibPath]\nNumLibGroup=3\n"
             "NameLib0=base\nNumLib=2\nLib0=/lib/a/\nLib1=/lib/b/\n"
             "NameLib1=empty\nNumLib1=0\n"
             "NameLib2=third\nNumLib2=1\nLib2-0=/lib/c/\n"
             "Lib1-0=/stale/\n");
    const LibPathSets sets = LibPathSets::Read(EditorProfile(IniPath()));
    ASSERT_EQ(sets.size(), 3);
    EXPECT_EQ(sets[0], LibPathSet("base", {"/lib/a/", "/lib/b/"}));
    EXPECT_EQ(sets[1], LibPathSet("empty", {}));
    EXPECT_EQ(sets[2], LibPathSet("third", {"/lib/c/"}));
    // CurrentFolders gives the first set's folders.
    EXPECT_EQ(sets.CurrentFolders(), QStringList({"/lib/a/", "/lib/b/"}));
}

TEST_F(EditorSettingsFile, LibraryPathSetsRoundTrip) {
    LibPathSets sets;
    sets.Append(LibPathSet("基本設定", {"/home/u/lib/", " spaced/"}));
    sets.Append(LibPathSet("second", {"/x/"}));
    EditorProfile profile(IniPath());
    ASSERT_TRUE(sets.Write(profile));
    EXPECT_EQ(LibPathSets::Read(EditorProfile(IniPath())), sets);

    const std::pair<QString, std::string> stored[] = {
        {"NumLibGroup", "2"},     {"NameLib0", "基本設定"}, {"NumLib", "2"},
        {"Lib0", "/home/u/lib/"}, {"NameLib1", "second"},   {"NumLib1", "1"},
        {"Lib1-0", "/x/"}};
    // Writing uses the same key scheme, and the non-ASCII set name is stored as is.
    for (const auto& [key, value] : stored)
        EXPECT_EQ(Raw("LibPath", key), value) << key.toStdString();
}

TEST_F(EditorSettingsFile, CountsFromAnEditedFileAreBounded) {
    struct Case {
        const char* groups;
        const char* folders;
        int sets;
        int firstSetFolders;
    };
    // A group count of 0 or less still yields one set, and a huge one stops at kMaxSets. A
    // negative folder count gives none, and one too large for an int stops at kMaxFoldersPerSet.
    const Case cases[] = {
        {"0", "1", 1, 1},
        {"-7", "1", 1, 1},
        {"2147483647", "1", LibPathSets::kMaxSets, 1},
        {"1", "-3", 1, 0},
        {"1", "99999999999", 1, LibPathSets::kMaxFoldersPerSet},
    };
    for (const Case& c : cases) {
        WriteIni(QByteArray("[LibPath]\nNumLibGroup=") + c.groups + "\nNumLib=" + c.folders +
                 "\nLib0=/lib/\n");
        const LibPathSets sets = LibPathSets::Read(EditorProfile(IniPath()));
        ASSERT_EQ(sets.size(), c.sets) << c.groups;
        EXPECT_EQ(sets[0].m_listFolders.size(), c.firstSetFolders) << c.folders;
        EXPECT_EQ(sets[0].m_listFolders.value(0), c.firstSetFolders ? "/lib/" : "");
    }
}

TEST_F(EditorSettingsFile, NoWarningWhenTheFirstSetNamesAFolder) {
    // Only the first set names a folder and NumLibGroup is 2, so no box appears and both sets are
    // still created.
    WriteIni("[LibPath]\nNumLibGroup=2\nNumLib=1\nLib0=/lib/\n");
    ScopedAppContext app;
    app.context().LoadFrom(EditorProfile(IniPath()));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(app.context().libPathSets.size(), 2);
}

TEST(EditorSettingsLocation, FollowsXdgConfigHome) {
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    const bool had = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    QTemporaryDir dir;
    const QString home = QDir::homePath() + "/.config/Orvalis/cirvo.ini";
    // An absolute XDG_CONFIG_HOME is used as given; an empty or relative value falls back to
    // .config under the home folder.
    const std::pair<QByteArray, QString> cases[] = {
        {dir.path().toUtf8(), dir.path() + "/Orvalis/cirvo.ini"},
        {"", home},
        {"relative/config", home},
    };
    for (const auto& [value, expected] : cases) {
        qputenv("XDG_CONFIG_HOME", value);
        EXPECT_EQ(EditorProfile::DefaultPath(), expected) << value.constData();
    }

    // The folder is made on the first write.
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    EditorProfile profile;
    EXPECT_TRUE(profile.WriteInt("Config", "NetlistType", 1));
    EXPECT_TRUE(QFile::exists(dir.path() + "/Orvalis/cirvo.ini"));

    // The variable is restored, or unset if it was absent, so later tests see the environment they
    // started with.
    if (had)
        qputenv("XDG_CONFIG_HOME", saved);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

TEST(EditorSettingsCurrentDirs, AddsNewFoldersOnly) {
    platform::ScriptedMessages boxes{platform::MsgAnswer::Ok};
    platform::ScopedMessageService scoped(boxes);
    LibPathSets sets;
    sets.Append(LibPathSet("lib", {"/lib/"}));
    sets.Append(LibPathSet("other", {"/other/"}));
    CurrentDirList dirs;
    // Add returns true for a folder not yet listed and not in the first set. "/other/", from the
    // second set, is still added, and "/Work/" differs from "/work/" by case. The empty folder
    // shows one box and returns false.
    const std::pair<QString, bool> cases[] = {
        {"/work/", true},  {"/work/", false}, {"/lib/", false},
        {"/other/", true}, {"/Work/", true},  {"", false},
    };
    for (const auto& [folder, added] : cases)
        EXPECT_EQ(dirs.Add(folder, sets), added) << folder.toStdString();
    EXPECT_EQ(dirs.Folders(), QStringList({"/work/", "/other/", "/Work/"}));
    EXPECT_EQ(boxes.shownTexts(), QStringList{"CurrentDir = null"});
}

TEST(EditorSettingsSnapToGrid, NearestTenHalvesAwayFromZero) {
    // Each coordinate goes to the nearest multiple of 10, with halves away from zero: 15 goes to
    // 20 and -15 to -20. INT_MIN, whose nearest multiple -2147483650 does not fit in an int, goes
    // to -2147483640.
    const std::pair<int, int> cases[] = {
        {0, 0},
        {4, 0},
        {5, 10},
        {-5, -10},
        {-4, 0},
        {1, 0},
        {-1, 0},
        {14, 10},
        {15, 20},
        {-15, -20},
        {-16, -20},
        {-6, -10},
        {2147483647, 2147483640},
        {-2147483647 - 1, -2147483640},
    };
    // Both axes follow the same rule, each tested with the other at 0.
    for (const auto& [c, snapped] : cases) {
        EXPECT_EQ(SnapToGrid(c, 0), QPoint(snapped, 0)) << c;
        EXPECT_EQ(SnapToGrid(0, c), QPoint(0, snapped)) << c;
    }
}

} // namespace model
