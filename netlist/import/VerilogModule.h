#pragma once

#include "netlist/import/VerilogInstance.h"
#include "netlist/import/VerilogSignal.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace netlist {

// One module of a Verilog netlist as the reader found it: name, declared signals with the
// keyword that declared each, and instance statements. Names are the file's bytes; they are
// decoded as UTF-8 when the whole file is valid UTF-8, else as Latin-1.
class VerilogModule {
public:
    // Port bits beyond this many are refused by the writer rather than drawn.
    static constexpr qint64 kMaxPortBits = 100000;

    void SetName(const QByteArray& name) { m_strName = name; }
    void AppendSignal(const VerilogSignal& signal);
    void AppendDirection(const QByteArray& word) { m_aDirections.append(word); }
    void AppendInstance(const VerilogInstance& instance) { m_aInstances.push_back(instance); }
    // The names of the ports in the order of the module statement, for positional connections.
    void SetPortOrder(const QByteArrayList& names) { m_aPortOrder = names; }
    const QByteArrayList& GetPortOrder() const { return m_aPortOrder; }
    // A statement of the module that the reader could not take in.
    void AppendSkipped(const QByteArray& statement);
    // Empties the lists and the skipped statements; the name stays.
    void Clear();
    void SetUtf8(bool utf8) { m_bUtf8 = utf8; }

    const QByteArray& GetName() const { return m_strName; }
    const std::vector<VerilogSignal>& GetSignals() const { return m_aSignals; }
    // The first signal declared by that name; null when none is.
    const VerilogSignal* FindSignal(const QByteArray& name) const;
    const QByteArrayList& GetDirections() const { return m_aDirections; }
    const std::vector<VerilogInstance>& GetInstances() const { return m_aInstances; }
    int GetSkippedCount() const { return m_nSkipped; }
    const QByteArray& GetFirstSkipped() const { return m_strFirstSkipped; }
    QString Text(const QByteArray& bytes) const;

    // The cell records of the module: a symbol with one terminal per port bit (inputs on
    // the left, outputs and inouts on the right), a schematic with one port instance per
    // bit, a title block and one netlist_line_SPICE instance per Verilog instance. Empty
    // when the ports hold more than kMaxPortBits bits.
    QStringList SchematicLines() const;
    // Writes SchematicLines with the Info stamps at path; false after a message.
    bool WriteSchematic(const QString& path) const;

private:
    qint64 CountPortBits() const;

    QByteArray m_strName;
    std::vector<VerilogSignal> m_aSignals;
    QHash<QByteArray, size_t> m_signalsByName; // the index of each name's first signal
    QByteArrayList m_aDirections;
    std::vector<VerilogInstance> m_aInstances;
    QByteArrayList m_aPortOrder;
    int m_nSkipped = 0;
    QByteArray m_strFirstSkipped;
    bool m_bUtf8 = true;
};

} // namespace netlist
