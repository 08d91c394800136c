#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace netlist {

// A declaration statement ("input", "output", "inout", "wire", "reg") normalised to
// blank-separated words: word 0 the keyword, word 1 the range when there is one, then the
// signal names, separated by blanks or commas. An escaped name ("\a,b ") runs to its blank,
// commas included.
class VerilogDeclarationText {
public:
    // Stores the text cut at its first "/", with TAB, line feed and ";" as blanks, ")," as
    // " ,", single blanks, no blanks around ":" or inside "[...]", and no leading blank.
    void SetText(const QByteArray& text);
    const QByteArray& GetText() const { return m_strText; }
    // Blanks after the first character.
    int CountBlanks() const;
    // The text after blank i (from the start for i = 0) up to the next blank; empty when no
    // blank follows.
    QByteArray GetWord(int i) const;
    bool HasRange() const;
    int GetSignalCount() const;
    QByteArray GetSignalName(int k) const;
    // Every signal name, in one pass over the text. Only names a blank or a comma ends
    // count: the piece after the last blank goes.
    QByteArrayList GetSignalNames() const;
    // From word 1: the number after its first character up to ":", and the one after ":".
    int GetLeftBound() const;
    int GetRightBound() const;

private:
    QByteArray m_strText;
};

} // namespace netlist
