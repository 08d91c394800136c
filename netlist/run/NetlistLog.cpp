/*
 * Keeps the newest line first by prepending each one, so RemoveTopLine takes away the line added
 * last.
 */
#include "netlist/run/NetlistLog.h"

namespace netlist {

NetlistLog::~NetlistLog() = default;

void NetlistLog::AddLine(const QString& line) {
    m_lines.prepend(line);
}

void NetlistLog::RemoveTopLine() {
    if (!m_lines.isEmpty())
        m_lines.removeFirst();
}

void NetlistLog::Clear() {
    m_lines.clear();
}

} // namespace netlist
