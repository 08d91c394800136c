#include "netlist/postproc/ParamCollector.h"

#include "netlist/postproc/ExpressionNames.h"
#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/StatementJoiner.h"

#include <QStringList>

#include <utility>

namespace netlist {

ParamCollector::Collector ParamCollector::CollectorOf(StatementKind kind) {
    // Without a default: a kind added to StatementKind does not compile until it is placed.
    switch (kind) {
    case StatementKind::Param:
        return &ParamCollector::CollectParamWords;
    // Subcircuit bounds tell local .param statements from global ones.
    case StatementKind::Subckt:
        return &ParamCollector::OpenScope;
    case StatementKind::Ends:
        return &ParamCollector::CloseScope;
    case StatementKind::Func:
        return &ParamCollector::CollectFunctionName;
    case StatementKind::If:
        return &ParamCollector::OpenIfBlock;
    case StatementKind::ElseIf:
        return &ParamCollector::CollectConditionNames;
    case StatementKind::EndIf:
        return &ParamCollector::CloseIfBlock;
    case StatementKind::DigitalInstance:
        return &ParamCollector::HoldDigitalSupply;
    case StatementKind::Alterparam:
        return &ParamCollector::HoldAlteredName;
    case StatementKind::ControlledSource:
        return &ParamCollector::HoldBehaviouralNames;
    // An instance inside a subcircuit places the subcircuit it calls there.
    case StatementKind::SubcircuitInstance:
    case StatementKind::Transistor:
    case StatementKind::End:
    case StatementKind::CsParam:
    case StatementKind::Command:
    case StatementKind::Other:
        return &ParamCollector::CollectElement;
    case StatementKind::Empty:
    case StatementKind::Comment:
    case StatementKind::Include:
    case StatementKind::Library:
    case StatementKind::EndLibrary:
        return &ParamCollector::CollectBareNames;
    case StatementKind::ControlBlock:
    case StatementKind::EndControlBlock:
        return &ParamCollector::PassControlBlock;
    case StatementKind::Measure:
    case StatementKind::Output:
    case StatementKind::Model:
        break;
    }
    return nullptr;
}

bool ParamCollector::IsCollected(StatementKind kind) {
    return CollectorOf(kind) != nullptr;
}

void ParamCollector::Take(const QString& statement) {
    const QString line = withoutIndent(withoutTrailingSpace(
        StatementJoiner::NormaliseStatement(withoutInlineComment(statement).toString())));
    if (const Collector collect = CollectorOf(statementKind(line)))
        (this->*collect)(line);
}

CollectedParams ParamCollector::Result() {
    m_ifDepth = 0;
    m_inControl = false;
    return std::exchange(m_collected, {});
}

void ParamCollector::CollectParamWords(const QString& line) {
    bool keyword = true;
    QStringList names;
    const bool joined = forEachParamStatementWord(line, [&](QStringView word) {
        if (std::exchange(keyword, false))
            return;
        const QStringView name = word.first(std::max<qsizetype>(assignmentSign(word), 0));
        if (m_collected.scopes.Inside()) {
            m_collected.scopes.Declare(name);
            return;
        }
        // Which branch of a .if defines it, only the simulator knows.
        if (m_ifDepth > 0 && !name.isEmpty())
            m_collected.heldNames.insert(nameKey(name));
        if (!name.isEmpty())
            names.append(nameKey(name));
        m_collected.globals.AddParamWord(word);
    });
    // ngspice reads a value written with blanks its own way (vss + tox^2 as vss, 1 + 2 as 3):
    // the statement is its, as written.
    if (joined) {
        for (const QString& name : std::as_const(names))
            m_collected.heldNames.insert(name);
    }
}

void ParamCollector::OpenScope(const QString& line) {
    m_collected.scopes.Open(line);
}

void ParamCollector::CloseScope(const QString&) {
    m_collected.scopes.Close();
}

void ParamCollector::CollectFunctionName(const QString& line) {
    const QStringView name = functionHead(line).name;
    if (!name.isEmpty())
        m_collected.userFunctions.insert(nameKey(name));
}

void ParamCollector::OpenIfBlock(const QString& line) {
    CollectConditionNames(line);
    ++m_ifDepth;
}

void ParamCollector::CollectConditionNames(const QString& line) {
    // ngspice decides a condition as it reads it: the definitions of what it reads must stand
    // before it, where the netlist has them.
    for (const QString& name : parameterNames(QStringView(line).sliced(endOfWords(line, 1))))
        m_collected.conditionNames.insert(nameKey(name));
}

void ParamCollector::CloseIfBlock(const QString&) {
    if (m_ifDepth > 0)
        --m_ifDepth;
}

void ParamCollector::HoldDigitalSupply(const QString& line) {
    m_collected.heldNames.insert(QStringLiteral("VCC"));
    CollectBareNames(line);
}

void ParamCollector::HoldAlteredName(const QString& line) {
    // alterparam name = value changes a global parameter; alterparam subckt name = value one of
    // a subcircuit, whose parameters are the simulator's anyway.
    const qsizetype equals = line.indexOf(u'=');
    const QList<QStringView> words =
        statementWords(equals < 0 ? QStringView(line) : QStringView(line).first(equals));
    if (words.size() == 2)
        m_collected.heldNames.insert(nameKey(words[1]));
}

void ParamCollector::HoldBehaviouralNames(const QString& line) {
    // A departure (README, "What it does not do"): ngspice reads a parameter in a behavioural
    // expression from the "%.15e" text of its value with its element reader, and a number
    // written there with another reader: no number written in its place reads as the same
    // double, so the parameter stays the simulator's.
    for (const QString& name : parameterNames(QStringView(line).sliced(endOfWords(line, 3))))
        m_collected.heldNames.insert(nameKey(name));
}

void ParamCollector::PassControlBlock(const QString& line) {
    m_inControl = statementKind(line) == StatementKind::ControlBlock;
}

void ParamCollector::CollectElement(const QString& line) {
    if (!m_inControl)
        m_collected.scopes.Place(line);
    CollectBareNames(line);
}

void ParamCollector::CollectBareNames(const QString& line) {
    if (!m_inControl)
        m_collected.bareNames.Collect(line, m_collected.scopes.Innermost());
}

} // namespace netlist
