#include "netlist/postproc/SimulatorStatements.h"

#include <QList>

#include <initializer_list>

namespace netlist {

namespace {

QStringView firstWord(QStringView statement) {
    const qsizetype blank = statement.indexOf(u' ');
    return blank < 0 ? statement : statement.first(blank);
}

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
    const char16_t letter = c.toLower().unicode();
    return letter == u'e' || letter == u'f' || letter == u'g' || letter == u'h';
}

} // namespace

bool isBehaviouralSource(QStringView statement) {
    return !statement.isEmpty() && (statement[0] == u'b' || statement[0] == u'B');
}

bool hasLaplace(QStringView statement) {
    for (const QStringView word : statement.split(u' ', Qt::SkipEmptyParts)) {
        if (word.startsWith(u"laplace", Qt::CaseInsensitive))
            return true;
    }
    return false;
}

SimulatorForm simulatorForm(QStringView statement) {
    if (statement.isEmpty())
        return SimulatorForm::None;
    if (statement[0] == u'.') {
        const QStringView word = firstWord(statement);
        if (isOneOf(word, {u".meas", u".measure", u".print", u".plot", u".save", u".probe",
                           u".four", u".net", u".ic", u".nodeset"}))
            return SimulatorForm::Output;
        if (isOneOf(word, {u".func"}))
            return SimulatorForm::Function;
        if (isOneOf(word, {u".if", u".elseif"}))
            return SimulatorForm::Condition;
        return SimulatorForm::None;
    }
    if (isBehaviouralSource(statement))
        return SimulatorForm::ControlledSource;
    if (!isControlledSourceLetter(statement[0]))
        return SimulatorForm::None;
    const QList<QStringView> words = statement.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 3; i < words.size(); ++i) {
        if (startsWithSourceKeyword(words[i]))
            return SimulatorForm::ControlledSource;
    }
    return SimulatorForm::None;
}

bool isSimulatorName(QStringView name, SimulatorForm form, bool laplace) {
    if (isOneOf(name, {u"temper", u"hertz", u"time"}))
        return true;
    if (form != SimulatorForm::ControlledSource)
        return false;
    return isOneOf(name, {u"pi", u"e"}) || (laplace && isOneOf(name, {u"s"}));
}

} // namespace netlist
