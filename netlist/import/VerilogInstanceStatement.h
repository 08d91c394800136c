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
//
// A connection reaches the cell as one or more pins of the same name, in the pieces that the
// SPICE line writer connects bit by bit: a name, a bit, a range from its higher bound down, a
// constant bit ("1'b0") or a constant of no size. A concatenation, a bus named whole, a range
// from its lower bound up and a sized constant are taken apart into such pieces, from the
// leftmost bit: ".D({2'h1, a[1:0], b})" gives the pins D=1'b0, D=1'b1, D=a[1:0] and D=b, as
// ".D(a[1:0])" gives D=a[1:0].
class VerilogInstanceStatement {
public:
    // The width of the cell's port pin, or of the one at position for a positional connection
    // (pin empty); 0 when it is not known.
    using PortWidth =
        std::function<int(const QByteArray& cell, const QByteArray& pin, int position)>;

    // What the statements of a file share: the count of unnamed gates of the module, the
    // array elements and bits that all the arrays of the file may still make, and the bits that
    // the connections taken apart may still make.
    struct Tally {
        int unnamed = 0;
        qint64 arrayWork = 0;
        qint64 connectionBits = 0;
    };

    VerilogInstanceStatement(const VerilogModule& module, const VerilogParameters& parameters,
                             PortWidth portWidth, Tally& tally)
        : m_module(module), m_parameters(parameters), m_portWidth(std::move(portWidth)),
          m_tally(tally) {}

    // The instances of text, each connection in its pieces; false when the statement is not one
    // the cell can carry as it stands (a module given parameter values, a select or range that has
    // no value, an array connection whose part cannot be told, a connection whose bits cannot be
    // told, an array or a connection beyond the bounds, text that is no instance): it is then to be
    // left out whole.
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
    // The bits that connections taken apart may make, beyond this many per byte of the file's
    // statements: a bus named whole or a replication is short text for many bits.
    static constexpr qint64 kConnectionBitsBeyondSize = 1000000;
    static constexpr qint64 kConnectionBitsPerByte = 16;
    // The depth of concatenations within concatenations that is taken apart.
    static constexpr int kMaxNesting = 64;

private:
    bool ResolveSelects(QByteArray& net) const;
    std::optional<VerilogRange> EvaluateRange(QByteArrayView text) const;
    bool Expand(const VerilogInstance& instance, const VerilogRange& range,
                std::vector<VerilogInstance>& instances);
    // The pieces of a connection (see above), taking the bits it makes from budget; false when
    // its bits cannot be told or are beyond the bounds.
    bool Pieces(const QByteArray& net, QByteArrayList& pieces, qint64& budget);
    // The bits of a connection, leftmost first, taken from budget; false when they cannot be told
    // or would be more than budget or kMaxConnectionBits. A concatenation may hold
    // concatenations and replications ("{2{a, b}}") down to depth.
    bool BitsOf(const QByteArray& net, QByteArrayList& bits, qint64& budget, int depth = 0);
    // The bits of a replication "n{...}", n a number or a parameter expression.
    bool ReplicatedBits(const QByteArray& item, QByteArrayList& bits, qint64& budget, int depth);
    // The range of a bus declared in the module by that name; none for any other name.
    std::optional<VerilogRange> DeclaredRange(const QByteArray& name) const;
    // Appends name[i] for each bit i of range, from its left bound; false, appending nothing,
    // when they are more than kMaxConnectionBits or than budget.
    static bool AppendBits(const QByteArray& name, const VerilogRange& range, QByteArrayList& bits,
                           qint64& budget);
    // Takes count from budget; false, taking nothing, when less is left.
    static bool Spend(qint64 count, qint64& budget);

    const VerilogModule& m_module;
    const VerilogParameters& m_parameters;
    PortWidth m_portWidth;
    Tally& m_tally;
};

} // namespace netlist
