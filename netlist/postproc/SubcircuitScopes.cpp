/*
 * Tracks a netlist's subcircuits so that callers can decide whether a parameter name belongs to a
 * subcircuit or to the netlist as a whole. Open and Close follow subcircuit bodies on a stack.
 * Place records which subcircuit, or the outside, places each instance's callee. Declare records
 * the names set inside a subcircuit, and Open adds its header assignments. IsLocal,
 * IsGivenFromOutside and IsPlaced walk from the innermost open subcircuit up through its placers
 * and cache each answer in m_answers, which is dropped whenever a placer or declaration is added;
 * Restart empties the stack and callee but keeps the records, so a later pass can ask against
 * everything an earlier one gathered.
 */
#include "netlist/postproc/SubcircuitScopes.h"

#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/SimulatorStatements.h"

namespace netlist {

namespace {

// Stands for the netlist outside every subcircuit among the placing subcircuits: no subcircuit's
// name holds a blank.
const QString kOutside = QStringLiteral(" outside");

} // namespace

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
    QString key = words.size() > 1 ? nameKey(words[1]) : QString();
    Subcircuit& opened = Record(key);
    // A subcircuit defined inside another counts as placed by it, and a new placer drops the
    // cached answers.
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
    // Only assignments with a name before the sign count: .subckt inv a b w=1u declares w, and its
    // ports declare nothing.
    for (qsizetype i = 2; i < words.size(); ++i) {
        const qsizetype equals = assignmentSign(words[i]);
        if (equals > 0)
            names.insert(nameKey(words[i].first(equals)));
    }
    return names;
}

QStringView SubcircuitScopes::InstanceCallee(QStringView statement) {
    if (statementKind(statement) != StatementKind::SubcircuitInstance)
        return {};
    const QList<QStringView> words = statementWords(statement);
    QStringView callee;
    // The callee is the last word before the first assignment, passing over words with a colon: in
    // X1 a b inv params: w=2 it is inv.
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
    // Names outside every subcircuit are not recorded.
    if (!m_open.empty() && !name.isEmpty())
        Declare(nameKey(name), Record(m_open.back()));
}

void SubcircuitScopes::Declare(const QString& key, Subcircuit& subcircuit) {
    // A name declared already returns early, so the cached answers are kept.
    if (subcircuit.declared.contains(key))
        return;
    subcircuit.declared.insert(key);
    m_anyDeclared.insert(key);
    m_answers.clear();
}

void SubcircuitScopes::Place(QStringView statement) {
    const QStringView callee = InstanceCallee(statement);
    if (callee.isEmpty())
        return;
    Subcircuit& placed = Record(nameKey(callee));
    const QString& placer = m_open.empty() ? kOutside : m_open.back();
    if (!placed.placers.contains(placer)) {
        placed.placers.insert(placer);
        m_answers.clear();
    }
}

void SubcircuitScopes::SetStatement(QStringView statement) {
    const QStringView callee = InstanceCallee(statement);
    if (callee.isEmpty())
        m_callee.clear();
    else
        m_callee = nameKey(callee);
}

bool SubcircuitScopes::IsLocal(QStringView name) {
    // Returns true when the callee of the statement given to SetStatement declares the name, or
    // when the innermost open subcircuit or any subcircuit that places it does. Returns false
    // outside every subcircuit with no callee, and for a name declared nowhere.
    if (m_open.empty() && m_callee.isEmpty())
        return false;
    const QString key = nameKey(name);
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
    // The open subcircuit's own declarations do not count here, only those of the subcircuits that
    // place it.
    return !m_open.empty() && ReachesDeclaration(m_open.back(), nameKey(name), false);
}

bool SubcircuitScopes::IsPlaced() {
    // True outside every subcircuit, or when a chain of placers leads from the open subcircuit to
    // the outside.
    return m_open.empty() ||
           ReachesUp(m_open.back(), kOutside, [](const QString& subcircuit, const Subcircuit*) {
               return subcircuit == kOutside;
           });
}

bool SubcircuitScopes::ReachesDeclaration(const QString& subcircuit, const QString& name,
                                          bool ownNames) {
    if (!m_anyDeclared.contains(name))
        return false;
    // The two questions are cached under different keys: the one that skips the subcircuit's own
    // names has + before the name.
    return ReachesUp(subcircuit, ownNames ? name : u'+' + name,
                     [&](const QString& current, const Subcircuit* record) {
                         return record && (ownNames || current != subcircuit) &&
                                record->declared.contains(name);
                     });
}

bool SubcircuitScopes::ReachesUp(
    const QString& subcircuit, const QString& answerKey,
    const std::function<bool(const QString&, const Subcircuit*)>& found) {
    QHash<QString, bool>& answers = m_answers[subcircuit];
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
        const auto record = m_subcircuits.constFind(current);
        const bool known = record != m_subcircuits.constEnd();
        // A subcircuit without a record is still tested, with a null record, but has no placers to
        // follow.
        reached = found(current, known ? &record.value() : nullptr);
        if (!known)
            continue;
        for (const QString& placer : record->placers) {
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
