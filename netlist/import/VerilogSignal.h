#pragma once

#include <QByteArray>

namespace netlist {

// A declared signal of a Verilog module: a scalar or a vector [left:right], whose bounds may be
// negative ([-1:0] is the bits -1 and 0).
class VerilogSignal {
public:
    // A scalar; its bounds read -1.
    explicit VerilogSignal(QByteArray name) : m_strName(std::move(name)), m_bScalar(true) {}
    VerilogSignal(QByteArray name, int left, int right)
        : m_strName(std::move(name)), m_nRight(right), m_nLeft(left) {}

    const QByteArray& GetName() const { return m_strName; }
    int GetLeftBound() const { return m_nLeft; }
    int GetRightBound() const { return m_nRight; }
    bool IsScalar() const { return m_bScalar; }
    bool IsBus() const { return !m_bScalar && m_nLeft != m_nRight; }
    bool IsSingleBitVector() const { return !m_bScalar && m_nLeft == m_nRight; }
    // name[i] for a bus (any i) and for a single-bit vector at its bound; the plain name for a
    // scalar; otherwise empty.
    QByteArray GetBitName(int i) const;

private:
    QByteArray m_strName;
    int m_nRight = -1;
    int m_nLeft = -1;
    bool m_bScalar = false;
};

} // namespace netlist
