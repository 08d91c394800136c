/*
 * Spells one bit of a signal, indexing vectors through their range.
 */
#include "netlist/import/VerilogSignal.h"

namespace netlist {

QByteArray VerilogSignal::BitName(qint64 k) const {
    if (!m_range)
        return m_strName;
    return m_strName + '[' + QByteArray::number(m_range->Bit(k)) + ']';
}

} // namespace netlist
