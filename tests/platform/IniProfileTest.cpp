/*
 * Tests that IniProfile reads and writes ini files by the rules of the Windows profile functions.
 * The fixture gives each test its own temporary directory, and write() puts exact bytes into a
 * file there. Each test builds an IniProfile on a path and checks reads, the section and key
 * lists, and the file's bytes after writes or deletions. The last test makes writes fail through a
 * file size limit and checks that the old file is kept.
 */
#include "platform/core/IniProfile.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

using platform::IniProfile;

namespace {

// Each test object owns a fresh QTemporaryDir, which removes itself and every file in it when the
// test ends, so tests never see each other's files.
class PlatformIniProfile : public ::testing::Test {
protected:
    // Only builds the path inside the temporary directory; the file need not exist, which
    // CreatesFileAndRoundTrips relies on.
    std::string pathOf(const std::string& name) const {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }
    std::string write(const std::string& name, const std::string& text) const {
        const auto path = pathOf(name);
        // Binary mode keeps the BOM and the \r\n pairs exactly as given, and the unnamed stream
        // flushes and closes at the end of the statement, before the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(PlatformIniProfile, ReadsStringsWithWindowsRules) {
    // The input holds a BOM, a comment, a key before any section, a padded section name, quotes of
    // both kinds, an unbalanced quote, a duplicate key, a value containing '=' and a second header
    // that differs only in case.
    const auto path = write("a.ini", "\xEF\xBB\xBF; comment\r\n"
                                     "orphan=ignored\r\n"
                                     "[ Main ]\r\n"
                                     "  Name =  value with spaces  \r\n"
                                     "Quoted=\"  kept  \"\r\n"
                                     "Single='x'\r\n"
                                     "Half=\"x\r\n"
                                     "Empty=\r\n"
                                     "Dup=first\r\n"
                                     "Dup=second\r\n"
                                     "Eq=a=b\r\n"
                                     "Japanese=回路\r\n"
                                     "[main]\r\n"
                                     "Later=1\r\n");
    const IniProfile ini(path);
    // Keys and values are trimmed, and matching quotes of either kind are removed while the blanks
    // inside them stay. A lone quote is kept, the first duplicate wins, and the value starts after
    // the first '='. Neither a key before the first section nor a key under a repeated header can
    // be reached.
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Main", "Name", "value with spaces"},
        {"MAIN", "name", "value with spaces"},
        {"Main", "Quoted", "  kept  "},
        {"Main", "Single", "x"},
        {"Main", "Half", "\"x"},
        {"Main", "Empty", ""},
        {"Main", "Dup", "first"},
        {"Main", "Eq", "a=b"},
        {"Main", "Japanese", "回路"},
        {"Main", "Missing", "def"},
        {"Main", "Later", "def"}, // only the first section of a name counts
        {"Other", "Name", "def"},
        {"", "orphan", "def"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.readString(c.section, c.key, "def"), c.expected) << c.section << "/" << c.key;
    // The two headers differ only in case, so only the first, trimmed to "Main", is listed. keys()
    // matches the section without regard to case and lists Dup once, in file order.
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Main"}));
    EXPECT_EQ(ini.keys("main"), (std::vector<std::string>{"Name", "Quoted", "Single", "Half",
                                                          "Empty", "Dup", "Eq", "Japanese"}));
}

// Reading follows GetPrivateProfileInt: an optional sign and the leading digits are read, the
// first other character ends the number, and a value with no digits gives 0. An empty value or a
// missing key gives the default, and a number out of range is clamped to INT_MAX or INT_MIN.
TEST_F(PlatformIniProfile, ReadsIntegersAsGetPrivateProfileInt) {
    const auto path = write("n.ini", "[N]\n"
                                     "a=42\nb=-7\nc=+3\nd=12abc\ne=abc\nf=\ng=1.9\nh=99999999999\n"
                                     "i=-99999999999\nj=-\nk= 5 \nl=\" 5\"\nm=\v5\n");
    const IniProfile ini(path);
    const struct {
        const char* key;
        int expected;
    } cases[] = {{"a", 42},
                 {"b", -7},
                 {"c", 3},
                 {"d", 12},
                 {"e", 0},
                 {"f", 55},
                 {"g", 1},
                 {"h", INT_MAX},
                 {"i", INT_MIN},
                 {"j", 0},
                 {"k", 5},
                 {"missing", 55},
                 // No blank is passed over but those around the value.
                 {"l", 0},
                 {"m", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ini.readInt("N", c.key, 55), c.expected) << c.key;
}

// Writes keep everything they do not touch. A replaced value keeps the key text before '=', so "A
// = 1" becomes "A =one". New keys go after the last key of their section, before its trailing
// blank line and comment. A new section goes at the end after a blank line, and its keys keep
// their write order.
TEST_F(PlatformIniProfile, WritesInPlaceAndAppendsInWriteOrder) {
    const auto path = write("w.ini", "; settings\n"
                                     "[First]\n"
                                     "A = 1\n"
                                     "; about B\n"
                                     "B=2\n"
                                     "\n"
                                     "; next\n"
                                     "[Second]\n"
                                     "X=9\n");
    IniProfile ini(path);
    EXPECT_TRUE(ini.writeString("first", "a", "one"));
    EXPECT_TRUE(ini.writeInt("First", "C", 3));
    EXPECT_TRUE(ini.writeString("FIRST", "D", "4"));
    EXPECT_TRUE(ini.writeString("Third", "Z", "z"));
    EXPECT_TRUE(ini.writeString("Third", "Y", "y"));
    EXPECT_TRUE(ini.writeInt("Second", "X", -1));
    EXPECT_EQ(fileContents(path), "; settings\n"
                                  "[First]\n"
                                  "A =one\n"
                                  "; about B\n"
                                  "B=2\n"
                                  "C=3\n"
                                  "D=4\n"
                                  "\n"
                                  "; next\n"
                                  "[Second]\n"
                                  "X=-1\n"
                                  "\n"
                                  "[Third]\n"
                                  "Z=z\n"
                                  "Y=y\n");
    // A second profile reads from disk, so this shows the file holds the section under a
    // case-insensitive match.
    EXPECT_EQ(IniProfile(path).readString("third", "y", ""), "y");
}

// A missing file reads as empty, and the first write creates it with no blank line before the
// first section. UTF-8 text survives the round trip.
TEST_F(PlatformIniProfile, CreatesFileAndRoundTrips) {
    const auto path = pathOf("new.ini");
    IniProfile ini(path);
    EXPECT_EQ(ini.readString("S", "K", "none"), "none");
    EXPECT_TRUE(ini.sections().empty());
    EXPECT_TRUE(ini.writeString("S", "K", "回路 1"));
    EXPECT_TRUE(ini.writeInt("S", "N", -12));
    EXPECT_EQ(fileContents(path), "[S]\nK=回路 1\nN=-12\n");
    const IniProfile again(path);
    EXPECT_EQ(again.readString("s", "k", ""), "回路 1");
    EXPECT_EQ(again.readInt("S", "N", 0), -12);
}

// Deleting a section removes its header and its keys but not the blank line before it. Deleting
// something absent still returns true and leaves the file alone, and the same object sees each
// change at once.
TEST_F(PlatformIniProfile, DeletesKeysAndSections) {
    const auto path = write("d.ini", "[A]\nk1=1\nk2=2\n\n[B]\nk=3\n[C]\nk=4\n");
    IniProfile ini(path);
    EXPECT_TRUE(ini.deleteKey("a", "K1"));
    EXPECT_TRUE(ini.deleteSection("b"));
    EXPECT_TRUE(ini.deleteKey("A", "absent"));
    EXPECT_TRUE(ini.deleteSection("absent"));
    EXPECT_EQ(fileContents(path), "[A]\nk2=2\n\n[C]\nk=4\n");
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(ini.readString("A", "k1", "gone"), "gone");
}

// A value with a line break, a key with '=', an empty key, and a section name holding ']' or a
// line break would each change how the file parses. Each is refused, and the file stays byte for
// byte as it was.
TEST_F(PlatformIniProfile, RefusesWritesThatWouldBreakTheFile) {
    const std::string original = "[S]\nk=v\n";
    const auto path = write("r.ini", original);
    IniProfile ini(path);
    EXPECT_FALSE(ini.writeString("S", "k", "line\nbreak"));
    EXPECT_FALSE(ini.writeString("S", "k=x", "v"));
    EXPECT_FALSE(ini.writeString("S", "", "v"));
    EXPECT_FALSE(ini.writeString("S]x", "k", "v"));
    EXPECT_FALSE(ini.writeString("S\n[T", "k", "v"));
    EXPECT_EQ(fileContents(path), original);
}

TEST_F(PlatformIniProfile, FailedWriteReportsFalseAndKeepsOldFile) {
    const std::string original = "[S]\nk=v\n";
    const auto path = write("full.ini", original);
    // A file size limit makes the disk look full, whatever rights the test runs with.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    IniProfile ini(path);
    const bool written = ini.writeString("S", "k", std::string(200, 'x'));
    // The limit and the handler are put back before any expectation runs, so the checks and later
    // tests write normally.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(fileContents(path), original);
    // Exactly one entry must remain, full.ini itself, so nothing the failed write created stays
    // beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path().toStdString()),
                            std::filesystem::directory_iterator{}),
              1)
        << "a temporary file was left behind";
    // A path in a directory that does not exist cannot be written, and writeString reports false.
    EXPECT_FALSE(IniProfile(pathOf("missing/dir/x.ini")).writeString("S", "k", "v"));
}

} // namespace
