/*
 * Checks RecentFileList against its INI file. Each case starts from a given file, adds and removes
 * paths, compares the list in memory, then reads the list back with a fresh instance and compares
 * the file text byte for byte. Changes are written under a "Recent File List" section as File1,
 * File2 and so on, newest first. A second test shows that when the file cannot be written, the
 * list still changes in memory but add and remove report false.
 */
#include "platform/core/RecentFileList.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

using platform::RecentFileList;

namespace {

TEST(PlatformRecentFileList, NewestFirstWithinTheSizeAndKeptInTheIniFile) {
    const struct {
        const char* what;
        // The most entries kept, and the most read from the file: with size 2, File3=/y is neither
        // read nor changed, so adding /z gives File1=/z, File2=/x and File3 stays as it was.
        int size;
        const char* before;  // the INI file at start
        QStringList added;   // in this order
        QStringList removed; // afterwards
        QStringList expected;
        const char* after; // the INI file at the end
    } cases[] = {
        {"newest first, oldest drops out",
         4,
         "",
         {"/a", "/b", "/c", "/d", "/e"},
         {},
         {"/e", "/d", "/c", "/b"},
         "[Recent File List]\nFile1=/e\nFile2=/d\nFile3=/c\nFile4=/b\n"},
        {"a repeated file moves to the top",
         5,
         "",
         {"/a", "/b", "/c", "/a"},
         {},
         {"/a", "/c", "/b"},
         "[Recent File List]\nFile1=/a\nFile2=/c\nFile3=/b\n"},
        {"removal closes the gap",
         5,
         "",
         {"/a", "/b", "/c"},
         {"/b", "/absent"},
         {"/c", "/a"},
         "[Recent File List]\nFile1=/c\nFile2=/a\n"},
        {"other sections stay, entries beyond the size are not read",
         2,
         "[Settings]\nk=1\n\n[recent file list]\nFile1=/x\nFile2=\nFile3=/y\n",
         {"/z"},
         {},
         {"/z", "/x"},
         "[Settings]\nk=1\n\n[recent file list]\nFile1=/z\nFile2=/x\nFile3=/y\n"},
        {"empty and repeated entries are dropped on reading",
         16,
         "[Recent File List]\nFile1=/p\nFile2=\nFile3=/q\nFile4=/p\n",
         {},
         {"/none"},
         {"/p", "/q"},
         "[Recent File List]\nFile1=/p\nFile2=\nFile3=/q\nFile4=/p\n"},
        {"Japanese names",
         3,
         "",
         {"/回路/a.trz"},
         {},
         {"/回路/a.trz"},
         "[Recent File List]\nFile1=/回路/a.trz\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const std::string ini = dir.filePath("app.ini").toStdString();
        // An empty `before` writes no file, so the list starts with no INI at all.
        if (*c.before)
            std::ofstream(ini, std::ios::binary) << c.before;
        {
            // The inner scope destroys the list before the restart check, so that check sees only
            // what add and remove stored.
            RecentFileList list(ini, c.size);
            for (const QString& f : c.added)
                EXPECT_TRUE(list.add(f));
            for (const QString& f : c.removed)
                EXPECT_TRUE(list.remove(f));
            EXPECT_EQ(list.files(), c.expected);
        }
        EXPECT_EQ(RecentFileList(ini, c.size).files(), c.expected) << "after a restart";
        // Where only absent paths were removed, the file stays exactly as it was, including its
        // empty and repeated entries.
        EXPECT_EQ(fileContents(ini), c.after);
    }
}

TEST(PlatformRecentFileList, UnwritableFileKeepsTheListInMemory) {
    QTemporaryDir dir;
    // The folder does not exist, so no change can be stored.
    RecentFileList list(dir.filePath("no/such/dir/app.ini").toStdString(), 4);
    // A change that could not be stored used to look like one that was.
    EXPECT_FALSE(list.add("/a"));
    EXPECT_FALSE(list.add("/b"));
    EXPECT_EQ(list.files(), (QStringList{"/b", "/a"}));
    EXPECT_TRUE(list.contains("/a"));
    // The removal fails to store but still takes effect in memory, leaving only /b.
    EXPECT_FALSE(list.remove("/a"));
    EXPECT_TRUE(list.remove("/absent")) << "nothing to store";
    EXPECT_EQ(list.files(), QStringList{"/b"});
}

} // namespace
