#include "netlist/postproc/ParamPassSolver.h"

#include "netlist/postproc/AlgebricExpression.h"
#include "netlist/postproc/ExpressionNames.h"
#include "netlist/postproc/GlobalParams.h"
#include "netlist/postproc/NameWalk.h"
#include "netlist/postproc/NetlistWords.h"

#include <QHash>
#include <QMultiHash>

#include <algorithm>
#include <cmath>
#include <functional>

namespace netlist {

namespace {

// The entries of a statement as the solver sees them, in the terms of GlobalParams.
class EntryList {
public:
    explicit EntryList(std::vector<ParamEntry>& entries) : m_entries(entries) {}

    size_t size() const { return m_entries.size(); }
    const QString& Name(size_t i) const { return m_entries[i].GetName(); }
    const QString& Expr(size_t i) const { return m_entries[i].GetExpr(); }
    bool HasExpr(size_t i) const { return m_entries[i].HasExpr(); }
    bool IsSolved(size_t i) const { return m_entries[i].IsSolved(); }
    bool HasLiteral(size_t i) const { return m_entries[i].HasLiteral(); }
    bool IsHeld(size_t) const { return false; }
    double Value(size_t i) const { return m_entries[i].GetValue(); }
    void SolveLiteral(size_t i) { m_entries[i].SolveLiteral(); }
    void SetSolvedValue(size_t i, double value) {
        ParamEntry& entry = m_entries[i];
        entry.SetValue(value);
        entry.SetSolved(true);
        entry.SetExpr(QString());
    }

private:
    std::vector<ParamEntry>& m_entries;
};

template <class Entries> bool anyExpression(const Entries& entries) {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries.HasExpr(i))
            return true;
    }
    return false;
}

// Calls take with every name the evaluator may look up in an expression: each run of letters,
// digits and "_" that begins with a letter or "_" (a run that begins with a digit is a number
// with its unit letters). It may take a few more, which costs nothing but a look.
void forEachLookedUpName(QStringView expr, const std::function<void(QStringView)>& take) {
    const auto isNameChar = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'_' || c.unicode() >= 128;
    };
    for (qsizetype i = 0; i < expr.size();) {
        if (!isNameChar(expr[i])) {
            ++i;
            continue;
        }
        const qsizetype begin = i;
        while (i < expr.size() && isNameChar(expr[i]))
            ++i;
        if (!expr[begin].isDigit())
            take(expr.sliced(begin, i - begin));
    }
}

// Which entries a pass evaluates. At first every entry left; once passes solve only a few
// entries each (a chain of definitions solves one link per pass), only the entries that name a
// variable the last pass may have defined or changed: any other would fail again as it did, so
// a chain n deep costs in proportion to n rather than n squared.
template <class Entries> class PassPlan {
public:
    explicit PassPlan(const Entries& entries) : m_entries(entries) {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries.HasExpr(i))
                m_left.push_back(quint32(i));
        }
    }

    bool Done() const { return m_left.empty(); }
    const std::vector<quint32>& Candidates() const { return m_indexed ? m_candidates : m_left; }

    // After a pass, given the entries it solved, which have become variables.
    void Next(const std::vector<size_t>& solved) {
        const size_t before = m_left.size();
        if (!m_indexed) {
            std::erase_if(m_left, [this](quint32 i) { return !m_entries.HasExpr(i); });
            // A pass that solves at least an eighth of what is left keeps the passes' total work
            // within a few times the entries; below that, the names decide.
            if (solved.size() * 8 >= before || m_left.empty())
                return;
            m_indexed = true;
            for (const quint32 i : m_left) {
                forEachLookedUpName(m_entries.Expr(i),
                                    [&](QStringView name) { m_users[nameKey(name)].push_back(i); });
            }
        } else {
            m_left.resize(before - solved.size());
        }
        m_candidates.clear();
        for (const size_t solvedEntry : solved) {
            const auto users = m_users.constFind(nameKey(m_entries.Name(solvedEntry)));
            if (users == m_users.constEnd())
                continue;
            for (const quint32 i : users.value()) {
                if (m_entries.HasExpr(i))
                    m_candidates.push_back(i);
            }
        }
        std::sort(m_candidates.begin(), m_candidates.end());
        m_candidates.erase(std::unique(m_candidates.begin(), m_candidates.end()),
                           m_candidates.end());
    }

private:
    const Entries& m_entries;
    // The entries with an expression (while not indexed, exactly those; once indexed, only
    // their number counts). Indices are kept in 32 bits: a deck may hold millions of entries.
    std::vector<quint32> m_left;
    bool m_indexed = false;
    QHash<QString, std::vector<quint32>> m_users;
    std::vector<quint32> m_candidates;
};

// Which entries a later entry of the same name defines again; empty when no name is repeated.
template <class Entries> std::vector<bool> supersededDefinitions(const Entries& entries) {
    std::vector<bool> superseded;
    // A statement's few words are compared pairwise, without a set.
    if (entries.size() <= 16) {
        for (size_t i = 0; i < entries.size(); ++i) {
            const QStringView name = entries.Name(i);
            for (size_t j = i + 1; j < entries.size() && !name.isEmpty(); ++j) {
                if (name.compare(entries.Name(j), Qt::CaseInsensitive) == 0) {
                    if (superseded.empty())
                        superseded.assign(entries.size(), false);
                    superseded[i] = true;
                    break;
                }
            }
        }
        return superseded;
    }
    // The later entries by a hash of their names, compared in full where hashes meet.
    QMultiHash<size_t, quint32> later;
    later.reserve(qsizetype(entries.size()));
    for (size_t i = entries.size(); i-- > 0;) {
        const QStringView name = entries.Name(i);
        if (name.isEmpty())
            continue;
        const size_t key = foldedNameHash(name);
        bool again = false;
        for (auto it = later.constFind(key); it != later.constEnd() && it.key() == key; ++it) {
            if (name.compare(entries.Name(it.value()), Qt::CaseInsensitive) == 0) {
                again = true;
                break;
            }
        }
        if (!again) {
            later.insert(key, quint32(i));
            continue;
        }
        if (superseded.empty())
            superseded.assign(entries.size(), false);
        superseded[i] = true;
    }
    return superseded;
}

// keepVariables: the evaluator ends with every solved entry that has a name as a variable,
// also those nothing was left to use.
template <class Entries>
int solveInPasses(CAlgebricExpression& evaluator, Entries& entries,
                  const CAlgebricExpression* overriding, bool keepVariables) {
    evaluator.SetOverridingVariables(overriding);
    evaluator.ClearVariables();
    if (keepVariables)
        evaluator.ReserveVariables(qsizetype(entries.size()));
    // Every solved entry with a name is a variable, the last of a name winning: as in ngspice,
    // an earlier definition is read by none, not even by those before the last one is solved.
    // Values found in a pass become variables only for the next pass; they are added to the
    // variables rather than all of them being defined again.
    const std::vector<bool> superseded = supersededDefinitions(entries);
    const auto define = [&](size_t i) {
        if (!entries.Name(i).isEmpty() && !entries.HasExpr(i) && entries.IsSolved(i) &&
            (superseded.empty() || !superseded[i]))
            evaluator.SetVariable(entries.Name(i), entries.Value(i), qsizetype(i));
    };
    for (size_t i = 0; i < entries.size(); ++i)
        define(i);
    PassPlan<Entries> plan(entries);
    std::vector<size_t> solved;
    for (;;) {
        if (plan.Done())
            return 1;
        solved.clear();
        for (const size_t i : plan.Candidates()) {
            if (!entries.HasExpr(i) || entries.IsHeld(i))
                continue;
            if (entries.HasLiteral(i)) {
                entries.SolveLiteral(i);
                solved.push_back(i);
                continue;
            }
            evaluator.SetText(entries.Expr(i));
            // A value that is not a number (log(0), sqrt(-1)) must never reach the netlist as a
            // result; it stays unsolved and is reported with the statement.
            if (evaluator.Evaluate() != CAlgebricExpression::NoError ||
                !std::isfinite(evaluator.GetResult()))
                continue;
            entries.SetSolvedValue(i, evaluator.GetResult());
            solved.push_back(i);
        }
        if (solved.empty())
            return 0;
        for (const size_t i : solved)
            define(i);
        plan.Next(solved);
        // Values nothing is left to use need not become variables; they were defined all the
        // same, which changes no result.
        if (!keepVariables && plan.Done())
            return 1;
    }
}

// Holds every definition of a name that has one left unsolved, and of every name that reads one;
// true when a definition solved before is now held, and all are to be solved again.
bool holdNamesLeftUnsolved(GlobalParams& params) {
    // A name with a definition that stays unsolved here is the simulator's everywhere: every
    // definition of it, and every definition that reads it, directly or through others, is
    // left to it, so that it reads them all in its own order.
    QSet<QString> held;
    NameWalk walk(held);
    for (size_t i = 0; i < params.size(); ++i) {
        if (!params.IsSolved(i) && !params.Name(i).isEmpty())
            walk.Reach(nameKey(params.Name(i)));
    }
    if (!walk.AnyPending())
        return false;
    QHash<QString, std::vector<quint32>> readers;
    for (size_t i = 0; i < params.size(); ++i) {
        if (params.Name(i).isEmpty() || params.HasLiteral(i))
            continue;
        const QStringView expr = params.Expr(i);
        forEachParameterName(expr, [&](qsizetype begin, qsizetype length) {
            readers[nameKey(expr.sliced(begin, length))].push_back(quint32(i));
        });
    }
    walk.Walk([&](const QString& key) {
        const auto found = readers.constFind(key);
        if (found == readers.constEnd())
            return;
        for (const quint32 reader : found.value())
            walk.Reach(nameKey(params.Name(reader)));
    });
    bool solvedHeld = false;
    for (size_t i = 0; i < params.size(); ++i) {
        if (params.Name(i).isEmpty() || !held.contains(nameKey(params.Name(i))))
            continue;
        solvedHeld = solvedHeld || params.IsSolved(i);
        params.Hold(i);
    }
    if (!solvedHeld)
        return false;
    // Values found with a definition now held are solved again without it.
    for (size_t i = 0; i < params.size(); ++i) {
        if (params.IsSolved(i))
            params.Unsolve(i);
    }
    return true;
}

} // namespace

bool anyExpression(std::vector<ParamEntry>& entries) {
    return anyExpression(EntryList(entries));
}

int solveParams(std::vector<ParamEntry>& entries, const CAlgebricExpression* overriding) {
    if (!anyExpression(entries))
        return 1;
    CAlgebricExpression evaluator;
    return solveParams(evaluator, entries, overriding);
}

int solveParams(CAlgebricExpression& evaluator, std::vector<ParamEntry>& entries,
                const CAlgebricExpression* overriding) {
    EntryList list(entries);
    return solveInPasses(evaluator, list, overriding, false);
}

void solveGlobalParams(CAlgebricExpression& evaluator, GlobalParams& params,
                       const QSet<QString>& heldNames) {
    if (!heldNames.isEmpty()) {
        for (size_t i = 0; i < params.size(); ++i) {
            if (heldNames.contains(nameKey(params.Name(i))))
                params.Hold(i);
        }
    }
    solveInPasses(evaluator, params, nullptr, true);
    if (holdNamesLeftUnsolved(params))
        solveInPasses(evaluator, params, nullptr, true);
}

} // namespace netlist
