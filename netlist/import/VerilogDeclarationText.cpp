/*
 * Normalises a declaration statement to single-blank text in SetText, which must come first; every
 * reader then works from m_strText alone. ReadHead skips the keyword and type words and takes any
 * range, and the name and bound readers call it anew on each call rather than storing its result.
 */
#include "netlist/import/VerilogDeclarationText.h"

#include "netlist/import/VerilogEscapedName.h"
#include "netlist/import/VerilogWhiteSpace.h"
#include "platform/text/CNumber.h"

#include <algorithm>

namespace netlist {

namespace {

void ReplaceAll(QByteArray& text, const char* from, const char* to) {
    // One replace pass can leave new matches: three blanks become two, so it repeats until none is
    // left.
    while (text.contains(from))
        text.replace(from, to);
}

int ParseInt(const QByteArray& text) {
    return platform::scanInteger(std::string_view(text.constData(), std::size_t(text.size())))
        .clamped();
}

} // namespace

void VerilogDeclarationText::SetText(const QByteArray& text) {
    // Escaped identifiers stand aside while the text is normalised, so that no "/", ":" or
    // blank rule reaches inside one; a byte no declaration holds marks each place.
    constexpr char kPlace = '\x01';
    QByteArrayList escaped;
    m_strText.clear();
    m_strText.reserve(text.size());
    // An escaped name runs to white space; it is swapped for kPlace here and put back after
    // normalising.
    for (qsizetype p = 0; p < text.size();) {
        if (text[p] == '\\') {
            const qsizetype end = VerilogEscapedName::EndOf(text, p);
            escaped.append(text.mid(p, end - p));
            m_strText += kPlace;
            p = end;
        } else {
            m_strText += text[p++];
        }
    }
    // Comments are cut after the escaped names are set aside, so a "//" inside one does not cut
    // the text.
    for (const char* comment : {"//", "/*"})
        if (const qsizetype at = m_strText.indexOf(comment); at >= 0)
            m_strText.truncate(at);
    for (char& c : m_strText)
        if (VerilogWhiteSpace::Is(c) || c == ';')
            c = ' ';
    m_strText.replace("),", " ,");
    // Blanks are collapsed first, so each rule after it meets at most one blank: "[3 : 0]" becomes
    // "[3:0]".
    ReplaceAll(m_strText, "  ", " ");
    ReplaceAll(m_strText, " :", ":");
    ReplaceAll(m_strText, ": ", ":");
    ReplaceAll(m_strText, "[ ", "[");
    ReplaceAll(m_strText, " ]", "]");
    // After collapsing at most one leading blank can be left.
    if (m_strText.startsWith(' '))
        m_strText.remove(0, 1);
    QByteArray restored;
    restored.reserve(text.size());
    qsizetype next = 0;
    for (const char c : std::as_const(m_strText))
        if (c == kPlace)
            restored += escaped.value(next++);
        else
            restored += c;
    m_strText = restored;
}

int VerilogDeclarationText::CountBlanks() const {
    return m_strText.isEmpty() ? 0 : int(m_strText.mid(1).count(' '));
}

// The last word has no blank after it and gives empty; since ";" became a blank, "input a b;"
// still gives "b" as word 2.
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
    return !ReadHead().range.isEmpty();
}

int VerilogDeclarationText::GetSignalCount() const {
    return int(GetSignalNames().size());
}

QByteArray VerilogDeclarationText::GetSignalName(int k) const {
    return GetSignalNames().value(k);
}

VerilogDeclarationText::Head VerilogDeclarationText::ReadHead() const {
    // The keyword, then net types, then a range, each glued to the next or not: "input wire a",
    // "output reg signed [3:0] q", "input wire[1:0] a", "input[1:0]a".
    const qsizetype n = m_strText.size();
    qsizetype pos = 0;
    // Stopping at "[" lets a range glued to the keyword, "input[1:0]a", be found.
    while (pos < n && m_strText[pos] != ' ' && m_strText[pos] != '[')
        ++pos;
    for (;;) {
        while (pos < n && m_strText[pos] == ' ')
            ++pos;
        qsizetype word = pos;
        while (word < n && m_strText[word] != ' ' && m_strText[word] != '[')
            ++word;
        // The first word that is no net type is the first signal name.
        if (word == pos || !IsTypeWord(QByteArrayView(m_strText).sliced(pos, word - pos)))
            break;
        pos = word;
    }
    Head head;
    if (pos < n && m_strText[pos] == '[') {
        const qsizetype close = m_strText.indexOf(']', pos);
        // With no "]", names stays -1 and no signal name is read.
        if (close < 0)
            return head;
        head.range = m_strText.mid(pos, close + 1 - pos);
        pos = close + 1;
        // Only one blank can follow "]"; a name glued to it starts right after it.
        if (pos < n && m_strText[pos] == ' ')
            ++pos;
    }
    head.names = pos;
    return head;
}

bool VerilogDeclarationText::IsTypeWord(QByteArrayView word) {
    static const QByteArrayView kTypes[] = {"wire",    "tri",     "tri0",  "tri1",   "triand",
                                            "trior",   "trireg",  "uwire", "wand",   "wor",
                                            "supply0", "supply1", "reg",   "signed", "unsigned"};
    return std::find(std::begin(kTypes), std::end(kTypes), word) != std::end(kTypes);
}

QByteArrayList VerilogDeclarationText::GetSignalNames() const {
    const qsizetype start = ReadHead().names;
    if (start < 0)
        return {};
    // Characters after the last blank are never read, so a name only counts when a blank or comma
    // ends it.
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
        // Only a name that begins with "\" is escaped; its commas then stay in it until the next
        // blank.
        escaped = escaped || (name.isEmpty() && c == '\\');
        name += c;
    }
    for (QByteArray& name : names)
        name = VerilogEscapedName::Closed(name);
    return names;
}

int VerilogDeclarationText::GetLeftBound() const {
    const QByteArray range = ReadHead().range;
    const qsizetype colon = range.indexOf(':');
    // With no colon the whole text after "[" is scanned.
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

namespace netlist {

QByteArray VerilogDeclarationText::GetLeftBoundText() const {
    const QByteArray range = ReadHead().range;
    const qsizetype colon = range.indexOf(':');
    // For "[W-1:0]" the colon is at 4, giving "W-1"; for "[W]" without a colon, "W".
    return range.mid(1, colon < 0 ? range.size() - 2 : colon - 1);
}

QByteArray VerilogDeclarationText::GetRightBoundText() const {
    const QByteArray range = ReadHead().range;
    const qsizetype colon = range.indexOf(':');
    // For "[W-1:0]" (size 7, colon 4) this takes one byte from 5: "0".
    return colon < 0 ? QByteArray() : range.mid(colon + 1, range.size() - colon - 2);
}

} // namespace netlist
