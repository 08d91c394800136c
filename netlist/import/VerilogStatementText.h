#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace netlist {

// One statement of a Verilog netlist read as tokens: TAB, line feed, blank, "(", ")", ","
// and ";" separate them, and a "{...}" group is one token whose blanks are removed. An escaped
// identifier keeps a bit select written after its closing blank: "\a [2]" reads "\a[2]".
class VerilogStatementText {
public:
    void SetText(const QByteArray& text) { m_strText = text; }
    static bool IsDelimiter(char c);
    // Finds the token that begins at or after start; start and end receive its bounds.
    QByteArray NextToken(qsizetype& start, qsizetype& end) const;
    // Token i; empty when there are fewer.
    QByteArray GetToken(int i) const;
    int GetTokenCount() const;
    // Every token up to the first empty one.
    QByteArrayList GetTokens() const;
    QByteArray GetFirstToken() const { return GetToken(0); }
    // Holds "(", ")" and ";" and no "=".
    bool IsInstanceStatement() const;
    // True when the text from pos is "()", blanks allowed; end receives the position after it.
    bool IsEmptyGroupAt(qsizetype pos, qsizetype& end) const;
    // The commas from position from up to (not including) position to.
    int CountCommas(qsizetype from, qsizetype to) const;

private:
    // The "[...]" that follows end after blanks, without its blanks; end moves past it.
    QByteArray TakeBitSelect(qsizetype& end) const;
    qsizetype SkipBlanks(qsizetype pos) const;

    QByteArray m_strText;
};

} // namespace netlist
