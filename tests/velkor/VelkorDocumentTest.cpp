/*
 * Exercises CVelkorDoc against real files in a temporary folder: each case writes bytes, opens
 * them with OnOpenDocument, may edit through Text(), saves with OnSaveDocument and compares the
 * bytes read back. The checks cover line-end detection and the m_nLineEnd mode, byte-for-byte
 * round trips of unedited and partly edited files in several encodings, and failures that must
 * leave the document as it was. They also cover telling a file changed on disk and rebuilding
 * curves from the current text. Two tests go past the document: the recent-file list stored in an
 * ini file, and a save made under a file-size limit.
 */
#include "platform/core/RecentFileList.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/RawFileEnds.h"
#include "tests/velkor/VelkorTestSupport.h"
#include "velkor/CVelkorDoc.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace velkor {

namespace {

// Each test gets its own QTemporaryDir, so names such as "in.txt" and "out.txt" are reused from
// case to case, each write replacing the file before it.
class VelkorDocument : public testing::Test {
protected:
    // Names are converted as Latin-1, so only plain ASCII names are passed here.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // What a save of doc writes, in hexadecimal.
    QByteArray savedHex(CVelkorDoc& doc) const {
        // Every call saves to the same out.txt, replacing the previous save; EXPECT rather than
        // ASSERT lets the function still return what is on disk. Hex output keeps binary and
        // non-ASCII mismatches readable.
        EXPECT_TRUE(doc.OnSaveDocument(path("out.txt")));
        return readBytes(path("out.txt")).toHex();
    }
    // Removed with its contents when the fixture is destroyed, so no case sees files from another
    // test.
    QTemporaryDir dir;
};

// Mode 0 and 1 are the values m_nLineEnd takes: the "no line end" case keeps a new document's
// LineEndDos, so 0 is CR+LF and 1 is LF.
TEST_F(VelkorDocument, LoadDetectsLineEndsAndSaveWritesThem) {
    const struct {
        const char* name;
        QByteArray file;
        int mode;
        QByteArray saved;     // saved unchanged
        QByteArray otherMode; // saved after switching the mode
    } cases[] = {
        {"lf", "a\nb\n", 1, "a\nb\n", "a\r\nb\r\n"},
        {"crlf", "a\r\nb\r\n", 0, "a\r\nb\r\n", "a\nb\n"},
        // The end most lines have decides, the first line's on a tie; each line keeps its own
        // end until the user chooses a mode.
        {"crlf first", "a\r\nb\nc", 0, "a\r\nb\nc", "a\nb\nc"},
        {"lf first", "a\nb\r\nc\n", 1, "a\nb\r\nc\n", "a\r\nb\r\nc\r\n"},
        {"more crlf", "a\nb\r\nc\r\n", 0, "a\nb\r\nc\r\n", "a\nb\nc\n"},
        // Without any line end the mode of a new document stays.
        {"no line end", "abc", 0, "abc", "abc"},
        {"empty lines", "\n\n", 1, "\n\n", "\r\n\r\n"},
    };
    for (const auto& c : cases) {
        // Names the case in any failure message from the loop body.
        SCOPED_TRACE(c.name);
        writeBytes(path("in.txt"), c.file);
        CVelkorDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path("in.txt")));
        EXPECT_EQ(doc.m_nLineEnd, c.mode);
        // Loading alone must not count as an edit.
        EXPECT_FALSE(doc.IsTextModified());
        EXPECT_EQ(doc.m_strFilePath, path("in.txt"));
        // The first save, with no edit, must give back the file's own bytes, mixed ends included.
        ASSERT_TRUE(doc.OnSaveDocument(path("out.txt")));
        EXPECT_EQ(readBytes(path("out.txt")), c.saved);
        // Each case switches to the other mode, so every line then gets the new end, while a last
        // line without an end still gets none: "a\r\nb\nc" becomes "a\nb\nc".
        if (c.mode == 0)
            doc.OnLineEndUnix();
        else
            doc.OnLineEndDos();
        ASSERT_TRUE(doc.OnSaveDocument(path("out.txt")));
        EXPECT_EQ(readBytes(path("out.txt")), c.otherMode);
    }
}

// The "\n" in the set text becomes CR+LF on save, and nothing is added after "1 2"; the title
// takes the saved file's name.
TEST_F(VelkorDocument, NewDocumentSavesCrLfAndNoEndAfterTheLastLine) {
    CVelkorDoc doc;
    EXPECT_EQ(doc.m_nLineEnd, platform::LineEndDos);
    doc.Text().SetText(QStringLiteral("x y\n1 2"));
    ASSERT_TRUE(doc.OnSaveDocument(path("new.txt")));
    EXPECT_EQ(readBytes(path("new.txt")), QByteArray("x y\r\n1 2"));
    EXPECT_EQ(doc.GetTitle(), "new.txt");
}

// A binary RAW as ngspice writes it: a text header, then doubles whose bytes hold CR+LF pairs,
// lone LFs and lone CRs.
QByteArray BinaryRaw() {
    // The header announces 2 variables and 48 points, matching the loop below: each point adds 16
    // bytes, a time double then an 8-byte value.
    QByteArray raw = "Title: * binary\nDate: Mon Dec 14\nPlotname: Transient Analysis\n"
                     "Flags: real\nNo. Variables: 2\nNo. Points: 48\nVariables:\n"
                     "\t0\ttime\ttime\n\t1\tv(a)\tvoltage\nBinary:\n";
    for (int i = 0; i < 48; ++i) {
        // Appended in the machine's own byte order.
        const double time = i * 1e-9;
        raw.append(reinterpret_cast<const char*>(&time), sizeof time);
        // CR+LF at the start, lone LFs at indexes 3 and 6, and a lone CR at 4; the converted bytes
        // keep only the low byte, so i = 42 gives 294, stored as 0x26.
        const unsigned char value[8] = {
            0x0D, 0x0A, std::uint8_t(i), 0x0A, 0x0D, std::uint8_t(i * 7), 0x0A, 0x3F};
        raw.append(reinterpret_cast<const char*>(value), sizeof value);
    }
    return raw;
}

TEST_F(VelkorDocument, UneditedFilesSaveByteForByte) {
    // A file that mixed CR+LF and LF used to get one of them throughout: a binary RAW lost its
    // CRs before LFs and ngspice refused it.
    const struct {
        const char* name;
        // A literal is split after a hex escape so that the next letter is not read into it
        // ("\xA0b" would be one escape). The NUL case passes its length, 8, so the bytes after the
        // NUL are kept.
        QByteArray bytes;
    } cases[] = {
        {"binary raw", BinaryRaw()},
        {"cr+lf and lf mixed", "a\r\nb\nc\nd\r\n"},
        {"lone cr", "a\rb\nc\r\r\n\r"},
        {"byte-order mark and mixed ends", "\xEF\xBB\xBFv 1\nw 2\r\n"},
        {"shift-jis and mixed ends", "\x93\x64\x88\xB3\n\x82\xA0\r\n"},
        {"utf-8 with byte-order mark", "\xEF\xBB\xBF\xE9\x9B\xBB\xE5\x9C\xA7 v\r\n"},
        {"shift-jis", "\x93\x64\x88\xB3 v(out)\r\n\x82\xA0\r\n"},
        {"latin-1", "temp \xB0"
                    "C\n\xFF\xFE\n"},
        {"no-break space and NUL", QByteArray("a\xC2\xA0"
                                              "b\n\0c\n",
                                              8)},
    };
    // A fresh document per case, so nothing from an earlier file carries over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path("in.txt"), c.bytes);
        CVelkorDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path("in.txt")));
        EXPECT_EQ(savedHex(doc), c.bytes.toHex());
    }
}

TEST_F(VelkorDocument, AnEditedLineTakesTheFilesLineEndOthersKeepTheirs) {
    const QByteArray raw = BinaryRaw();
    const struct {
        const char* name;
        QByteArray bytes;
        int mode;
        int line; // its first character becomes 'X'
        QByteArray saved;
    } cases[] = {
        {"binary raw", raw, platform::LineEndUnix, 0, "X" + raw.mid(1)},
        {"more cr+lf", "a\nb\r\nc\r\n", platform::LineEndDos, 0, "X\r\nb\r\nc\r\n"},
        {"more lf", "a\r\nb\nc\nd\r\ne\n", platform::LineEndUnix, 3, "a\r\nb\nc\nX\ne\n"},
        {"lone cr", "a\rb\nc\r\r\nd\n", platform::LineEndUnix, 1, "a\rb\nX\r\nd\n"},
        {"byte-order mark", "\xEF\xBB\xBFv 1\r\nw 2\nz\r\n", platform::LineEndDos, 1,
         "\xEF\xBB\xBFv 1\r\nX 2\r\nz\r\n"},
        {"shift-jis", "\x93\x64\x88\xB3\n\x82\xA0\r\nb\n", platform::LineEndUnix, 0,
         "X\x88\xB3\n\x82\xA0\r\nb\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path("in.txt"), c.bytes);
        CVelkorDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path("in.txt")));
        EXPECT_EQ(doc.m_nLineEnd, c.mode);
        // The range from column 0 to 1 covers exactly the first character of the line.
        doc.Text().Replace({c.line, 0}, {c.line, 1}, QStringLiteral("X"));
        EXPECT_EQ(savedHex(doc), c.saved.toHex());
        // Undone, the file is as it was.
        doc.Text().Undo();
        // The undone line must get its original end back as well as its text.
        EXPECT_EQ(savedHex(doc), c.bytes.toHex());
    }
}

TEST_F(VelkorDocument, EditedUtf8FileKeepsItsByteOrderMarkAndLineEnds) {
    writeBytes(path("in.txt"), "\xEF\xBB\xBFv(\xE9\x9B\xBB) 1\r\n2 3\r\n");
    CVelkorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path("in.txt")));
    // The first line is decoded as UTF-8, without the mark in the text.
    EXPECT_EQ(doc.Text().Line(0), QStringLiteral("v(\u96FB) 1"));
    doc.Text().Replace({1, 0}, {1, 1}, QStringLiteral("\u96FB"));
    ASSERT_TRUE(doc.OnSaveDocument(path("out.txt")));
    EXPECT_EQ(readBytes(path("out.txt")),
              QByteArray("\xEF\xBB\xBFv(\xE9\x9B\xBB) 1\r\n\xE9\x9B\xBB 3\r\n"));
}

// A lone 0xFF is not valid UTF-8, so it is read as ÿ. Inserting "電圧" at the start must still save
// both characters, as the expected UTF-8 decoding shows.
TEST_F(VelkorDocument, CharacterTheFileEncodingCannotHoldIsNotLost) {
    writeBytes(path("in.txt"), "\xFF\n");
    CVelkorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path("in.txt")));
    doc.Text().Replace({}, {}, QStringLiteral("電圧"));
    ASSERT_TRUE(doc.OnSaveDocument(path("out.txt")));
    EXPECT_EQ(QString::fromUtf8(readBytes(path("out.txt"))), QStringLiteral("電圧ÿ\n"));
}

// A failed open keeps the text already there and no file path; a failed save into a missing folder
// keeps the text modified and the path empty.
TEST_F(VelkorDocument, MissingFileAndUnwritablePathFailWithoutChanges) {
    CVelkorDoc doc;
    // An edit through Replace marks the text modified, which the check after the failed save
    // relies on.
    doc.Text().Replace({}, {}, QStringLiteral("kept"));
    EXPECT_FALSE(doc.OnOpenDocument(path("missing.txt")));
    EXPECT_EQ(doc.PlainText(), "kept");
    EXPECT_TRUE(doc.m_strFilePath.isEmpty());
    EXPECT_FALSE(doc.OnSaveDocument(path("no/such/folder/x.txt")));
    EXPECT_TRUE(doc.IsTextModified());
    EXPECT_TRUE(doc.m_strFilePath.isEmpty());
}

// Whether the file is still the one the document read or saved: what another window, program
// or user may have done to it since.
TEST_F(VelkorDocument, TellsAFileWrittenSinceItWasReadOrSaved) {
    const struct {
        const char* what;
        // Done to the file between the document's read or save and the check.
        std::function<void(const QString&)> meanwhile;
        // The value IsFileChangedOnDisk is expected to return after meanwhile.
        bool changed;
    } cases[] = {
        {"nothing", [](const QString&) {}, false},
        {"replaced by a new file", [](const QString& f) { writeBytes(f, "other\n"); }, true},
        {"written in place",
         [](const QString& f) {
             QFile file(f);
             // An ASSERT in a lambda returning void only leaves the lambda; the test goes on.
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write("more\n");
         },
         true},
        {"given another time only",
         [](const QString& f) {
             QFile file(f);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Content stays the same; only the modification time moves an hour back, and that
             // alone counts as a change.
             ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600),
                                          QFileDevice::FileModificationTime));
         },
         true},
        // Saving then writes it anew; nothing is replaced.
        {"removed", [](const QString& f) { QFile::remove(f); }, false},
    };
    for (const auto& c : cases) {
        // Each case runs twice, with the baseline set once by reading and once by saving.
        for (const bool saved : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (saved ? " after a save" : " after reading"));
            const QString file = path("f.txt");
            writeBytes(file, "1 2\n");
            CVelkorDoc doc;
            // With no file read or saved there is nothing on disk to compare with.
            EXPECT_FALSE(doc.IsFileChangedOnDisk()) << "a new document";
            ASSERT_TRUE(doc.OnOpenDocument(file));
            if (saved) {
                ASSERT_TRUE(doc.OnSaveDocument(file));
            }
            EXPECT_FALSE(doc.IsFileChangedOnDisk());
            c.meanwhile(file);
            EXPECT_EQ(doc.IsFileChangedOnDisk(), c.changed);
            // Its own save makes the file its own again.
            ASSERT_TRUE(doc.OnSaveDocument(file));
            EXPECT_FALSE(doc.IsFileChangedOnDisk());
        }
    }
}

// Three columns give two curves: the first column, freq, is the x of "gain" and "phase".
TEST_F(VelkorDocument, EditingTheTextMarksCurvesForRebuild) {
    writeBytes(path("table.txt"), "freq gain phase\n1 2 3\n10 20 30\n");
    CVelkorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path("table.txt")));
    doc.SetCurvesStale(false);
    doc.RebuildCurves();
    ASSERT_EQ(doc.m_listCurves.size(), 2u);
    EXPECT_EQ(doc.m_listCurves[0]->m_strName, "gain");
    EXPECT_EQ(doc.m_listCurves[1]->m_listPoints.size(), 2u);

    // Appending a row at the end of the text must mark the curves stale without rebuilding them.
    doc.Text().Replace(doc.Text().End(), doc.Text().End(), QStringLiteral("100 200 300\n"));
    EXPECT_TRUE(doc.AreCurvesStale());
    doc.RebuildCurves();
    ASSERT_EQ(doc.m_listCurves.size(), 2u);
    ASSERT_EQ(doc.m_listCurves[1]->m_listPoints.size(), 3u);
    // The new row's third column, 300, is the y of its point on "phase".
    EXPECT_DOUBLE_EQ(doc.m_listCurves[1]->m_listPoints[2].m_dY, 300);

    // The curves follow the text as it is now, not the file.
    doc.Text().SetText(QStringLiteral("time v1 v2\nX\n0 1 2\n1 3 4\nY\n"));
    // The lines "X" and "Y" hold no numbers; the header still gives curves v1 and v2.
    doc.RebuildCurves();
    ASSERT_EQ(doc.m_listCurves.size(), 2u);
    EXPECT_EQ(doc.m_listCurves[1]->m_strName, "v2");
}

// Every rawends case is opened as run.raw and must give two curves whose points match c.a and c.b;
// a failure prints the curve's name and the points read.
TEST_F(VelkorDocument, RawFilesAsARunLeavesThem) {
    for (const rawends::Case& c : rawends::Cases()) {
        SCOPED_TRACE(c.what);
        writeBytes(path("run.raw"), QByteArray::fromStdString(c.text));
        CVelkorDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path("run.raw")));
        doc.RebuildCurves();
        ASSERT_EQ(doc.m_listCurves.size(), 2u);
        for (std::size_t n : {0u, 1u}) {
            rawends::Points points;
            for (const graph::CXgPoint& p : doc.m_listCurves[n]->m_listPoints)
                points.push_back({p.m_dX, p.m_dY});
            EXPECT_TRUE(rawends::SamePoints(points, n == 0 ? c.a : c.b))
                << doc.m_listCurves[n]->m_strName << ": " << rawends::Describe(points);
        }
    }
}

// With room for 5, the adds a to f drop a as the oldest; adding c again moves it to the front,
// giving c, f, e, d, b.
TEST_F(VelkorDocument, RecentFilesKeepFiveNewestFirstAcrossRuns) {
    const std::string ini = path("velkor.ini").toStdString();
    {
        platform::RecentFileList recent(ini, 5);
        for (const char* f : {"/d/a", "/d/b", "/d/c", "/d/d", "/d/e", "/d/f", "/d/c"})
            recent.add(QString::fromLatin1(f));
        EXPECT_EQ(recent.files(), (QStringList{"/d/c", "/d/f", "/d/e", "/d/d", "/d/b"}));
        recent.remove("/d/e");
    }
    // The inner block has ended recent's life, so this list reads only what reached the ini file.
    platform::RecentFileList again(ini, 5);
    EXPECT_EQ(again.files(), (QStringList{"/d/c", "/d/f", "/d/d", "/d/b"}));
    const QByteArray file = readBytes(path("velkor.ini"));
    // Entries are stored as File1 upward under [Recent File List]; after the removal four remain,
    // so there is no File5.
    EXPECT_TRUE(file.contains("[Recent File List]\nFile1=/d/c\n")) << file.constData();
    EXPECT_FALSE(file.contains("File5"));
}

// A save on a full disk used to rename an empty file over the old one and report success.
TEST_F(VelkorDocument, SaveOnAFullDiskKeepsTheOldFileAndTheChanges) {
    const QByteArray old = "old\n";
    writeBytes(path("plot.txt"), old);
    // The limit is the old file's 4 bytes, far below the new text, so writing the new file must
    // fail.
    const int result = runWithFileSizeLimit(old.size(), [&] {
        CVelkorDoc doc;
        doc.Text().SetText(QStringLiteral("time v(out)\n0 1\n1 2\n"));
        doc.Text().SetModified(true);
        const bool saved = doc.OnSaveDocument(path("plot.txt"));
        // Bit 1 is a reported success and bit 2 a text still modified; 2 means the save failed and
        // kept the changes.
        return (saved ? 1 : 0) | (doc.IsTextModified() ? 2 : 0);
    });
    EXPECT_EQ(result, 2) << "the save must fail and leave the text modified";
    EXPECT_EQ(readBytes(path("plot.txt")), old);
    // Only plot.txt may remain in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "a temporary file was left";
}

} // namespace

} // namespace velkor
