#pragma once
// The .param assignments of a whole netlist, kept compactly while they are collected and
// solved: all names and expressions in one text buffer, each assignment a pair of ranges, a
// value and its state.

#include "netlist/postproc/ParamEntry.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace netlist {

class GlobalParams {
public:
    // A word of a .param statement, read as ParamEntry::SetFromParamWord reads it.
    void AddParamWord(QStringView word);

    size_t size() const { return m_entries.size(); }
    QStringView Name(size_t i) const { return Text(m_entries[i].name); }
    QStringView Expr(size_t i) const { return Text(m_entries[i].expr); }
    bool HasExpr(size_t i) const {
        return m_entries[i].state != State::Solved && m_entries[i].expr.length > 0;
    }
    bool IsSolved(size_t i) const { return m_entries[i].state == State::Solved; }
    bool HasLiteral(size_t i) const { return m_entries[i].state == State::Literal; }
    // An assignment whose value only the simulator can choose: it is never solved here.
    void Hold(size_t i) { m_entries[i].state = State::Held; }
    bool IsHeld(size_t i) const { return m_entries[i].state == State::Held; }
    double Value(size_t i) const { return m_entries[i].value; }
    void SolveLiteral(size_t i) { m_entries[i].state = State::Solved; }
    void SetSolvedValue(size_t i, double value);
    // Back to the state it was collected in, so that it can be solved again.
    void Unsolve(size_t i);

    // The assignment as a .param word that gives the simulator what the netlist gave it:
    // name=value for a bare value, else the expression in braces.
    QString DefinitionText(size_t i) const;

    // An assignment in the form of an entry, in the state solving has left it.
    ParamEntry ToEntry(size_t i) const;
    void Clear();

private:
    enum class State : quint8 { Unsolved, Literal, Solved, Held };
    struct Range {
        quint32 begin = 0;
        quint32 length = 0;
    };
    struct Entry {
        Range name;
        Range expr;
        // A plain number's value from the start, else the value once solved.
        double value = 0.0;
        State state = State::Unsolved;
        bool braced = false;
        // The value was set off by braces or quotes.
        bool delimited = false;
    };

    QStringView Text(Range range) const {
        return QStringView(m_text).sliced(range.begin, range.length);
    }
    Range Append(QStringView text);

    QString m_text;
    std::vector<Entry> m_entries;
};

} // namespace netlist
