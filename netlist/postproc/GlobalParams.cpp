/*
 * Collects .param words into one shared text buffer. Each word appends its name and its quote-free
 * expression to m_text, and adds an Entry holding their ranges, its value and its state. Solving
 * moves entries between states through SolveLiteral, SetSolvedValue, Hold and Unsolve, and
 * DefinitionText and ToEntry rebuild text from the stored ranges.
 */
#include "netlist/postproc/GlobalParams.h"

#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/PostprocNumbers.h"

namespace netlist {

GlobalParams::Range GlobalParams::Append(QStringView text) {
    const Range range{quint32(m_text.size()), quint32(text.size())};
    m_text += text;
    return range;
}

void GlobalParams::AddParamWord(QStringView word) {
    // A word that starts with a quote has no name; without an assignment, the name range stays at
    // 0,0 and reads as empty.
    const qsizetype equals = word.startsWith(u'\'') ? -1 : assignmentSign(word);
    Entry entry;
    if (equals >= 0)
        entry.name = Append(word.first(equals));
    const QStringView value = equals < 0 ? word : word.sliced(equals + 1);
    entry.braced = isBraced(value);
    entry.delimited = entry.braced || value.startsWith(u'\'');
    const QStringView expr = expressionBody(value);
    // Quotes are dropped from the expression wherever they stand.
    entry.expr.begin = quint32(m_text.size());
    // Using <= appends the last stretch after the final quote even when it is empty; "a'b'c" is
    // stored as "abc".
    for (qsizetype from = 0; from <= expr.size();) {
        qsizetype quote = expr.indexOf(u'\'', from);
        if (quote < 0)
            quote = expr.size();
        m_text += expr.sliced(from, quote - from);
        from = quote + 1;
    }
    entry.expr.length = quint32(m_text.size()) - entry.expr.begin;
    if (readPlainParameterNumber(Text(entry.expr), &entry.value))
        entry.state = State::Literal;
    else
        entry.value = 0.0;
    m_entries.push_back(entry);
}

void GlobalParams::SetSolvedValue(size_t i, double value) {
    m_entries[i].value = value;
    m_entries[i].state = State::Solved;
}

// The state is taken from the stored text again, so a literal gets its value back; anything else,
// a held entry included, becomes unsolved with value 0.
void GlobalParams::Unsolve(size_t i) {
    Entry& entry = m_entries[i];
    entry.state =
        readPlainParameterNumber(Text(entry.expr), &entry.value) ? State::Literal : State::Unsolved;
    if (entry.state == State::Unsolved)
        entry.value = 0.0;
}

QString GlobalParams::DefinitionText(size_t i) const {
    const Entry& entry = m_entries[i];
    QString text = Name(i).toString();
    text += u'=';
    // Quoted values were stored without their quotes, so they are written back in braces.
    if (entry.delimited)
        text += u'{';
    text += Expr(i);
    if (entry.delimited)
        text += u'}';
    return text;
}

// Only a value that was braced gets the brace delimiter; a quoted one gets none.
ParamEntry GlobalParams::ToEntry(size_t i) const {
    ParamEntry entry;
    const bool solved = IsSolved(i);
    entry.Set(Name(i).toString(), solved, solved ? Value(i) : 0.0,
              solved ? QString() : Expr(i).toString());
    if (m_entries[i].braced)
        entry.SetDelimiter(ParamEntry::Delimiter::Brace);
    return entry;
}

void GlobalParams::Clear() {
    m_text = QString();
    // Swapping with an empty vector frees its storage, which clear() would keep.
    std::vector<Entry>().swap(m_entries);
}

} // namespace netlist
