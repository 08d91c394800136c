#pragma once
// The global parameters left unsolved once solving is done, one definition for each name: a
// statement that may give them a value is solved again with those it uses, and one that fails
// names them in its report. Also whether the simulator can evaluate what stays unsolved here.

#include "netlist/postproc/AlgebricExpression.h"
#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/ParamEntry.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

namespace netlist {

class GlobalParams;

// Whether a value can be evaluated, once known.
enum class Definable : quint8 { Unknown, Pending, Yes, No };

// Decides whether the node, and every node its value needs, can be evaluated, walking the needs
// without recursion: a chain of any length ends. expand(node, needs) fills needs and returns
// false when the node fails by itself; a node on a cycle fails.
bool definableWithNeeds(size_t start, std::vector<Definable>& states,
                        const std::function<bool(size_t, std::vector<size_t>&)>& expand);

// Whether the evaluator, given what it knows, finds the expression's arithmetic itself broken (a
// division by zero, a value that is no number): no simulator can evaluate it either, whatever the
// names stand for.
bool isBrokenArithmetic(CAlgebricExpression& evaluator, const QString& expr);

class UnsolvedGlobals {
public:
    // solved: the evaluator that holds the solved values as its variables; userFunctions: keys
    // of the netlist's functions.
    UnsolvedGlobals(const CAlgebricExpression& solved, const QSet<QString>* userFunctions);
    UnsolvedGlobals(const UnsolvedGlobals&) = delete;
    UnsolvedGlobals& operator=(const UnsolvedGlobals&) = delete;

    // Keeps what the solved global parameters leave unsolved.
    void Take(const GlobalParams& params);

    size_t size() const { return m_entries.size(); }
    const ParamEntry& operator[](size_t index) const { return m_entries[index]; }

    // Whether a global parameter of the name is defined, solved or not.
    bool IsDefined(QStringView name) const {
        return m_solved.HasVariable(name) || m_names.contains(nameKey(name));
    }
    // Whether the simulator can evaluate the global parameter of the name, or the name is one of
    // its own. anyValue: a value that is no number counts as one.
    bool CanBeSolved(QStringView name, bool anyValue = false);
    // Whether a word of the statement defines a name that an unsolved one reads, so that solving
    // them again with the statement may give them a value.
    bool MayBeGivenBy(const std::vector<ParamEntry>& entries) const;
    // The indices of the unsolved ones the entries' expressions read, directly or through each
    // other, in list order.
    std::vector<size_t> ReadBy(const std::vector<ParamEntry>& entries) const;
    // The indices of those the first wordCount entries' expressions name, in list order.
    std::vector<size_t> NamedBy(const std::vector<ParamEntry>& entries, size_t wordCount) const;

private:
    const CAlgebricExpression& m_solved;
    // Tells a definition whose arithmetic is broken.
    CAlgebricExpression m_checker;
    std::vector<ParamEntry> m_entries;
    // Indices in m_entries by key.
    QHash<QString, size_t> m_byName;
    // Keys of the names their expressions read.
    QSet<QString> m_namesRead;
    // Keys of the global parameters that are no variable of m_solved.
    QSet<QString> m_names;
    // Per entry, once known: whether every name it reads, directly or through others, can be
    // evaluated; and the same where a value that is no number counts as one.
    std::vector<Definable> m_definable;
    std::vector<Definable> m_definableAnyValue;
};

} // namespace netlist
