#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>

#include <optional>

namespace netlist {

// The parameter and localparam values of one module, and the constant expressions over them
// that ranges and selects hold ("[W-1:0]", "a[2*N+1]"). Values are whole numbers: integers,
// based numbers such as 4'b1010 or 'hF (without x or z digits), parameters, parentheses,
// $clog2 and the integer operators of Verilog, "?:" included. Anything else (a real, a string,
// an unknown name, a division by zero, an overflow) has no value.
class VerilogParameters {
public:
    // Evaluates expression now, as Verilog gives a parameter the value of its declaration; a
    // parameter without a value makes every expression that uses it have none.
    void Define(const QByteArray& name, QByteArrayView expression);
    void Clear() { m_values.clear(); }
    std::optional<qint64> Evaluate(QByteArrayView expression) const;

private:
    QHash<QByteArray, std::optional<qint64>> m_values;
};

} // namespace netlist
