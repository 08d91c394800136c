#include "netlist/import/VerilogSignal.h"

namespace netlist {

QByteArray VerilogSignal::GetBitName(int i) const {
    if (IsBus() || (IsSingleBitVector() && i == m_nLeft))
        return m_strName + '[' + QByteArray::number(i) + ']';
    if (m_bScalar)
        return m_strName;
    return QByteArray();
}

} // namespace netlist
