/*
 * Keeps a file's `define macros in a hash by name. Define reads the name, records whether a
 * parenthesis follows it and starts the text, and while a line ends in "\" the caller passes each
 * next line to Continue, which appends to the macro named in m_continued. Each continuing "\" is
 * dropped and replaced by a newline, so the stored text keeps the line breaks of the definition.
 */
#include "netlist/import/VerilogMacros.h"

#include "netlist/import/VerilogEscapedName.h"
#include "netlist/import/VerilogStatementText.h"
#include "netlist/import/VerilogWhiteSpace.h"

namespace netlist {

QByteArray VerilogMacros::NameAt(const QByteArray& line, qsizetype pos, qsizetype& end) {
    // An escaped name runs to the end that VerilogEscapedName::EndOf finds, not just over
    // identifier characters.
    if (pos < line.size() && line[pos] == '\\') {
        end = VerilogEscapedName::EndOf(line, pos);
    } else {
        end = pos;
        // When pos is not at an identifier character, end stays at pos and the name returned is
        // empty.
        while (end < line.size() && VerilogStatementText::IsIdentifierChar(line[end]))
            ++end;
    }
    return line.mid(pos, end - pos);
}

QByteArrayView VerilogMacros::WithoutLineEnd(QByteArrayView line) {
    // Strips any mix of trailing '\n' and '\r', so a CRLF line ends the same way as an LF line.
    while (!line.isEmpty() && (line.back() == '\n' || line.back() == '\r'))
        line.chop(1);
    return line;
}

bool VerilogMacros::Continues(QByteArrayView line) {
    return WithoutLineEnd(line).endsWith('\\');
}

bool VerilogMacros::AppendText(QByteArray& text, QByteArrayView line) {
    line = WithoutLineEnd(line);
    const bool continues = line.endsWith('\\');
    if (continues)
        line.chop(1);
    text += line;
    if (continues)
        text += '\n';
    return continues;
}

bool VerilogMacros::Define(const QByteArray& line, qsizetype pos) {
    qsizetype end = 0;
    m_continued = NameAt(line, pos, end);
    Macro& macro = m_macros[m_continued];
    // Resetting the entry means a second `define of a name replaces both its text and its argument
    // flag instead of appending.
    macro = Macro();
    // The arguments' parenthesis follows the name with no blank between.
    macro.takesArguments = end < line.size() && line[end] == '(';
    // Stops at '\n' so the blanks after the name are skipped but the line end is left for
    // AppendText to strip.
    while (end < line.size() && line[end] != '\n' && VerilogWhiteSpace::Is(line[end]))
        ++end;
    return AppendText(macro.text, QByteArrayView(line).sliced(end));
}

bool VerilogMacros::Continue(const QByteArray& line) {
    return AppendText(m_macros[m_continued].text, line);
}

const VerilogMacros::Macro* VerilogMacros::Find(const QByteArray& name) const {
    const auto macro = m_macros.constFind(name);
    // The pointer points into the hash, so a later Define or Undefine can invalidate it.
    return macro == m_macros.cend() ? nullptr : &*macro;
}

} // namespace netlist
