/*
 * Sorts netlist statements into a StatementKind from their first word, then derives from the kind
 * whether the statement begins with a dot and which SimulatorForm it takes. statementKind first
 * matches dot words exactly against a table, then by prefix for the inclusion and library words.
 * It tells elements apart by their first letter; an E, F, G or H line counts as a controlled
 * source only when a later word opens with a source keyword. isSimulatorName uses the form to
 * decide which names the simulator supplies itself, and functionHead splits a .func line into its
 * name, formal keys and body start.
 */
#include "netlist/postproc/SimulatorStatements.h"

#include "netlist/postproc/NetlistWords.h"

#include <QList>

#include <initializer_list>

namespace netlist {

namespace {

// Case-insensitive equality with any keyword of the list; an empty list gives false.
bool isOneOf(QStringView word, std::initializer_list<QStringView> keywords) {
    for (const QStringView keyword : keywords) {
        if (word.compare(keyword, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Whether a word of a source's statement begins with a keyword of controlled sources: VALUE=,
// POLY(2), TABLE{...}.
bool startsWithSourceKeyword(QStringView word) {
    // A keyword counts only when the word ends right after it or goes on with '=', '(' or '{':
    // "VALUE={x}", "poly(2)" and "table" match, while "values" or "frequency" do not.
    for (const QStringView keyword :
         {QStringView(u"value"), QStringView(u"table"), QStringView(u"laplace"),
          QStringView(u"poly"), QStringView(u"freq")}) {
        if (!word.startsWith(keyword, Qt::CaseInsensitive))
            continue;
        const QStringView rest = word.sliced(keyword.size());
        if (rest.isEmpty() || rest[0] == u'=' || rest[0] == u'(' || rest[0] == u'{')
            return true;
    }
    return false;
}

bool isControlledSourceLetter(QChar c) {
    // Lowered first, so both cases of E, F, G and H match.
    const char16_t letter = c.toLower().unicode();
    return letter == u'e' || letter == u'f' || letter == u'g' || letter == u'h';
}

} // namespace

bool isBehaviouralSource(QStringView statement) {
    // Only the first character is looked at, so the caller's text must start at the element name
    // with no blank before it.
    return !statement.isEmpty() && (statement[0] == u'b' || statement[0] == u'B');
}

bool hasLaplace(QStringView statement) {
    // Any word of the whole statement that starts with "laplace", in any case, counts, whatever
    // follows it.
    for (const QStringView word : statementWords(statement)) {
        if (word.startsWith(u"laplace", Qt::CaseInsensitive))
            return true;
    }
    return false;
}

StatementKind statementKind(QStringView statement) {
    const QStringView word = firstWord(statement);
    if (word.isEmpty())
        return StatementKind::Empty;
    if (word[0] == u'*')
        return StatementKind::Comment;
    if (word[0] == u'.') {
        struct Keyword {
            QStringView text;
            StatementKind kind;
        };
        static const Keyword keywords[] = {
            {u".param", StatementKind::Param},
            {u".params", StatementKind::Param},
            {u".subckt", StatementKind::Subckt},
            {u".ends", StatementKind::Ends},
            {u".func", StatementKind::Func},
            {u".if", StatementKind::If},
            {u".elseif", StatementKind::ElseIf},
            {u".endif", StatementKind::EndIf},
            {u".control", StatementKind::ControlBlock},
            {u".endc", StatementKind::EndControlBlock},
            {u".inc", StatementKind::Include},
            {u".meas", StatementKind::Measure},
            {u".measure", StatementKind::Measure},
            {u".print", StatementKind::Output},
            {u".plot", StatementKind::Output},
            {u".save", StatementKind::Output},
            {u".probe", StatementKind::Output},
            {u".four", StatementKind::Output},
            {u".net", StatementKind::Output},
            {u".ic", StatementKind::Output},
            {u".nodeset", StatementKind::Output},
            {u".model", StatementKind::Model},
            {u".end", StatementKind::End},
            {u".csparam", StatementKind::CsParam},
        };
        // Exact matches are tried before the prefixes below, so ".end" stays End rather than being
        // taken for ".endl", and ".inc" needs its own entry.
        for (const Keyword& keyword : keywords) {
            if (word.compare(keyword.text, Qt::CaseInsensitive) == 0)
                return keyword.kind;
        }
        // Inclusions are read by their beginning, as simulators read them.
        if (word.startsWith(u".include", Qt::CaseInsensitive))
            return StatementKind::Include;
        // By prefix, ".lib" and ".library" both give Library; ".endl" cannot be caught here since
        // it starts with ".e".
        if (word.startsWith(u".lib", Qt::CaseInsensitive))
            return StatementKind::Library;
        if (word.startsWith(u".endl", Qt::CaseInsensitive))
            return StatementKind::EndLibrary;
        // Every other dot word, known to ngspice or not, is a generic command.
        return StatementKind::Command;
    }
    if (isBehaviouralSource(word))
        return StatementKind::ControlledSource;
    if (word[0] == u'a' || word[0] == u'A') {
        // Checked before the A fallback because "alterparam" also starts with a.
        if (word.compare(u"alterparam", Qt::CaseInsensitive) == 0)
            return StatementKind::Alterparam;
        return StatementKind::DigitalInstance;
    }
    if (word[0] == u'x' || word[0] == u'X')
        return StatementKind::SubcircuitInstance;
    if (word[0] == u'm' || word[0] == u'M')
        return StatementKind::Transistor;
    if (!isControlledSourceLetter(word[0]))
        return StatementKind::Other;
    const QList<QStringView> words = statementWords(statement);
    // The element name and its two nodes fill words 0 to 2, so source keywords are sought from the
    // fourth word on: in "E1 out 0 VALUE={x}" words[3] is tried first.
    for (qsizetype i = 3; i < words.size(); ++i) {
        if (startsWithSourceKeyword(words[i]))
            return StatementKind::ControlledSource;
    }
    // An E, F, G or H line with no source keyword is a plain linear source and is treated as any
    // other element.
    return StatementKind::Other;
}

SimulatorForm simulatorForm(StatementKind kind) {
    // Every enumerator is listed and no default is given, so a new kind left out here draws a
    // -Wswitch warning instead of silently giving None.
    switch (kind) {
    case StatementKind::Measure:
    case StatementKind::Output:
        return SimulatorForm::Output;
    case StatementKind::Func:
        return SimulatorForm::Function;
    case StatementKind::If:
    case StatementKind::ElseIf:
        return SimulatorForm::Condition;
    case StatementKind::ControlledSource:
        return SimulatorForm::ControlledSource;
    case StatementKind::Empty:
    case StatementKind::Comment:
    case StatementKind::Param:
    case StatementKind::Subckt:
    case StatementKind::Ends:
    case StatementKind::EndIf:
    case StatementKind::ControlBlock:
    case StatementKind::EndControlBlock:
    case StatementKind::Include:
    case StatementKind::Library:
    case StatementKind::EndLibrary:
    case StatementKind::Model:
    case StatementKind::DigitalInstance:
    case StatementKind::Alterparam:
    case StatementKind::End:
    case StatementKind::CsParam:
    case StatementKind::Command:
    case StatementKind::SubcircuitInstance:
    case StatementKind::Transistor:
    case StatementKind::Other:
        break;
    }
    return SimulatorForm::None;
}

bool isDotStatement(StatementKind kind) {
    switch (kind) {
    case StatementKind::Param:
    case StatementKind::Subckt:
    case StatementKind::Ends:
    case StatementKind::Func:
    case StatementKind::If:
    case StatementKind::ElseIf:
    case StatementKind::EndIf:
    case StatementKind::ControlBlock:
    case StatementKind::EndControlBlock:
    case StatementKind::Include:
    case StatementKind::Library:
    case StatementKind::EndLibrary:
    case StatementKind::Measure:
    case StatementKind::Output:
    case StatementKind::Model:
    case StatementKind::End:
    case StatementKind::CsParam:
    case StatementKind::Command:
        return true;
    case StatementKind::Empty:
    case StatementKind::Comment:
    case StatementKind::ControlledSource:
    case StatementKind::DigitalInstance:
    case StatementKind::Alterparam:
    case StatementKind::SubcircuitInstance:
    case StatementKind::Transistor:
    case StatementKind::Other:
        break;
    }
    return false;
}

SimulatorForm simulatorForm(QStringView statement) {
    return simulatorForm(statementKind(statement));
}

bool isSimulatorName(QStringView name, SimulatorForm form, bool laplace) {
    // These three are the simulator's in statements of any form, None included.
    if (isOneOf(name, {u"temper", u"hertz", u"time"}))
        return true;
    if (form != SimulatorForm::ControlledSource)
        return false;
    // pi and e count only inside controlled sources, and s only when the caller found a LAPLACE
    // expression.
    return isOneOf(name, {u"pi", u"e"}) || (laplace && isOneOf(name, {u"s"}));
}

FunctionHead functionHead(QStringView statement) {
    FunctionHead head;
    const qsizetype keywordEnd = endOfWords(statement, 1);
    const qsizetype open = statement.indexOf(u'(');
    const qsizetype close = open < 0 ? -1 : statement.indexOf(u')', open);
    // The '(' must follow the keyword and be closed; otherwise the head stays empty with bodyBegin
    // -1, as for ".func f x" or ".func(".
    if (open < keywordEnd || close < 0)
        return head;
    head.name = withoutOuterBlanks(statement.sliced(keywordEnd, open - keywordEnd));
    // Each formal is trimmed and stored as its nameKey; an empty list "()" still yields one empty
    // piece from split.
    for (const QStringView formal : statement.sliced(open + 1, close - open - 1).split(u','))
        head.formals.insert(nameKey(withoutOuterBlanks(formal)));
    // The body is everything after the first ')', so a ')' nested inside the argument list would
    // cut it short.
    head.bodyBegin = close + 1;
    return head;
}

QString withoutIndent(const QString& line) {
    const qsizetype start = firstNonBlank(line);
    // Only dot statements lose their leading blanks; elements, comments and continuation lines
    // keep theirs as written.
    return start > 0 && isDotStatement(statementKind(line)) ? line.sliced(start) : line;
}

} // namespace netlist
