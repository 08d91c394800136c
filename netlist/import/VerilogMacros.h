#pragma once

#include <QByteArray>
#include <QHash>

namespace netlist {

// The macros that the `define directives of a file define, by name, with the text that the
// reader puts in place of each use, as a preprocessor does. A macro given arguments
// ("`define M(x) x") is known by name only: its uses are not put in place.
class VerilogMacros {
public:
    struct Macro {
        QByteArray text;
        bool takesArguments = false;
    };

    // The identifier at pos (an escaped one runs to its white space); end receives the position
    // after it.
    static QByteArray NameAt(const QByteArray& line, qsizetype pos, qsizetype& end);

    // Defines the macro whose name starts at pos of a `define line, with the rest of the line
    // as its text; true when the line ends in "\", which carries the text on to the next line.
    bool Define(const QByteArray& line, qsizetype pos);
    // Appends a line of the text of the macro defined last; true when it ends in "\" too.
    bool Continue(const QByteArray& line);
    // True when the line ends in "\" (before its line end): a `define's text goes on after it.
    static bool Continues(QByteArrayView line);
    void Undefine(const QByteArray& name) { m_macros.remove(name); }
    bool Contains(const QByteArray& name) const { return m_macros.contains(name); }
    // The macro of that name; null when none is defined.
    const Macro* Find(const QByteArray& name) const;

private:
    // Appends a line's text without its line end, and without the "\" that continues it; true
    // when there was one.
    static bool AppendText(QByteArray& text, QByteArrayView line);
    static QByteArrayView WithoutLineEnd(QByteArrayView line);

    QHash<QByteArray, Macro> m_macros;
    QByteArray m_continued; // the name of the macro whose text goes on
};

} // namespace netlist
