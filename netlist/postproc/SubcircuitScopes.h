#pragma once
// The parameter names each subcircuit declares, on its .subckt line and in its own .param
// statements: inside its body they are the subcircuit's, whatever global parameter has the same
// name, and only the simulator knows their values.

#include <QSet>
#include <QString>
#include <QStringView>

#include <vector>

namespace netlist {

class SubcircuitScopes {
public:
    // Forgets everything, for a first reading of the statements.
    void Clear();
    // Starts another reading from the first statement; the names that an earlier reading
    // recorded for each subcircuit stay, so that a name declared late in a body counts from its
    // first line on.
    void Restart();

    // A .subckt statement: its name=value words declare the subcircuit's parameters.
    void Open(QStringView statement);
    // An .ends statement.
    void Close();
    // A name that a .param statement inside the open subcircuit defines.
    void Declare(QStringView name);

    // Upper-case names of the parameters a .subckt statement declares with name=value words.
    static QSet<QString> HeaderNames(QStringView statement);

    bool Inside() const { return !m_open.empty(); }
    // Whether the name belongs to an open subcircuit; names are compared without regard to case.
    bool IsLocal(QStringView name) const;

private:
    // Upper-case names per subcircuit, in the order of their .subckt statements.
    std::vector<QSet<QString>> m_declared;
    // The open subcircuits, innermost last.
    std::vector<size_t> m_open;
    size_t m_nextOrdinal = 0;
};

} // namespace netlist
