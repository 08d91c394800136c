#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace netlist {

// One instance statement of a Verilog module: cell, instance name and its connections. An
// empty pin name marks a positional connection.
class VerilogInstance {
public:
    void SetCellName(const QByteArray& name) { m_strCellName = name; }
    void SetInstanceName(const QByteArray& name) { m_strInstanceName = name; }
    void AppendPin(const QByteArray& pin) { m_aPins.append(pin); }
    void AppendNet(const QByteArray& net) { m_aNets.append(net); }
    void SetNet(int i, const QByteArray& net) { m_aNets[i] = net; }

    const QByteArray& GetCellName() const { return m_strCellName; }
    // The name with a leading "\" (escaped identifier) turned into "_".
    QByteArray GetInstanceName() const;
    // The name as read.
    const QByteArray& GetRawInstanceName() const { return m_strInstanceName; }
    int GetPinCount() const { return int(m_aPins.size()); }
    QByteArray GetPin(int i) const { return m_aPins.value(i); }
    QByteArray GetNet(int i) const { return m_aNets.value(i); }

private:
    QByteArray m_strCellName;
    QByteArray m_strInstanceName;
    QByteArrayList m_aPins;
    QByteArrayList m_aNets;
};

} // namespace netlist
