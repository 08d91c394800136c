#pragma once

#include "netlist/import/VerilogInstance.h"
#include "netlist/import/VerilogSignal.h"
#include "netlist/import/VerilogStatementText.h"

#include <functional>
#include <optional>
#include <vector>

namespace netlist {

class VerilogModule;
class VerilogParameters;

// One instance statement taken apart as Verilog reads it: the cell, a gate primitive's delay
// that is passed over, then one or more instances separated by commas, each with an
// optional name, an optional array range and its connections. An instance of a gate primitive
// without a name ("and (y, a, b);") is named "$<cell>$<n>", n counting such instances of the
// module from 1: no Verilog name reads so, a plain one cannot start with "$" and an escaped one
// reaches the cell as "_...". An array "g[1:0]" becomes one instance per element, "g[1]" then
// "g[0]", each taking its part of a connection as Verilog splits it: the element of the left
// index the leftmost bits.
class VerilogInstanceStatement {
public:
    // The width of the cell's port pin, or of the one at position for a positional connection
    // (pin empty); 0 when it is not known.
    using PortWidth =
        std::function<int(const QByteArray& cell, const QByteArray& pin, int position)>;

    // What the statements of a file share: the count of unnamed gates of the module, and the
    // array elements and bits that all the arrays of the file may still make.
    struct Tally {
        int unnamed = 0;
        qint64 arrayWork = 0;
    };

    VerilogInstanceStatement(const VerilogModule& module, const VerilogParameters& parameters,
                             PortWidth portWidth, Tally& tally)
        : m_module(module), m_parameters(parameters), m_portWidth(std::move(portWidth)),
          m_tally(tally) {}

    // The instances of text, their nets spelled as the cell holds them
    // (VerilogEscapedName::ClosedInGroups); false when the statement is not one the cell can carry
    // as it stands (a module given parameter values, a select or range that has no value, an array
    // connection whose part cannot be told, an array beyond the bounds, text that is no
    // instance): it is then to be left out whole.
    bool Read(const VerilogStatementText& text, std::vector<VerilogInstance>& instances);
    // True for the gate primitives ("and", "nmos", "pullup", ...): every terminal one bit wide,
    // and the only cells an instance may name no instance of.
    static bool IsGatePrimitive(QByteArrayView cell);
    // The elements of one instance array: a larger array is left out rather than written.
    static constexpr qint64 kMaxElements = 100000;
    // The bits of one connection of an array element (a constant, a select or a whole bus) that
    // the import takes apart: a wider one leaves its array out.
    static constexpr qint64 kMaxConnectionBits = 100000;
    // The elements all arrays of a file may make, and the bits of their connections, beyond one
    // per byte of the file's statements: a short statement may stand for many instances, but
    // the file as a whole costs work and memory in step with its size.
    static constexpr qint64 kArrayWorkBeyondSize = 100000;

private:
    bool ResolveSelects(QByteArray& net) const;
    std::optional<VerilogRange> EvaluateRange(QByteArrayView text) const;
    bool Expand(const VerilogInstance& instance, const VerilogRange& range,
                std::vector<VerilogInstance>& instances);
    // The bits of a connection, leftmost first; false when they cannot be told or would be more
    // than the arrays' work left.
    bool BitsOf(const QByteArray& net, QByteArrayList& bits);
    // Appends name[i] for each bit i of range, from its left bound; false, appending nothing,
    // when they are more than kMaxConnectionBits or than the arrays' work left.
    bool AppendBits(const QByteArray& name, const VerilogRange& range, QByteArrayList& bits);
    // Takes count from the arrays' work left; false, taking nothing, when less is left.
    bool Spend(qint64 count);

    const VerilogModule& m_module;
    const VerilogParameters& m_parameters;
    PortWidth m_portWidth;
    Tally& m_tally;
};

} // namespace netlist
