#include "netlist/import/VerilogEscapedName.h"

#include "netlist/import/VerilogWhiteSpace.h"

namespace netlist {

qsizetype VerilogEscapedName::EndOf(const QByteArray& text, qsizetype pos) {
    while (pos < text.size() && !VerilogWhiteSpace::Is(text[pos]))
        ++pos;
    return pos;
}

QByteArray VerilogEscapedName::Closed(const QByteArray& name) {
    if (name.size() > 1 && name.startsWith('\\') && (name.endsWith(']') || name.endsWith('\\')))
        return name + '\\';
    return name;
}

QByteArray VerilogEscapedName::Opened(const QByteArray& name) {
    if (name.size() > 2 && name.startsWith('\\') && name.endsWith('\\'))
        return name.chopped(1);
    return name;
}

QByteArray VerilogEscapedName::InGroup(const QByteArray& name) {
    if (!name.startsWith('\\') || name.endsWith(']'))
        return name;
    return Opened(name) + ' ';
}

QByteArray VerilogEscapedName::ClosedInGroups(const QByteArray& net) {
    // A group as read holds no blank but those that end escaped identifiers.
    return net.startsWith('{') ? QByteArray(net).replace(' ', '\\') : net;
}

} // namespace netlist
