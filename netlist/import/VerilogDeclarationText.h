#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace netlist {

// A declaration statement ("input", "output", "inout", "wire", "reg") normalised to
// blank-separated words: word 0 the keyword, then any net types ("wire", "tri", "wand",
// "supply0", "reg", "signed", ...), then the range when there is one, each glued to the next or
// not, then the signal names, separated by blanks or commas. An escaped name ("\a,b ") runs to
// its blank, commas included, and no normalisation reaches inside it.
class VerilogDeclarationText {
public:
    // Stores the text cut at a comment ("//" or "/*"; a lone "/" divides in a range), with white
    // space and ";" as blanks, ")," as " ,", single blanks, no blanks around ":" or inside
    // "[...]", and no leading blank.
    void SetText(const QByteArray& text);
    const QByteArray& GetText() const { return m_strText; }
    // Blanks after the first character.
    int CountBlanks() const;
    // The text after blank i (from the start for i = 0) up to the next blank; empty when no
    // blank follows.
    QByteArray GetWord(int i) const;
    // A range follows the keyword and net types.
    bool HasRange() const;
    int GetSignalCount() const;
    QByteArray GetSignalName(int k) const;
    // Every signal name, in one pass over the text. Only names a blank or a comma ends
    // count: the piece after the last blank goes.
    QByteArrayList GetSignalNames() const;
    // From the range: the number after its first character up to ":", and the one after ":".
    int GetLeftBound() const;
    int GetRightBound() const;
    // The two bounds of the range as written: "W-1" and "0" of "[W-1:0]".
    QByteArray GetLeftBoundText() const;
    QByteArray GetRightBoundText() const;

private:
    struct Head {
        QByteArray range;     // empty without a range
        qsizetype names = -1; // where the first name starts; -1 when none can
    };
    // The words before the names.
    Head ReadHead() const;
    static bool IsTypeWord(QByteArrayView word);

    QByteArray m_strText;
};

} // namespace netlist
