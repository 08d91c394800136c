#pragma once

#include "netlist/import/VerilogMacros.h"

#include <QByteArray>

#include <vector>

namespace netlist {

// The branches of `ifdef, `ifndef, `elsif, `else and `endif that a preprocessor takes with only
// the `define and `undef directives of the file itself, so that the reader takes one branch of
// a conditional and never two; and the macros those directives define.
class VerilogConditionals {
public:
    // True when the text at this point belongs to a branch that is taken.
    bool Active() const { return m_open.empty() || m_open.back().active; }
    // Reads the directive whose grave accent is at pos, when it is one of the conditional ones
    // or (in a taken branch) a `define or `undef; the position after it, or -1 for any other
    // directive or a macro's use. A `define takes the rest of its line; continuesDefine tells
    // whether its line ends in "\", which carries the definition on to the next line.
    qsizetype Read(const QByteArray& line, qsizetype pos, bool& continuesDefine);
    // Takes a line that continues a `define; true when it ends in "\" too.
    bool ContinueDefine(const QByteArray& line);
    const VerilogMacros& Macros() const { return m_macros; }
    // The opening directive of a conditional still open; empty when all are closed.
    QByteArray Unclosed() const;

private:
    struct Branch {
        bool parentActive;
        bool anyTaken; // some branch of the conditional so far was taken
        bool active;
    };
    void Open(QByteArrayView opening, bool condition);

    std::vector<Branch> m_open;
    // The opening directive of the outermost conditional open: the one Unclosed names.
    QByteArray m_outerOpening;
    VerilogMacros m_macros;
    bool m_bDefining = false; // the `define whose text goes on is in a branch taken
};

} // namespace netlist
