#pragma once

#include <QByteArray>

#include <optional>

namespace netlist {

// The bits of a range [left:right] from its left bound to its right one, either way: [0:3] as
// well as [3:0]; bounds may be negative ([-1:0] is the bits -1 and 0). The one walk over bits
// that the import makes, for ports, connections and instance arrays alike.
struct VerilogRange {
    qint64 left = 0;
    qint64 right = 0;
    // Bounds are ints, or their distance is checked first: the count does not overflow.
    qint64 Count() const { return (left <= right ? right - left : left - right) + 1; }
    // The index of the k-th bit from the left, k from 0 below Count().
    qint64 Bit(qint64 k) const { return left <= right ? left + k : left - k; }
};

// A declared signal of a Verilog module: a scalar or a vector [left:right].
class VerilogSignal {
public:
    explicit VerilogSignal(QByteArray name) : m_strName(std::move(name)) {}
    VerilogSignal(QByteArray name, int left, int right)
        : m_strName(std::move(name)), m_range(VerilogRange{left, right}) {}

    const QByteArray& GetName() const { return m_strName; }
    bool IsScalar() const { return !m_range; }
    // The bounds of a vector; -1 for a scalar.
    int GetLeftBound() const { return m_range ? int(m_range->left) : -1; }
    int GetRightBound() const { return m_range ? int(m_range->right) : -1; }
    // 1 for a scalar.
    qint64 BitCount() const { return m_range ? m_range->Count() : 1; }
    // The k-th bit from the left: name[index] of a vector, the plain name of a scalar.
    QByteArray BitName(qint64 k) const;

private:
    QByteArray m_strName;
    std::optional<VerilogRange> m_range; // none for a scalar
};

} // namespace netlist
