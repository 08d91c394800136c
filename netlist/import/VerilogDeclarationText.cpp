#include "netlist/import/VerilogDeclarationText.h"

#include "platform/text/CNumber.h"

namespace netlist {

namespace {

void ReplaceAll(QByteArray& text, const char* from, const char* to) {
    while (text.contains(from))
        text.replace(from, to);
}

int ParseInt(const QByteArray& text) {
    return platform::scanInteger(std::string_view(text.constData(), std::size_t(text.size())))
        .clamped();
}

} // namespace

void VerilogDeclarationText::SetText(const QByteArray& text) {
    m_strText = text;
    const qsizetype slash = m_strText.indexOf('/');
    if (slash >= 0)
        m_strText.truncate(slash);
    for (char& c : m_strText)
        if (c == '\t' || c == '\n' || c == ';')
            c = ' ';
    m_strText.replace("),", " ,");
    ReplaceAll(m_strText, "  ", " ");
    ReplaceAll(m_strText, " :", ":");
    ReplaceAll(m_strText, ": ", ":");
    ReplaceAll(m_strText, "[ ", "[");
    ReplaceAll(m_strText, " ]", "]");
    if (m_strText.startsWith(' '))
        m_strText.remove(0, 1);
}

int VerilogDeclarationText::CountBlanks() const {
    return m_strText.isEmpty() ? 0 : int(m_strText.mid(1).count(' '));
}

QByteArray VerilogDeclarationText::GetWord(int i) const {
    qsizetype start = 0;
    for (int k = 0; k < i; ++k) {
        const qsizetype blank = m_strText.indexOf(' ', start);
        if (blank < 0)
            return QByteArray();
        start = blank + 1;
    }
    const qsizetype next = m_strText.indexOf(' ', start);
    if (next < 0)
        return QByteArray();
    return m_strText.mid(start, next - start);
}

bool VerilogDeclarationText::HasRange() const {
    return m_strText.contains('[') && m_strText.contains(':') && m_strText.contains(']');
}

int VerilogDeclarationText::GetSignalCount() const {
    return int(GetSignalNames().size());
}

QByteArray VerilogDeclarationText::GetSignalName(int k) const {
    return GetSignalNames().value(k);
}

VerilogDeclarationText::Head VerilogDeclarationText::ReadHead() const {
    Head head;
    qsizetype pos = m_strText.indexOf(' ');
    if (pos < 0)
        return head;
    ++pos;
    // "input wire a", "output reg signed [3:0] q": the type words name no signal.
    for (;;) {
        const qsizetype blank = m_strText.indexOf(' ', pos);
        if (blank < 0 || !IsTypeWord(QByteArrayView(m_strText).sliced(pos, blank - pos)))
            break;
        pos = blank + 1;
    }
    if (!HasRange()) {
        head.names = pos;
        return head;
    }
    const qsizetype blank = m_strText.indexOf(' ', pos);
    head.range = m_strText.mid(pos, blank < 0 ? -1 : blank - pos);
    const qsizetype close = head.range.indexOf(']');
    if (head.range.startsWith('[') && close >= 0) {
        // The range ends at "]": in "[3:0]a" the name follows at once.
        head.range.truncate(close + 1);
        head.names = pos + close + 1;
    } else if (blank >= 0) {
        head.names = blank + 1;
    }
    return head;
}

bool VerilogDeclarationText::IsTypeWord(QByteArrayView word) {
    return word == "wire" || word == "reg" || word == "signed";
}

QByteArrayList VerilogDeclarationText::GetSignalNames() const {
    const qsizetype start = ReadHead().names;
    if (start < 0)
        return {};
    const qsizetype end = m_strText.lastIndexOf(' ');
    QByteArrayList names;
    QByteArray name;
    bool escaped = false;
    for (qsizetype i = start; i <= end; ++i) {
        const char c = m_strText[i];
        // A comma in a port name would make every netlist written from the cell invalid.
        if (c == ' ' || (c == ',' && !escaped)) {
            if (!name.isEmpty())
                names.append(name);
            name.clear();
            escaped = false;
            continue;
        }
        escaped = escaped || (name.isEmpty() && c == '\\');
        name += c;
    }
    return names;
}

int VerilogDeclarationText::GetLeftBound() const {
    const QByteArray range = ReadHead().range;
    const qsizetype colon = range.indexOf(':');
    return ParseInt(range.mid(1, colon < 0 ? -1 : colon - 1));
}

int VerilogDeclarationText::GetRightBound() const {
    const QByteArray range = ReadHead().range;
    const qsizetype colon = range.indexOf(':');
    if (colon < 0)
        return 0;
    const QByteArray rest = range.mid(colon + 1);
    const qsizetype close = rest.indexOf(']');
    return ParseInt(close < 0 ? rest : rest.left(close));
}

} // namespace netlist
