#pragma once

#include "model/HashOrderMap.h"

#include <QSet>
#include <QString>

#include <vector>

class QIODevice;
namespace model {
class CCircuit;
class CCirvoElement;
} // namespace model

namespace netlist {

class NetlistLog;

// The global nets met in one run, net name to the empty string, in the order every global-net
// line of the netlist uses.
using GlobalNetMap = model::HashOrderMap<QString>;

// The first pass of a netlist run: one cell as a SPICE or CDL subcircuit or a Verilog module,
// then, depth first, every cell that one of its instances calls as a child, each once.
class SubcircuitWriter {
public:
    // writtenCells holds the file names of the children written so far; while it is empty the
    // cell being entered is the top cell. Both sets belong to the caller for the whole run.
    SubcircuitWriter(QIODevice& file, QSet<QString>& writtenCells, GlobalNetMap& globalNets,
                     NetlistLog& log, int format);

    // False when a cell below calls a cell that contains it (a file edited by hand): the walk
    // stops there, as its netlist would call itself without end, and SelfCallText says where.
    // Every other message comes from the naming steps and the writer goes on after it. Write
    // errors stay in the file object for the caller to find.
    bool WriteSubcircuit(model::CCircuit& cell);
    QString SelfCallText() const { return m_strSelfCall; }

private:
    void WriteLine(const QString& line);
    void WriteSpiceHeader(model::CCircuit& cell, bool top);
    void WriteVerilogHeader(model::CCircuit& cell);
    void WriteVerilogWires(model::CCircuit& cell, const QSet<QString>& ports,
                           const QString& comment);
    void WriteInstance(model::CCircuit& cell, model::CCirvoElement& instance, bool top);
    void WriteEntry(model::CCircuit& cell, model::CCirvoElement& instance, int k);
    bool WriteChildren(model::CCircuit& cell, const std::vector<model::CCirvoElement*>& order);
    // Whether called is one of the cells being written, from the top down to cell; the text
    // then names the instance that calls it.
    bool CallsOpenCell(const model::CCircuit& cell, const model::CCirvoElement& instance,
                       const model::CCircuit& called);
    QString Upper(const QString& text) const;

    QIODevice& m_file;
    QSet<QString>& m_writtenCells;
    GlobalNetMap& m_globalNets;
    NetlistLog& m_log;
    int m_nFormat;
    std::vector<const model::CCircuit*> m_open;
    QString m_strSelfCall;
};

} // namespace netlist
