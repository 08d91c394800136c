/*
 * Builds the table of writers that the save tests run, and lists the files under a watched folder
 * so that a test can find what a save left behind. Writers closes any earlier document, reopens
 * the wire document and edits it so that it counts as modified. It also writes the inputs some
 * writers read. It then returns one entry per writer, each with a save function, a flag for
 * whether the writer shows its own failures, and a list of files it may write beside its target. A
 * test takes Entries of the folder before a save and passes them to LeftOver after it. Entries
 * that capture the document or its circuit by reference must run before the next Writers call or
 * TearDown closes that document.
 */
#include "tests/writers/WriterTable.h"

#include "model/AppContext.h"
#include "model/CCircuit.h"
#include "model/Keywords.h"
#include "netlist/import/ImportedCellFile.h"
#include "netlist/postproc/SpiceFileParamOperation.h"
#include "netlist/run/NetlistLog.h"
#include "netlist/run/NetlistRun.h"
#include "platform/core/IniProfile.h"
#include "platform/files/EditMarker.h"
#include "plovik/core/GraphExport.h"
#include "plovik/core/ParameterFile.h"
#include "plovik/core/PlovikState.h"
#include "plovik/core/WmfCanvas.h"
#include "tranzo/TranzoDriver.h"
#include "velkor/CVelkorDoc.h"

#include <QDir>

#include <filesystem>
#include <sstream>

namespace {

// The same path with its ending replaced.
QString WithEnding(const QString& path, const QString& ending, const QString& other) {
    // chopped removes ending.size() characters whether or not path ends with ending, so callers
    // pass only paths that do: "out.pre_sim.raw" with ".pre_sim.raw" and ".sim" gives "out.sim".
    return path.chopped(ending.size()) + other;
}

// A netlist run of top into path: the name is given whole, so that every message names the
// path, and the simulation folder is one that exists.
Writer NetlistRunWriter(const char* name, const char* file, int format, bool expand,
                        model::CCircuit& top, const QString& simFolder) {
    return {name, file,
            [&top, format, expand, simFolder](const QString& path) {
                // The flag lives in the application's shared settings and stays set after the run,
                // so each netlist entry sets its own value before it runs.
                model::app().settings.bExpandParam = expand;
                netlist::NetlistLog log;
                netlist::NetlistRun run(top, model::app().settings, format, path, log);
                run.SetSimDir(simFolder);
                // The run's result counts as success when non-zero; there is no document here, so
                // modified is always true.
                return Outcome{run.MakeNetlist() != 0, true};
            },
            true,
            [expand](const QString& path) {
                // Only a run with expansion lists path + ".err" as a file it may write beside the
                // netlist.
                return expand ? QStringList{path + QStringLiteral(".err")} : QStringList();
            },
            // A netlist of an earlier run, which the run replaces without asking.
            format == model::NetlistFormat::Verilog ? "//\n// Top Level Schematic File: old\n"
                                                    : "*****\n* Top Level: old\n"};
}

} // namespace

std::vector<Writer> WriterTest::Writers() {
    CloseDocument();
    m_doc = OpenWireDocument();
    // Moving the first element's point and committing the edit makes the document modified, so a
    // cirvo save has a change to clear.
    m_doc->m_pCircuit->m_listElements.front()->m_pt1.setY(40);
    m_doc->CommitEdit();
    EXPECT_TRUE(m_doc->IsModified());

    // The QDL export entry converts this drawing, so it has to be written before that entry runs.
    const QString wmfPath = Folder() + QStringLiteral("drawing.wmf");
    {
        plovik::WmfCanvas wmf;
        wmf.moveTo({0, 0});
        wmf.lineTo({100, 100});
        EXPECT_TRUE(wmf.SaveTo(wmfPath.toStdString()));
    }
    const QString inputs = m_inputs.path() + QChar('/');
    const QString postprocInput = inputs + QStringLiteral("net.sp.tmp3");
    {
        QFile input(postprocInput);
        EXPECT_TRUE(input.open(QIODevice::WriteOnly));
        // The deck that the post-processor entry reads and rewrites into its target.
        input.write("R1 a b 1k\n.END\n");
    }
    model::CCircuit& top = *m_doc->m_pCircuit;
    const QString simFolder = Folder();
    return {
        NetlistRunWriter("SPICE netlist run", "run.sp", model::NetlistFormat::Spice, false, top,
                         simFolder),
        NetlistRunWriter("expanded SPICE netlist run", "run.sp", model::NetlistFormat::Spice, true,
                         top, simFolder),
        NetlistRunWriter("CDL netlist run", "run.cdl", model::NetlistFormat::Cdl, false, top,
                         simFolder),
        NetlistRunWriter("expanded CDL netlist run", "run.cdl", model::NetlistFormat::Cdl, true,
                         top, simFolder),
        NetlistRunWriter("Verilog netlist run", "run.v", model::NetlistFormat::Verilog, false, top,
                         simFolder),
        {"post-processor without expansion", "plain.sp",
         [postprocInput](const QString& path) {
             netlist::CSpiceFileParamOperation op;
             // This call reports success as 1, with its report at path + ".err" and lines of at
             // most 80 characters.
             return Outcome{op.Process(postprocInput, path, path + QStringLiteral(".err"),
                                       {.lineWidth = 80}) == 1,
                            true};
         },
         true},
        {"tranzo", "out.pre_sim.raw",
         [](const QString& path) {
             std::ostringstream console;
             // tranzo receives only the stem and derives its outputs from it: for
             // "out.pre_sim.raw" the stem is "out", and besides lists "out.sim" and "out.cmd".
             const QString stem = WithEnding(path, QStringLiteral(".pre_sim.raw"), {});
             // The argument list mimics a command line (program name, example deck, output stem);
             // the console text is collected and not checked.
             const int code = tranzo::RunTranzo(
                 {"tranzo", EXAMPLES_DIR "/tranzo/inverter.sp", stem.toStdString()}, console);
             return Outcome{code == 0, true};
         },
         false,
         [](const QString& path) {
             const QString ending = QStringLiteral(".pre_sim.raw");
             return QStringList{WithEnding(path, ending, QStringLiteral(".sim")),
                                WithEnding(path, ending, QStringLiteral(".cmd"))};
         }},
        {"cirvo cell save", "cell.trz",
         [&doc = *m_doc](const QString& path) {
             const bool saved = doc.OnSaveDocument(path);
             // Modified is read after the save, so a save that succeeded should report the
             // document as no longer changed.
             return Outcome{saved, doc.IsModified()};
         },
         true,
         // The mark that tells other programs the cell is open stands while the window does;
         // one of a save run in a child process that has ended goes, as the next look at the
         // cell's markers takes it away.
         [](const QString& path) {
             const std::string file = QFile::encodeName(path).toStdString();
             platform::EditMarker::OthersEditing(file);
             return QStringList{QString::fromStdString(platform::EditMarker::MarkerPathOf(file))};
         },
         "old\n", false},
        {"velkor save", "plot.txt",
         [](const QString& path) {
             velkor::CVelkorDoc doc;
             doc.Text().SetText(QStringLiteral("time v(out)\n0 1\n1 2\n"));
             // The text is marked changed so that the save has a modified state to clear.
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
             // Success is whatever the conversion returns.
             return Outcome{plovik::ConvertWmfFileToQdl(wmfPath.toStdString(), path.toStdString()),
                            true};
         },
         false},
        {"plovik parameter file", "set.prm",
         [](const QString& path) {
             // A default-constructed state is saved as is.
             const auto state = std::make_unique<plovik::PlovikState>();
             return Outcome{plovik::SaveParameterFile(*state, path.toStdString()), true};
         },
         false},
        {"post-processed netlist", "net.sp",
         [](const QString& path) {
             netlist::CSpiceFileParamOperation op;
             const QStringList lines = {QStringLiteral("R1 a b 1k"), QStringLiteral(".END")};
             // WriteNetlist reports success as non-zero.
             return Outcome{op.WriteNetlist(lines, path) != 0, true};
         },
         true},
        {"settings file", "settings.ini",
         [](const QString& path) {
             platform::IniProfile ini(path.toStdString());
             // The stored value is deliberately longer than the limit the entry's name refers to.
             return Outcome{ini.writeString("Section", "Key", "a value longer than the limit"),
                            true};
         },
         false},
    };
}

QStringList WriterTest::Entries(const QString& folder) {
    namespace fs = std::filesystem;
    QStringList names;
    // The iterator lists symbolic links as entries without descending into linked folders. It
    // throws if folder cannot be opened.
    for (const auto& entry : fs::recursive_directory_iterator(folder.toStdString()))
        names << QString::fromStdString(entry.path().lexically_relative(folder.toStdString()));
    // Sorted, so that two listings of the same folder compare equal.
    names.sort();
    return names;
}

QStringList WriterTest::LeftOver(const QString& folder, const QStringList& before,
                                 const Writer& writer, const QString& path) {
    QStringList left;
    const QStringList besides = writer.besides(path);
    for (const QString& name : Entries(folder)) {
        // Entries are relative names but besides returns full paths, so each name is joined to
        // folder before the check: in folder "/t/w", "out.sim" becomes "/t/w/out.sim".
        if (!before.contains(name) && !besides.contains(QDir(folder).filePath(name)))
            left << name;
    }
    return left;
}
