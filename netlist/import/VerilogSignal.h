#pragma once

#include <QByteArray>

namespace netlist {

// A declared signal of a Verilog module: a scalar (both bounds -1) or a vector [left:right].
class VerilogSignal {
public:
    VerilogSignal(QByteArray name, int left, int right)
        : m_strName(std::move(name)), m_nRight(right), m_nLeft(left) {}

    const QByteArray& GetName() const { return m_strName; }
    int GetLeftBound() const { return m_nLeft; }
    int GetRightBound() const { return m_nRight; }
    bool IsBus() const { return m_nLeft != m_nRight && m_nLeft != -1 && m_nRight != -1; }
    bool IsSingleBitVector() const { return m_nLeft == m_nRight && m_nLeft != -1; }
    // name[i] for a bus (any i) and for a single-bit vector at its bound; the plain name for
    // i = -1; otherwise empty.
    QByteArray GetBitName(int i) const;

private:
    QByteArray m_strName;
    int m_nRight;
    int m_nLeft;
};

} // namespace netlist
