#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace netlist {

// One statement of a Verilog netlist read as tokens: white space (VerilogWhiteSpace), "(", ")",
// "," and ";" separate them, and a "{...}" group or a "[...]" select is one token whose blanks are
// removed, but for the one that ends an escaped name within it. An escaped identifier runs to
// its white space and keeps a bit select written after it: "\a [2]" reads "\a[2]"; without a
// select it is spelled as the cell holds it (VerilogEscapedName::Closed). Within a group it is
// spelled as Verilog writes it, with its blank, select or not ("{\d[0] ,\a [2]}").
class VerilogStatementText {
public:
    void SetText(const QByteArray& text) { m_strText = text; }
    const QByteArray& GetText() const { return m_strText; }
    static bool IsDelimiter(char c);
    // Finds the token that begins at or after start; start and end receive its bounds.
    QByteArray NextToken(qsizetype& start, qsizetype& end) const;
    // Token i; empty when there are fewer.
    QByteArray GetToken(int i) const;
    int GetTokenCount() const;
    // Every token up to the first empty one.
    QByteArrayList GetTokens() const;
    QByteArray GetFirstToken() const { return GetToken(0); }
    // Holds "(", ")" and ";" and no "=", outside escaped identifiers.
    bool IsInstanceStatement() const;
    // The position after a parameter override or delay ("#(...)", "#5") that follows pos after
    // blanks; pos when none does.
    qsizetype SkipParameterOverride(qsizetype pos) const;
    // The declarations of a module statement's ANSI port list, one per direction keyword:
    // "module m (input wire [1:0] a, b, output y);" gives "input wire [1:0] a, b ;" and
    // "output y ;". A list of plain names gives none.
    QByteArrayList GetAnsiPortDeclarations() const;
    // The items of a module statement's port list, trimmed: "a", "b" of "module m (a, b);".
    QByteArrayList GetHeaderPorts() const;
    static bool IsIdentifierChar(char c);
    // True when text holds a vertical tab outside its strings: Verilog tools refuse one
    // anywhere else, in an escaped identifier too.
    static bool HoldsVerticalTab(const QByteArray& text);
    // True when text holds a grave accent outside its strings and escaped identifiers: a compiler
    // directive, or the use of a macro that was not put in place.
    static bool HoldsGraveAccent(const QByteArray& text);
    // The first position of c in text outside its escaped identifiers; -1 when there is none.
    static qsizetype IndexOutsideEscapedNames(const QByteArray& text, char c);
    // The identifier characters text begins with: "input" of "input[1:0]".
    static QByteArray LeadingWord(const QByteArray& text);
    // The position of the ")" that closes the "(" at open; the text's size when none does.
    qsizetype ClosingParenthesis(qsizetype open) const;
    // True when the text from pos is "()", blanks allowed; end receives the position after it.
    bool IsEmptyGroupAt(qsizetype pos, qsizetype& end) const;
    // The commas from position from up to (not including) position to.
    int CountCommas(qsizetype from, qsizetype to) const;

    // The comma-separated items between from and to, outside brackets and escaped names,
    // trimmed; empty items are left out.
    QByteArrayList SplitList(qsizetype from, qsizetype to) const;
    // The first position from pos on that is no white space.
    qsizetype SkipBlanks(qsizetype pos) const;
    // The text of the "#(...)" that follows a module statement's name, without its
    // parentheses; empty without one.
    QByteArray GetHeaderParameters() const;

private:
    // The text with every escaped identifier as one blank.
    QByteArray TextOutsideEscapedNames() const;
    // The "[...]" that follows end after blanks, without its blanks; end moves past it.
    QByteArray TakeBitSelect(qsizetype& end) const;

    QByteArray m_strText;
};

} // namespace netlist
