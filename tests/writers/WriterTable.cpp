#include "tests/writers/WriterTable.h"

#include "model/CCircuit.h"
#include "netlist/import/ImportedCellFile.h"
#include "netlist/postproc/SpiceFileParamOperation.h"
#include "platform/core/IniProfile.h"
#include "plovik/core/GraphExport.h"
#include "plovik/core/ParameterFile.h"
#include "plovik/core/PlovikState.h"
#include "plovik/core/WmfCanvas.h"
#include "velkor/CVelkorDoc.h"

std::vector<Writer> WriterTest::Writers() {
    m_doc.reset();
    m_doc = OpenWireDocument();
    m_doc->m_pCircuit->m_listElements.front()->m_pt1.setY(40);
    m_doc->CommitEdit();
    EXPECT_TRUE(m_doc->IsModified());

    const QString wmfPath = Folder() + QStringLiteral("drawing.wmf");
    {
        plovik::WmfCanvas wmf;
        wmf.moveTo({0, 0});
        wmf.lineTo({100, 100});
        EXPECT_TRUE(wmf.SaveTo(wmfPath.toStdString()));
    }
    return {
        {"cirvo cell save", "cell.trz",
         [&doc = *m_doc](const QString& path) {
             const bool saved = doc.OnSaveDocument(path);
             return Outcome{saved, doc.IsModified()};
         },
         true},
        {"velkor save", "plot.txt",
         [](const QString& path) {
             velkor::CVelkorDoc doc;
             doc.Text().SetText(QStringLiteral("time v(out)\n0 1\n1 2\n"));
             doc.Text().SetModified(true);
             const bool saved = doc.OnSaveDocument(path);
             return Outcome{saved, doc.IsTextModified()};
         },
         false},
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
         [wmfPath](const QString& path) {
             return Outcome{plovik::ConvertWmfFileToQdl(wmfPath.toStdString(), path.toStdString()),
                            true};
         },
         false},
        {"plovik parameter file", "set.prm",
         [](const QString& path) {
             const auto state = std::make_unique<plovik::PlovikState>();
             return Outcome{plovik::SaveParameterFile(*state, path.toStdString()), true};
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
}
