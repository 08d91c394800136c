#pragma once
// Which .param definitions of the global parameters stay live for the simulator: those it
// evaluates stand where the netlist has them (in place), and the solved ones that an expression
// handed on reads are written again before the end (kept live). The one owner of both.

#include "netlist/postproc/LineSink.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>

#include <vector>

namespace netlist {

class CAlgebricExpression;
class GlobalParams;

class LiveDefinitions {
public:
    // params: the global parameters once solved; solved: the evaluator that holds their values.
    LiveDefinitions(const GlobalParams& params, const CAlgebricExpression& solved)
        : m_params(params), m_solved(solved) {}

    // Decides which definitions stand in place, after solving: those left unsolved, those of
    // the names conditions read (conditionNames) and of those bare words need (bareNames, see
    // BareNames::NamesKeptInPlace), all keys, and of every name these read; forgets what an
    // earlier resolving kept.
    void KeepInPlace(const QSet<QString>& conditionNames, const QSet<QString>& bareNames);
    bool AnyInPlace() const { return !m_inPlace.isEmpty(); }
    bool IsInPlace(QStringView name) const;

    // The solved global parameters the expression reads are written again, with those their
    // definitions read; until the .end statement, after which the simulator reads nothing.
    void KeepNamesLive(QStringView expr);
    void KeepNameLive(QStringView name);

    // Writes the definitions kept live so far; at .end (ended) nothing more is kept.
    void WriteKept(const LineSink& output, bool ended = false);
    bool Ended() const { return m_ended; }

private:
    const GlobalParams& m_params;
    const CAlgebricExpression& m_solved;
    // Upper-case names whose definitions stand where they are.
    QSet<QString> m_inPlace;
    // The definitions of solved global parameters by upper-case name, built when first needed;
    // the names whose definitions are to be written again, and those definitions (indices in
    // m_params).
    QHash<QString, std::vector<quint32>> m_definitionsByName;
    QSet<QString> m_namesKept;
    std::vector<quint32> m_definitionsKept;
    bool m_ended = false;
};

} // namespace netlist
