#pragma once

#include <QSet>
#include <QString>

class QIODevice;
namespace model {
class CCircuit;
struct EditorSettings;
} // namespace model

namespace netlist {

struct ResolvedCell;

// The text of a resolved hierarchy: the netlist's top-level header, then each cell as a SPICE
// or CDL subcircuit or a Verilog module. It writes nothing but its file and asks nothing; write
// errors stay in the file object for the caller to find.
class SubcircuitWriter {
public:
    static constexpr int kRuleWidth = 70;

    // options: the netlist options of the run, for the format given.
    SubcircuitWriter(QIODevice& file, const model::EditorSettings& options, int format);

    // The lines that name the top cell, and for CDL the user's header.
    void WriteTopLevelHeader(const model::CCircuit& top);
    // One cell; top is the run's top cell, which a SPICE netlist writes at the top level.
    void WriteCell(const ResolvedCell& cell, bool top);

private:
    void WriteLine(const QString& line);
    void WriteSpiceHeader(const ResolvedCell& resolved, bool top);
    void WriteVerilogHeader(const ResolvedCell& resolved);
    void WriteVerilogWires(const ResolvedCell& resolved, const QSet<QString>& ports,
                           const QString& comment);

    QIODevice& m_file;
    const model::EditorSettings& m_options;
    int m_nFormat;
};

} // namespace netlist
