#include "netlist/postproc/BareNames.h"

namespace netlist {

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

} // namespace netlist
