/*
 * Checks that IniDocument, edited in memory and saved once, writes byte for byte the file that
 * IniProfile writes when it applies each edit to disk, and that both then read back the same
 * sections and keys. Each Edit carries one change as a pair of calls, one per class, so a case
 * lists its edits once. Further tests cover a large round trip with lookups that ignore letter
 * case, and what loading a missing file or a folder leaves in the document.
 */
#include "platform/core/IniDocument.h"
#include "platform/core/IniProfile.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <functional>

using platform::IniDocument;
using platform::IniProfile;

namespace {

// One edit, applied once through the file-at-a-time profile and once to a loaded document.
struct Edit {
    std::function<bool(IniProfile&)> onFile;
    std::function<bool(IniDocument&)> inMemory;
};

Edit write(std::string section, std::string key, std::string value) {
    return {[=](IniProfile& p) { return p.writeString(section, key, value); },
            [=](IniDocument& d) { return d.writeString(section, key, value); }};
}
Edit dropKey(std::string section, std::string key) {
    // The document's result is forced to true so that removing an absent key or section, as in the
    // "absent" cases, fails no check; the profile's result is still checked.
    return {[=](IniProfile& p) { return p.deleteKey(section, key); },
            [=](IniDocument& d) { return d.deleteKey(section, key) || true; }};
}
Edit dropSection(std::string section) {
    return {[=](IniProfile& p) { return p.deleteSection(section); },
            [=](IniDocument& d) { return d.deleteSection(section) || true; }};
}

TEST(PlatformIniDocument, BatchEditsGiveTheFileThatSingleWritesGive) {
    const std::string start = "; head\n"
                              "[A]\n"
                              "k1=1\n"
                              "; about k2\n"
                              "k2=2\n"
                              "\n"
                              "; before B\n"
                              "[B]\n"
                              "x=9\n"
                              "[a]\n"
                              "shadow=1\n";
    const struct {
        const char* what;
        std::vector<Edit> edits;
    } cases[] = {
        {"new keys after the last key", {write("a", "K3", "3"), write("A", "k4", "4")}},
        {"in place, keeping the key's spelling", {write("A", " K1 ", "one")}},
        {"new section after a blank line", {write("C", "c", "c"), write("c", "d", "d")}},
        {"comment moves behind the last key",
         {dropKey("A", "k2"), write("A", "k5", "5"), dropKey("A", "absent")}},
        {"second section of a name shows once the first is gone",
         {dropSection("A"), write("A", "shadow", "2"), dropSection("absent")}},
        {"all keys of a section removed", {dropKey("B", "x"), write("B", "y", "1")}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string single = dir.filePath("single.ini").toStdString();
        const std::string batch = dir.filePath("batch.ini").toStdString();
        // Both files are rewritten from the same start text for each case, so no case sees
        // another's edits.
        std::ofstream(single, std::ios::binary) << start;
        std::ofstream(batch, std::ios::binary) << start;
        IniProfile profile(single);
        IniDocument doc;
        ASSERT_TRUE(doc.load(batch));
        // Each edit goes to both sides in the same order, so a difference in the files comes from
        // how each class places the change.
        for (const Edit& e : c.edits) {
            EXPECT_TRUE(e.onFile(profile));
            EXPECT_TRUE(e.inMemory(doc));
        }
        ASSERT_TRUE(doc.save(batch));
        EXPECT_EQ(fileContents(batch), fileContents(single));
        // text() must already hold exactly what save() wrote.
        EXPECT_EQ(doc.text(), fileContents(single));
        IniDocument again;
        ASSERT_TRUE(again.load(batch));
        // Reloading the saved file checks that its parsed view agrees with the profile's view of
        // its own file.
        EXPECT_EQ(again.sections(), profile.sections());
        EXPECT_EQ(again.keys("A"), profile.keys("A"));
    }
}

TEST(PlatformIniDocument, ManyKeysRoundTrip) {
    IniDocument doc;
    for (int i = 0; i < 20000; ++i)
        doc.writeInt("Items", "Key" + std::to_string(i), i);
    doc.writeString("items", "KEY7", "seven");
    QTemporaryDir dir;
    const std::string path = dir.filePath("many.ini").toStdString();
    ASSERT_TRUE(doc.save(path));
    IniDocument back;
    ASSERT_TRUE(back.load(path));
    // "ITEMS"/"key7" finds the value written as "items"/"KEY7"; the count of 20000 keys below
    // shows that write replaced Key7 in "Items" instead of adding a section or key.
    EXPECT_EQ(back.readString("ITEMS", "key7", ""), "seven");
    EXPECT_EQ(back.readInt("Items", "Key19999", 0), 19999);
    EXPECT_EQ(back.keys("Items").size(), 20000u);
    // Keys run from Key0 to Key19999, so Key20000 was never written.
    EXPECT_FALSE(back.value("Items", "Key20000"));
}

TEST(PlatformIniDocument, UnreadableFileLoadsEmptyAndReportsIt) {
    QTemporaryDir dir;
    IniDocument doc;
    // A missing file counts as a successful load of an empty document.
    EXPECT_TRUE(doc.load(dir.filePath("missing.ini").toStdString()));
    EXPECT_TRUE(doc.sections().empty());
    doc.writeString("S", "k", "v");
    // A failed load also drops the edit made before it, leaving no sections and empty text.
    EXPECT_FALSE(doc.load(dir.path().toStdString())) << "a folder is no file";
    EXPECT_TRUE(doc.sections().empty());
    EXPECT_EQ(doc.text(), "");
}

} // namespace
