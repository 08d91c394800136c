/*
 * Checks how CellSearch fills a CCircuit's file identity from a path and how it resolves a cell
 * reference to a file on disk. The SetPathName and GetExtension cases show the file name, cell
 * name, folder and extension derived from a path. The ResolveCellFile and FindFile tests run on a
 * CellFolderTree fixture that creates files under work, libA and libB. They cover search
 * precedence, the content check on bare-named files, letter-case folding and its listing cache,
 * names that step out of a folder, a missing library set, the current directory and how library
 * folders are joined.
 */
#include "tests/model/CellFolderTree.h"

#include "model/CellSearch.h"

#include <QDir>

namespace model {

namespace {

// Switches the process's current directory for its own lifetime and restores the previous one on
// destruction, so a test that works with relative paths leaves later tests unaffected.
struct ScopedCurrentDir {
    explicit ScopedCurrentDir(const QString& dir) : previous(QDir::currentPath()) {
        QDir::setCurrent(dir);
    }
    ~ScopedCurrentDir() { QDir::setCurrent(previous); }
    QString previous;
};

} // namespace

// Each case starts from the cell name "previous", so a kept name shows where SetPathName derives
// none: a file name without a dot (Makefile), a path without a separator (amp.trz gives an empty
// file name and the whole path as folder) and a trailing separator. Otherwise the cell name is the
// file name up to its last dot (c.d.trz gives c.d), and the folder keeps its trailing separator.
TEST(CellSearchIdentity, SetPathName) {
    struct Case {
        QString path, fileName, cellName, folder;
    };
    const Case cases[] = {
        {"/work/amp.trz", "amp.trz", "amp", "/work/"},
        {"/work/Makefile", "Makefile", "previous", "/work/"},
        {"amp.trz", "", "previous", "amp.trz"},
        {"/a.b/c.d.trz", "c.d.trz", "c.d", "/a.b/"},
        {"/work/", "", "previous", "/work/"},
    };
    for (const Case& c : cases) {
        CCircuit cell;
        cell.m_strCellName = "previous";
        CellSearch::SetPathName(cell, c.path);
        EXPECT_EQ(cell.m_strFileName, c.fileName) << c.path.toStdString();
        EXPECT_EQ(cell.m_strCellName, c.cellName) << c.path.toStdString();
        EXPECT_EQ(cell.m_strPathName, c.path);
        EXPECT_EQ(cell.m_strFolder, c.folder) << c.path.toStdString();
    }
}

TEST(CellSearchIdentity, ExtensionIsTheRestOfTheFileNameInLowerCase) {
    const std::pair<QString, QString> cases[] = {
        {"/l/NCH.TRZ", ".trz"}, {"/l/nch.sue", ".sue"}, {"/l/a.b.trz", ".trz"}, {"/l/nch", ""}};
    for (const auto& [path, extension] : cases) {
        CCircuit cell;
        cell.m_strCellName = "nch";
        CellSearch::SetPathName(cell, path);
        EXPECT_EQ(CellSearch::GetExtension(cell), extension) << path.toStdString();
    }
}

using CellSearchTree = CellFolderTree;

// Which file the reference "nch" from work/top.trz resolves to, for sets of files present.
TEST_F(CellSearchTree, Precedence) {
    struct Case {
        const char* why;
        QStringList files;
        bool found;
        QString path;
    };
    // Read together, the cases give this order: exact spellings first, trying the bare name, then
    // .trz, then .sue, each through the caller's folder and then the library folders in order
    // before the next form. Only when no exact spelling exists anywhere is the same order repeated
    // ignoring case. A folder with a matching name is skipped, and when nothing matches the cell
    // still gets the caller's .trz path.
    const Case cases[] = {
        {"next to the caller", {"work/nch.trz"}, true, "work/nch.trz"},
        {"only in a library folder", {"libB/nch.trz"}, true, "libB/nch.trz"},
        {"first library folder wins", {"libA/nch.trz", "libB/nch.trz"}, true, "libA/nch.trz"},
        {"caller's folder before the libraries",
         {"work/nch.trz", "libA/nch.trz"},
         true,
         "work/nch.trz"},
        {"the bare name anywhere before .trz", {"work/nch.trz", "libB/nch"}, true, "libB/nch"},
        {".trz anywhere before .sue", {"work/nch.sue", "libB/nch.trz"}, true, "libB/nch.trz"},
        {".sue as the last resort", {"libB/nch.sue"}, true, "libB/nch.sue"},
        {"a folder does not hide the file",
         {"work/nch.trz/", "libA/nch.trz"},
         true,
         "libA/nch.trz"},
        {"letter case ignored when nothing matches exactly",
         {"libA/NCH.TRZ"},
         true,
         "libA/NCH.TRZ"},
        {"exact name first in a folder", {"libA/NCH.trz", "libA/nch.trz"}, true, "libA/nch.trz"},
        {"the bare name before a .trz of other case",
         {"work/nch", "work/NCH.trz"},
         true,
         "work/nch"},
        {"an exact spelling anywhere before a match ignoring case",
         {"libA/NCH", "libB/nch.trz"},
         true,
         "libB/nch.trz"},
        {"letter case ignored in the candidates' order",
         {"libB/NCH", "libA/Nch.Trz"},
         true,
         "libB/NCH"},
        {"not found: .trz next to the caller",
         {"work/other.trz", "work/nch.trz.bak"},
         false,
         "work/nch.trz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ClearTree();
        for (const QString& f : c.files)
            Make(f);

        CCircuit cell;
        EXPECT_EQ(CellSearch::ResolveCellFile(cell, Dir("work"), "nch"), c.found);
        EXPECT_EQ(cell.m_strPathName, Path(c.path));
        // Whatever the outcome, the full path splits exactly into folder plus file name.
        EXPECT_EQ(cell.m_strFolder + cell.m_strFileName, cell.m_strPathName);
    }
}

// Notes or a netlist saved under the bare name beside nch.trz used to be taken for the cell.
TEST_F(CellSearchTree, ABareNamedFileCountsOnlyWhenItHoldsACellRecord) {
    struct Case {
        const char* why;
        QByteArray bare;
        bool taken;
    };
    // By precedence, a bare-named file in libA would outrank work/nch.trz. It is taken only when
    // its content holds an element record such as Symbol, Schema or Info, even after a leading
    // mark and with CR-LF line ends. Notes, an empty file and a netlist fall through to the .trz.
    const Case cases[] = {
        {"notes", "notes on the cell\nInfo about the cell\n", false},
        {"an empty file", "", false},
        {"a netlist", "* Top Level: nch\nM1 d g s b nch W=1u\n.END\n", false},
        {"an element record", "Symbol Line {0 0} {10 0} \n", true},
        {"after a mark and with CR-LF", "\xEF\xBB\xBFnotes\r\nSchema Wire {0 0} {0 40} \r\n", true},
        {"an Info record alone", "Info $EDITOR {alice@bench}\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ClearTree();
        Make("work/nch.trz");
        Make("libA/nch", c.bare);
        CCircuit cell;
        EXPECT_TRUE(CellSearch::ResolveCellFile(cell, Dir("work"), "nch"));
        EXPECT_EQ(cell.m_strPathName, Path(c.taken ? "libA/nch" : "work/nch.trz"));
    }
    // A name that carries the cell extension is taken as it is.
    ClearTree();
    // The file is empty, so its acceptance shows that no content check is made for this name.
    Make("work/nch.trz", "");
    CCircuit cell;
    EXPECT_TRUE(CellSearch::ResolveCellFile(cell, Dir("work"), "nch.trz"));
    EXPECT_EQ(cell.m_strPathName, Path("work/nch.trz"));
}

// A case-insensitive match fills the identity from the spelling on disk, not the one requested:
// Inv.TRZ gives cell name Inv and folder libA.
TEST_F(CellSearchTree, CaseInsensitiveMatchTakesTheNameOnDisk) {
    Make("libA/Inv.TRZ");
    CCircuit cell;
    ASSERT_TRUE(CellSearch::ResolveCellFile(cell, Dir("work"), "inv"));
    EXPECT_EQ(cell.m_strFileName, "Inv.TRZ");
    EXPECT_EQ(cell.m_strCellName, "Inv");
    EXPECT_EQ(cell.m_strFolder, Dir("libA"));
}

TEST_F(CellSearchTree, AListingScopeReadsEachFolderOnce) {
    Make("libB/Inv.trz");
    CCircuit cell;
    {
        // While this scope lives, the folder listings used for case-insensitive matching are read
        // once and reused. A file added afterwards is missed by a differently-cased request but
        // found by its exact name, and after the scope ends the listing is read afresh.
        const CellSearch::ListingScope listings;
        ASSERT_TRUE(CellSearch::ResolveCellFile(cell, Dir("work"), "inv"));
        // Added after libB was listed in this scope: the listing read before still serves.
        Make("libB/NAND.trz");
        EXPECT_FALSE(CellSearch::ResolveCellFile(cell, Dir("work"), "nand"));
        EXPECT_TRUE(CellSearch::ResolveCellFile(cell, Dir("work"), "NAND"))
            << "exact names stay live";
    }
    EXPECT_TRUE(CellSearch::ResolveCellFile(cell, Dir("work"), "nand"));
    EXPECT_EQ(cell.m_strPathName, Path("libB/NAND.trz"));
}

TEST_F(CellSearchTree, NamesThatLeaveTheFolderAreNotFound) {
    Make("secret.trz");
    Make("work/sub/nch.trz");
    // Each name has a separator, a parent step or an absolute path, and is refused even though a
    // matching file exists one level up or down.
    for (const QString name : {"../secret", "sub/nch", "..\\secret", "..", "/etc/passwd"}) {
        CCircuit cell;
        EXPECT_FALSE(CellSearch::ResolveCellFile(cell, Dir("work"), name)) << name.toStdString();
    }
}

TEST_F(CellSearchTree, WithoutLibrarySetOnlyTheCallersFolderIsSearched) {
    ctx().libPathSets.Clear();
    Make("work/here.trz");
    Make("libA/there.trz");
    CCircuit cell;
    EXPECT_TRUE(CellSearch::ResolveCellFile(cell, Dir("work"), "here"));
    // With no library set, libA is never tried, and the failed search still leaves the caller's
    // .trz path in the cell.
    EXPECT_FALSE(CellSearch::ResolveCellFile(cell, Dir("work"), "there"));
    EXPECT_EQ(cell.m_strPathName, Path("work/there.trz"));
}

TEST_F(CellSearchTree, EmptyFolderSearchesTheCurrentFolderFirst) {
    Make("work/nch.trz");
    Make("libA/nch.trz");
    // An empty folder argument means the current directory, which is searched before the
    // libraries, and the result stays relative: path nch.trz with an empty folder.
    ScopedCurrentDir cd(Path("work"));
    CCircuit cell;
    EXPECT_TRUE(CellSearch::FindFile(cell, QString(), "nch.trz"));
    EXPECT_EQ(cell.m_strPathName, "nch.trz");
    EXPECT_EQ(cell.m_strFolder, "");
}

TEST_F(CellSearchTree, LibraryFoldersAreJoinedAsStored) {
    // A folder written without its separator is joined by plain concatenation.
    ctx().libPathSets[0].m_listFolders = {Path("lib")};
    // Path("lib") followed by "nch.trz" yields libnch.trz, a file beside the lib folder's name
    // rather than inside it.
    Make("libnch.trz");
    CCircuit cell;
    EXPECT_TRUE(CellSearch::FindFile(cell, Dir("work"), "nch.trz"));
    EXPECT_EQ(cell.m_strPathName, Path("libnch.trz"));
}

} // namespace model
