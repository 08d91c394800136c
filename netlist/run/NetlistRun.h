#pragma once

#include "model/EditorSettings.h"

#include <QDir>
#include <QString>

class QIODevice;
namespace model {
class CCircuit;
} // namespace model

namespace netlist {

class IntermediateFile;
class NetlistLog;
struct ResolvedHierarchy;
struct RunWarnings;

// One netlist run: the top cell and every cell below it into one SPICE, CDL or Verilog netlist
// in the simulation folder. The hierarchy is resolved first (HierarchyResolver), with every
// question and warning of its cells; only then are the cells written, through the temporary
// files name + ".tmp1" (header and cells), ".tmp2" (buses expanded, global nets, long lines
// folded), ".tmp3" (".expand" resolved), each with random characters after it and made
// exclusively, then the post-processor for SPICE and CDL or a checked copy for Verilog; each
// temporary file goes once the next is written, and all when the run ends. A malformed bus
// range is shown once a run: where the resolving meets it, or else after the ".tmp2" pass that
// kept it. The options are the settings the run is handed, taken as they are when it is made,
// with its format as their NetlistType.
class NetlistRun {
public:
    NetlistRun(model::CCircuit& top, const model::EditorSettings& settings, int format,
               const QString& netlistName, NetlistLog& log);

    // The simulation folder as entered; its first "$0" stands for the schematic folder.
    void SetSimDir(const QString& simDir) { m_strSimDir = simDir; }
    // The cell's folder, ending with "/"; the top cell's folder unless set.
    void SetSchematicDir(const QString& dir) { m_strSchematicDir = dir; }

    // Nonzero when the run reached its end, also when the post-processor reported errors; 0
    // after a failure, which has shown its message. The process's current folder is the
    // simulation folder during the run only, so that relative ".include" and ".lib" names
    // of the post-processor are taken from there; it is restored afterwards.
    int MakeNetlist();

    // Where the netlist goes.
    QString NetlistPath() const { return m_simFolder.filePath(m_strNetlistName); }

private:
    int Run();
    // The hierarchy below the top cell, with the label clashes of all its cells logged and
    // shown once; false when a cell calls a cell that contains it.
    bool Resolve(const model::EditorSettings& settings, ResolvedHierarchy& hierarchy,
                 RunWarnings& warnings);
    // The netlist's header and the resolved cells, each let go once it is written.
    void WriteCells(QIODevice& file, const model::EditorSettings& settings,
                    ResolvedHierarchy& hierarchy) const;
    // The ranges the second pass keeps as written are shown unless the run has shown them.
    bool SecondPass(const model::EditorSettings& settings, const QString& tmp1,
                    IntermediateFile& tmp2, const QString& globalNets, RunWarnings& warnings);
    void WriteSecondPassLine(QIODevice& file, const QString& line,
                             const model::EditorSettings& settings);
    int PostProcess(const model::EditorSettings& settings, const QString& tmp3, bool* reportErrors);
    // Shows message; 0.
    int Fail(const QString& message) const;
    QString Path(const QString& name) const { return m_simFolder.filePath(name); }
    QString ReportPath() const { return Path(m_strNetlistName + ".err"); }

    model::CCircuit& m_top;
    // The run's own copy: the naming reads the format from it, and the application's record
    // keeps what its user set.
    model::EditorSettings m_settings;
    int m_nFormat;
    QString m_strNetlistName;
    NetlistLog& m_log;
    QString m_strSimDir = QStringLiteral("$0");
    QString m_strSchematicDir;
    QString m_strResolvedSimDir;
    QDir m_simFolder;
    // The malformed bus ranges the second pass kept as written; the run shows them after it.
    QStringList m_keptBusRanges;
};

} // namespace netlist
