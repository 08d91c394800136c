#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace netlist {

// Verilog's white space, the one definition the import reads by: blank, TAB, line feed, form
// feed, and CR (iverilog reads a lone CR as white space too). A vertical tab is none: iverilog
// and yosys refuse it.
struct VerilogWhiteSpace {
    static constexpr bool Is(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
    }
    // text without the white space at its two ends.
    static QByteArray Trimmed(QByteArrayView text) {
        while (!text.isEmpty() && Is(text.front()))
            text = text.sliced(1);
        while (!text.isEmpty() && Is(text.back()))
            text.chop(1);
        return text.toByteArray();
    }
};

} // namespace netlist
