#include "tests/editor/EditorTestSupport.h"
#include "tests/support/FileSizeLimit.h"

#include "editor/CCirvoDoc.h"
#include "model/CCircuit.h"
#include "netlist/import/ImportedCellFile.h"
#include "netlist/postproc/SpiceFileParamOperation.h"
#include "platform/IniProfile.h"
#include "plovik/core/GraphExport.h"
#include "plovik/core/WmfCanvas.h"

#include <QDir>

namespace {

// What a writer said about a failed save: whether it claimed success and whether the document
// still counts as changed (true where the writer has no document).
struct Outcome {
    bool saved;
    bool modified;
};

constexpr int kSaved = 1, kModified = 2, kMessage = 4;

class FullDiskWriters : public editor::EditorTest {
protected:
    editor::CCirvoDoc* OpenEditedCell() {
        m_doc = OpenWireDocument();
        m_doc->m_pCircuit->m_listElements.front()->m_pt1.setY(40);
        m_doc->CommitEdit();
        EXPECT_TRUE(m_doc->IsModified());
        return m_doc.get();
    }
    void TearDown() override {
        m_doc.reset();
        editor::EditorTest::TearDown();
    }
    std::unique_ptr<editor::CCirvoDoc> m_doc;
};

// Before these writers went through one checked writer, a cell save on a full disk renamed an
// empty file over the old one and reported success; the plovik exports cut the old file in
// place. (The velkor document save is held to the same rule in its own tests.)
TEST_F(FullDiskWriters, EveryWriterKeepsTheOldFileAndSaysItFailed) {
    const QString wmfPath = Folder() + QStringLiteral("drawing.wmf");
    {
        plovik::WmfCanvas wmf;
        wmf.moveTo({0, 0});
        wmf.lineTo({100, 100});
        ASSERT_TRUE(wmf.SaveTo(wmfPath.toStdString()));
    }
    struct Writer {
        const char* name;
        const char* file;
        std::function<Outcome(const QString&)> save;
        bool message; // the writer itself shows the failure
    };
    const Writer writers[] = {
        {"cirvo cell save", "cell.trz",
         [&doc = *OpenEditedCell()](const QString& path) {
             const bool saved = doc.OnSaveDocument(path);
             return Outcome{saved, doc.IsModified()};
         },
         true},
        {"imported cell", "imported.trz",
         [](const QString& path) {
             const QStringList lines = {QStringLiteral("Info $EDITOR Trazel"),
                                        QStringLiteral("Schema Wire {0 0} {100 0}")};
             return Outcome{netlist::ImportedCellFile::WriteLines(path, lines), true};
         },
         true},
        {"plovik metafile export", "graph.wmf",
         [](const QString& path) {
             plovik::WmfCanvas wmf;
             wmf.lineTo({10, 10});
             return Outcome{wmf.SaveTo(path.toStdString()), true};
         },
         false},
        {"plovik QDL export", "graph.qdx",
         [&](const QString& path) {
             return Outcome{plovik::ConvertWmfFileToQdl(wmfPath.toStdString(), path.toStdString()),
                            true};
         },
         false},
        {"post-processed netlist", "net.sp",
         [](const QString& path) {
             netlist::CSpiceFileParamOperation op;
             const QStringList lines = {QStringLiteral("R1 a b 1k"), QStringLiteral(".END")};
             return Outcome{op.WriteNetlist(lines, path) != 0, true};
         },
         true},
        {"settings file", "settings.ini",
         [](const QString& path) {
             platform::IniProfile ini(path.toStdString());
             return Outcome{ini.writeString("Section", "Key", "a value longer than the limit"),
                            true};
         },
         false},
    };
    const QByteArray old = "old\n";
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        const QString path = Folder() + QString::fromLatin1(w.file);
        QFile::remove(path);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        const QStringList before = QDir(Folder()).entryList(QDir::Files);
        const int result = runWithFileSizeLimit(old.size(), [&] {
            const int shown = int(m_messages.shownTexts().size());
            const Outcome outcome = w.save(path);
            return (outcome.saved ? kSaved : 0) | (outcome.modified ? kModified : 0) |
                   (m_messages.shownTexts().size() > shown ? kMessage : 0);
        });
        EXPECT_EQ(result, kModified | (w.message ? kMessage : 0));
        EXPECT_EQ(editor::EditorTest::ReadText(path).toUtf8(), old);
        EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), before) << "a temporary file was left";
    }
}

} // namespace
