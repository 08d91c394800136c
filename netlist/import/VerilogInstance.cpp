#include "netlist/import/VerilogInstance.h"

namespace netlist {

QByteArray VerilogInstance::GetInstanceName() const {
    if (m_strInstanceName.startsWith('\\'))
        return '_' + m_strInstanceName.mid(1);
    return m_strInstanceName;
}

} // namespace netlist
