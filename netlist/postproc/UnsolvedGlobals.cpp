/*
 * Keeps the global parameters that solving left without a value and answers questions about them.
 * Take must run first: it builds the entries (one counting definition per name), the index by key,
 * the names their expressions read and the defined names, and it resets both state vectors to
 * match the entries. CanBeSolved walks an entry's reads through definableWithNeeds and keeps each
 * answer in one vector per mode. MayBeGivenBy, ReadBy and NamedBy map a statement's entries onto
 * the unsolved ones.
 */
#include "netlist/postproc/UnsolvedGlobals.h"

#include "netlist/postproc/ExpressionNames.h"
#include "netlist/postproc/GlobalParams.h"
#include "netlist/postproc/SimulatorStatements.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace netlist {

// A depth-first walk with an explicit stack. Pending marks the nodes on the stack, so a need that
// is still Pending closes a cycle and fails. For example, A needs B and B needs A: B finds A
// Pending, B becomes No, and the failure passes up so A becomes No. A node already answered is not
// expanded again.
bool definableWithNeeds(size_t start, std::vector<Definable>& states,
                        const std::function<bool(size_t, std::vector<size_t>&)>& expand) {
    struct Frame {
        size_t node;
        std::vector<size_t> needs;
        size_t next = 0;
        bool ok = true;
    };
    std::vector<Frame> stack;
    const auto open = [&](size_t node) {
        states[node] = Definable::Pending;
        Frame frame{node, {}};
        frame.ok = expand(node, frame.needs);
        stack.push_back(std::move(frame));
    };
    if (states[start] == Definable::Unknown)
        open(start);
    while (!stack.empty()) {
        // Taken again on each pass, because open may have pushed a frame and moved the stack.
        Frame& top = stack.back();
        // Once a frame has failed, its remaining needs are not opened and stay Unknown for a later
        // question.
        if (top.ok && top.next < top.needs.size()) {
            const size_t need = top.needs[top.next++];
            if (states[need] == Definable::Unknown)
                open(need);
            else if (states[need] != Definable::Yes)
                top.ok = false;
            continue;
        }
        const bool ok = top.ok;
        states[top.node] = ok ? Definable::Yes : Definable::No;
        stack.pop_back();
        // A failed need fails the frame that asked for it.
        if (!ok && !stack.empty())
            stack.back().ok = false;
    }
    return states[start] == Definable::Yes;
}

// Only a division by zero, or a result that is inf or NaN, counts as broken. Any other error code
// (such as an unknown name) leaves the expression open.
bool isBrokenArithmetic(CAlgebricExpression& evaluator, const QString& expr) {
    evaluator.SetText(expr);
    const int code = evaluator.Evaluate();
    return code == CAlgebricExpression::DivisionByZero ||
           (code == CAlgebricExpression::NoError && !std::isfinite(evaluator.GetResult()));
}

UnsolvedGlobals::UnsolvedGlobals(const CAlgebricExpression& solved,
                                 const QSet<QString>* userFunctions)
    : m_solved(solved) {
    // Names that the solved evaluator holds read their solved values when the checker evaluates a
    // definition.
    m_checker.SetUserFunctions(userFunctions);
    m_checker.SetOverridingVariables(&m_solved);
}

void UnsolvedGlobals::Take(const GlobalParams& params) {
    // Statements find the solved values among the solved evaluator's variables; the unsolved
    // entries and the names that cannot be variables are kept here.
    m_entries.clear();
    m_byName.clear();
    m_namesRead.clear();
    m_names.clear();
    for (size_t i = 0; i < params.size(); ++i) {
        const QStringView name = params.Name(i);
        // A solved entry whose name can be a variable is one: the look into the large table,
        // a miss of the cache for nearly every name, is spared.
        if (name.isEmpty() || (params.IsSolved(i) && CAlgebricExpression::IsVariableName(name)))
            continue;
        if (!m_solved.HasVariable(name))
            m_names.insert(nameKey(name));
    }
    // One definition counts for each name: a solved one, whose value statements look up, else
    // the last one. A header included many times repeats its definitions; the others are
    // neither solved again with statements nor listed.
    QHash<QString, size_t> counting;
    // A later insert replaces an earlier one, so the last definition of a name wins. Entries whose
    // name is already a solved variable get no slot here.
    for (size_t i = 0; i < params.size(); ++i) {
        if (params.HasExpr(i) && !params.Name(i).isEmpty() && !m_solved.HasVariable(params.Name(i)))
            counting.insert(nameKey(params.Name(i)), i);
    }
    for (size_t i = 0; i < params.size(); ++i) {
        if (!params.HasExpr(i))
            continue;
        if (!params.Name(i).isEmpty()) {
            const QString key = nameKey(params.Name(i));
            // The default params.size() matches no index, so a name without a counting slot is
            // skipped. For example, X unsolved at 3 and 7 gives counting[X] = 7, and entry 3 is
            // dropped.
            if (counting.value(key, params.size()) != i)
                continue;
            m_byName.insert(key, m_entries.size());
        }
        // An entry without a name is still kept and its reads are recorded, but it gets no index
        // by key.
        const QStringView expr = params.Expr(i);
        forEachParameterName(expr, [&](qsizetype begin, qsizetype length) {
            m_namesRead.insert(nameKey(expr.sliced(begin, length)));
        });
        m_entries.push_back(params.ToEntry(i));
    }
    m_definable.assign(m_entries.size(), Definable::Unknown);
    m_definableAnyValue.assign(m_entries.size(), Definable::Unknown);
}

bool UnsolvedGlobals::CanBeSolved(QStringView name, bool anyValue) {
    if (m_solved.HasVariable(name))
        return true;
    // Any name read that has no unsolved entry returns from one of the first two checks. The inner
    // CanBeSolved calls below therefore never walk any further.
    const auto found = m_byName.constFind(nameKey(name));
    if (found == m_byName.constEnd())
        return m_names.contains(nameKey(name)) || isSimulatorName(name, SimulatorForm::None, false);
    // Only the definition that counts is kept. A cycle cannot be evaluated by the simulator
    // either.
    return definableWithNeeds(
        found.value(), anyValue ? m_definableAnyValue : m_definable,
        [&](size_t index, std::vector<size_t>& needs) {
            const QString& expr = m_entries[index].GetExpr();
            // With anyValue, broken arithmetic is accepted. Otherwise a division by zero fails the
            // entry, whatever its names stand for.
            bool definable = anyValue || !isBrokenArithmetic(m_checker, expr);
            forEachParameterName(expr, [&](qsizetype begin, qsizetype length) {
                const QStringView read = QStringView(expr).sliced(begin, length);
                const auto unsolved = m_byName.constFind(nameKey(read));
                // Unsolved entries become needs and are walked by the stack rather than by
                // recursion.
                if (unsolved != m_byName.constEnd())
                    needs.push_back(unsolved.value());
                else
                    definable = definable && CanBeSolved(read, anyValue);
            });
            return definable;
        });
}

bool UnsolvedGlobals::MayBeGivenBy(const std::vector<ParamEntry>& entries) const {
    // Only an entry that has a name and gives it a value, by expression or solved, counts.
    return std::any_of(entries.begin(), entries.end(), [this](const ParamEntry& entry) {
        return !entry.GetName().isEmpty() && (entry.HasExpr() || entry.IsSolved()) &&
               m_namesRead.contains(nameKey(entry.GetName()));
    });
}

std::vector<size_t> UnsolvedGlobals::ReadBy(const std::vector<ParamEntry>& entries) const {
    std::vector<size_t> used;
    if (m_entries.empty())
        return used;
    std::vector<bool> taken(m_entries.size(), false);
    QStringList names;
    for (const ParamEntry& entry : entries) {
        if (entry.HasExpr())
            names += parameterNames(entry.GetExpr());
    }
    // A work list taken from its end. The taken flags end cycles: if A reads B and B reads A, both
    // are listed once and the loop stops.
    while (!names.isEmpty()) {
        const QString name = names.takeLast();
        const auto found = m_byName.constFind(nameKey(name));
        if (found == m_byName.constEnd() || taken[found.value()])
            continue;
        taken[found.value()] = true;
        used.push_back(found.value());
        names += parameterNames(m_entries[found.value()].GetExpr());
    }
    // Sorted so the indices come in list order rather than in discovery order.
    std::sort(used.begin(), used.end());
    return used;
}

std::vector<size_t> UnsolvedGlobals::NamedBy(const std::vector<ParamEntry>& entries,
                                             size_t wordCount) const {
    std::vector<size_t> named;
    // wordCount must not exceed entries.size(). Only direct names count here, and reads through
    // other unsolved entries are not followed.
    for (size_t i = 0; i < wordCount; ++i) {
        if (!entries[i].HasExpr())
            continue;
        const QString& expr = entries[i].GetExpr();
        forEachParameterName(expr, [&](qsizetype begin, qsizetype length) {
            const auto found = m_byName.constFind(nameKey(expr.sliced(begin, length)));
            if (found != m_byName.constEnd())
                named.push_back(found.value());
        });
    }
    std::sort(named.begin(), named.end());
    named.erase(std::unique(named.begin(), named.end()), named.end());
    return named;
}

} // namespace netlist
