#pragma once
// Words written bare where an element's value or model name may stand (DC s, R1 a 0 cl). ngspice
// puts a parameter's value in for such a name, makes a model card's devices only where a device
// names it, and misses a bare name whose .param it reads among the last when names are defined
// twice. This class tells such words and keeps those of the netlist.

#include "netlist/postproc/AlgebricExpression.h"
#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/SimulatorStatements.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>

namespace netlist {

class GlobalParams;

class BareNames {
public:
    // Calls visit with each word of an element statement that stands bare where a value or a
    // model name may: behind the element's name and its first two nodes, and no expression,
    // call or name=value word.
    template <typename Visit> static void ForEach(QStringView statement, const Visit& visit);

    // Keeps the bare words of a statement; subcircuit: the upper-case name of the subcircuit
    // whose body holds it, null outside every subcircuit.
    void Collect(QStringView statement, const QString* subcircuit);
    // Keys of the global parameters whose definitions stay where the netlist has them for the
    // bare words kept: those a bare word names, and where names are defined more than once,
    // every one defined behind the first of them.
    QSet<QString> NamesKeptInPlace(const GlobalParams& params) const;
    // Whether some device may use the model card a .model statement defines: a bare word outside
    // subcircuits names it, or one inside a subcircuit that a bare word names (an instance
    // counts wherever it stands). A binned card, nch.1, serves the devices of nch.
    bool AnyDeviceUses(QStringView modelStatement) const;

private:
    // The bare words by foldedNameHash: all of them, those outside every subcircuit, and those
    // of each subcircuit's body by its key.
    QSet<size_t> m_all;
    QSet<size_t> m_outside;
    QHash<QString, QSet<size_t>> m_inside;
};

template <typename Visit> void BareNames::ForEach(QStringView statement, const Visit& visit) {
    if (isDotStatement(statementKind(statement)))
        return;
    WordReader words(statement, WordReader::Cut::AtEachBlank);
    QStringView word;
    for (int skipped = 0; skipped < 3; ++skipped) {
        if (!words.Next(word))
            return;
    }
    while (words.Next(word)) {
        if (!word.isEmpty() && CAlgebricExpression::IsVariableName(word) && !word.contains(u'=') &&
            !word.contains(u'(') && !word.contains(u'{'))
            visit(word);
    }
}

} // namespace netlist
