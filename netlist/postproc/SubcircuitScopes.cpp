#include "netlist/postproc/SubcircuitScopes.h"

#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/SimulatorStatements.h"

namespace netlist {

void SubcircuitScopes::Clear() {
    m_subcircuits.clear();
    m_anyDeclared.clear();
    m_answers.clear();
    Restart();
}

void SubcircuitScopes::Restart() {
    m_open.clear();
    m_callee.clear();
}

void SubcircuitScopes::Open(QStringView statement) {
    const QList<QStringView> words = statementWords(statement);
    QString key = words.size() > 1 ? words[1].toString().toUpper() : QString();
    Subcircuit& opened = Record(key);
    if (!m_open.empty() && !opened.placers.contains(m_open.back())) {
        opened.placers.insert(m_open.back());
        m_answers.clear();
    }
    for (const QString& name : HeaderNames(statement))
        Declare(name, opened);
    m_open.push_back(std::move(key));
}

QSet<QString> SubcircuitScopes::HeaderNames(QStringView statement) {
    QSet<QString> names;
    const QList<QStringView> words = statementWords(statement);
    for (qsizetype i = 2; i < words.size(); ++i) {
        const qsizetype equals = assignmentSign(words[i]);
        if (equals > 0)
            names.insert(words[i].first(equals).toString().toUpper());
    }
    return names;
}

QStringView SubcircuitScopes::InstanceCallee(QStringView statement) {
    if (statementKind(statement) != StatementKind::SubcircuitInstance)
        return {};
    const QList<QStringView> words = statementWords(statement);
    QStringView callee;
    for (qsizetype i = 1; i < words.size(); ++i) {
        if (assignmentSign(words[i]) > 0)
            break;
        // params: stands between the subcircuit's name and its values.
        if (!words[i].contains(u':'))
            callee = words[i];
    }
    return callee;
}

void SubcircuitScopes::Close() {
    if (!m_open.empty())
        m_open.pop_back();
}

void SubcircuitScopes::Declare(QStringView name) {
    if (!m_open.empty() && !name.isEmpty())
        Declare(name.toString().toUpper(), Record(m_open.back()));
}

void SubcircuitScopes::Declare(const QString& key, Subcircuit& subcircuit) {
    if (subcircuit.declared.contains(key))
        return;
    subcircuit.declared.insert(key);
    m_anyDeclared.insert(key);
    m_answers.clear();
}

void SubcircuitScopes::Place(QStringView statement) {
    if (m_open.empty())
        return;
    const QStringView callee = InstanceCallee(statement);
    if (callee.isEmpty())
        return;
    Subcircuit& placed = Record(callee.toString().toUpper());
    if (!placed.placers.contains(m_open.back())) {
        placed.placers.insert(m_open.back());
        m_answers.clear();
    }
}

void SubcircuitScopes::SetStatement(QStringView statement) {
    const QStringView callee = InstanceCallee(statement);
    if (callee.isEmpty())
        m_callee.clear();
    else
        m_callee = callee.toString().toUpper();
}

bool SubcircuitScopes::IsLocal(QStringView name) {
    if (m_open.empty() && m_callee.isEmpty())
        return false;
    const QString key = name.toString().toUpper();
    if (!m_anyDeclared.contains(key))
        return false;
    if (!m_callee.isEmpty()) {
        const auto called = m_subcircuits.constFind(m_callee);
        if (called != m_subcircuits.constEnd() && called->declared.contains(key))
            return true;
    }
    return !m_open.empty() && ReachesDeclaration(m_open.back(), key, true);
}

bool SubcircuitScopes::IsGivenFromOutside(QStringView name) {
    return !m_open.empty() && ReachesDeclaration(m_open.back(), name.toString().toUpper(), false);
}

bool SubcircuitScopes::ReachesDeclaration(const QString& subcircuit, const QString& name,
                                          bool ownNames) {
    if (!m_anyDeclared.contains(name))
        return false;
    QHash<QString, bool>& answers = m_answers[subcircuit];
    const QString answerKey = ownNames ? name : u'+' + name;
    const auto known = answers.constFind(answerKey);
    if (known != answers.constEnd())
        return known.value();
    // Up through the placing subcircuits, each once: a deck may place them in a loop.
    QSet<QString> seen{subcircuit};
    std::vector<QString> pending{subcircuit};
    bool reached = false;
    while (!pending.empty() && !reached) {
        const QString current = pending.back();
        pending.pop_back();
        const auto found = m_subcircuits.constFind(current);
        if (found == m_subcircuits.constEnd())
            continue;
        reached = (ownNames || current != subcircuit) && found->declared.contains(name);
        for (const QString& placer : found->placers) {
            if (!seen.contains(placer)) {
                seen.insert(placer);
                pending.push_back(placer);
            }
        }
    }
    answers.insert(answerKey, reached);
    return reached;
}

} // namespace netlist
