#include "netlist/postproc/BareNames.h"

#include "netlist/postproc/GlobalParams.h"

#include <algorithm>
#include <vector>

namespace netlist {

namespace {

// Whether a name may have more than one definition among the global parameters: names whose
// hashes meet by chance count as repeated. Sorted hashes take the least memory among a million.
bool hasRepeatedNames(const GlobalParams& params) {
    std::vector<size_t> hashes;
    hashes.reserve(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        if (!params.Name(i).isEmpty())
            hashes.push_back(foldedNameHash(params.Name(i)));
    }
    std::sort(hashes.begin(), hashes.end());
    return std::adjacent_find(hashes.begin(), hashes.end()) != hashes.end();
}

} // namespace

void BareNames::Collect(QStringView statement, const QString* subcircuit) {
    QSet<size_t>& kept = subcircuit ? m_inside[*subcircuit] : m_outside;
    ForEach(statement, [&](QStringView name) {
        const size_t key = foldedNameHash(name);
        kept.insert(key);
        m_all.insert(key);
    });
}

bool BareNames::AnyDeviceUses(QStringView modelStatement) const {
    const QList<QStringView> words = statementWords(modelStatement);
    if (words.size() < 2)
        return true;
    const QStringView cardName = words[1];
    const size_t card = foldedNameHash(cardName);
    const qsizetype dot = cardName.indexOf(u'.');
    const size_t family = foldedNameHash(dot < 0 ? cardName : cardName.first(dot));
    const auto names = [&](const QSet<size_t>& words) {
        return words.contains(card) || words.contains(family);
    };
    if (names(m_outside))
        return true;
    // A device of a subcircuit that no instance names is never made.
    for (auto it = m_inside.constBegin(); it != m_inside.constEnd(); ++it) {
        if (m_all.contains(foldedNameHash(it.key())) && names(it.value()))
            return true;
    }
    return false;
}

QSet<QString> BareNames::NamesKeptInPlace(const GlobalParams& params) const {
    QSet<QString> kept;
    size_t firstBare = params.size();
    for (size_t i = 0; i < params.size(); ++i) {
        const QStringView name = params.Name(i);
        if (!name.isEmpty() && m_all.contains(foldedNameHash(name))) {
            firstBare = std::min(firstBare, i);
            kept.insert(nameKey(name));
        }
    }
    // Where names are defined more than once, ngspice misses a bare name among the last
    // definitions, as many as are repeated: the definitions behind the first bare name stay
    // where they are, so that as many stand behind it as in the netlist.
    if (firstBare < params.size() && hasRepeatedNames(params)) {
        for (size_t i = firstBare + 1; i < params.size(); ++i) {
            if (!params.Name(i).isEmpty())
                kept.insert(nameKey(params.Name(i)));
        }
    }
    return kept;
}

} // namespace netlist
