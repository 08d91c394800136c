/*
 * Helpers for escaped identifiers: EndOf finds where one ends, Plain drops the "\" when what
 * follows is a plain non-keyword identifier, and Closed adds the cell's extra closing "\" that
 * Opened removes again.
 */
#include "netlist/import/VerilogEscapedName.h"

#include "netlist/import/VerilogWhiteSpace.h"

#include <algorithm>
#include <cctype>

namespace netlist {

namespace {

// The reserved words of Verilog, in order for the search: none of them is an identifier.
// clang-format off
const QByteArrayView kKeywords[] = {
    "always", "and", "assign", "automatic", "begin", "buf", "bufif0", "bufif1", "case", "casex",
    "casez", "cell", "cmos", "config", "deassign", "default", "defparam", "design", "disable",
    "edge", "else", "end", "endcase", "endconfig", "endfunction", "endgenerate", "endmodule",
    "endprimitive", "endspecify", "endtable", "endtask", "event", "for", "force", "forever",
    "fork", "function", "generate", "genvar", "highz0", "highz1", "if", "ifnone", "incdir",
    "include", "initial", "inout", "input", "instance", "integer", "join", "large", "liblist",
    "library", "localparam", "macromodule", "medium", "module", "nand", "negedge", "nmos", "nor",
    "noshowcancelled", "not", "notif0", "notif1", "or", "output", "parameter", "pmos", "posedge",
    "primitive", "pull0", "pull1", "pulldown", "pullup", "pulsestyle_ondetect",
    "pulsestyle_onevent", "rcmos", "real", "realtime", "reg", "release", "repeat", "rnmos",
    "rpmos", "rtran", "rtranif0", "rtranif1", "scalared", "showcancelled", "signed", "small",
    "specify", "specparam", "strong0", "strong1", "supply0", "supply1", "table", "task", "time",
    "tran", "tranif0", "tranif1", "tri", "tri0", "tri1", "triand", "trior", "trireg", "unsigned",
    "use", "uwire", "vectored", "wait", "wand", "weak0", "weak1", "while", "wire", "wor", "xnor",
    "xor"};
// clang-format on

// A letter or "_", then letters, digits, "_" and "$"; no keyword.
bool IsPlainIdentifier(QByteArrayView word) {
    auto letter = [](char c) { return std::isalpha(uchar(c)) || c == '_'; };
    // Bytes from 0x80 are refused before isalpha, whose answer for them depends on the C locale.
    if (word.isEmpty() || uchar(word.front()) >= 0x80 || !letter(word.front()))
        return false;
    for (const char c : word)
        if (uchar(c) >= 0x80 || !(letter(c) || std::isdigit(uchar(c)) || c == '$'))
            return false;
    // The binary search needs kKeywords kept in ascending byte order.
    return !std::binary_search(std::begin(kKeywords), std::end(kKeywords), word);
}

} // namespace

qsizetype VerilogEscapedName::EndOf(const QByteArray& text, qsizetype pos) {
    // Without white space the name runs to the end of the text.
    while (pos < text.size() && !VerilogWhiteSpace::Is(text[pos]))
        ++pos;
    return pos;
}

QByteArrayView VerilogEscapedName::Plain(QByteArrayView name) {
    // "\n1" becomes "n1"; "\input" and "\a+b" stay as they are.
    if (name.startsWith('\\') && IsPlainIdentifier(name.sliced(1)))
        return name.sliced(1);
    return name;
}

QByteArray VerilogEscapedName::Closed(const QByteArray& name) {
    // "\d[0]" becomes "\d[0]\"; a lone "\" is left alone.
    if (name.size() > 1 && name.startsWith('\\') && (name.endsWith(']') || name.endsWith('\\')))
        return name + '\\';
    return name;
}

QByteArray VerilogEscapedName::Opened(const QByteArray& name) {
    // Closed never yields fewer than three bytes, so shorter names are left alone.
    if (name.size() > 2 && name.startsWith('\\') && name.endsWith('\\'))
        return name.chopped(1);
    return name;
}

} // namespace netlist
