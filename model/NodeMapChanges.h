#pragma once

#include <QtGlobal>

#include <unordered_set>
#include <vector>

namespace model {

class CCircuit;
class CCirvoElement;
class CCirvoNode;

// What the wire clean-up changed in a cell since its node map was last built: wires whose
// points moved, wires appended at the tail and wires about to leave the list. Apply brings the
// map to exactly what a new build would give (the nodes, the order of their elements, their
// counts and the enumeration order of their keys) by working on the nodes those wires meet
// only, so that a small edit on a big cell does not pay for a whole build.
class NodeMapChanges {
public:
    // A build has just given every element its order; appended elements get nextOrder on.
    void Reset(qint64 nextOrder);
    bool IsEmpty() const { return m_changed.empty() && m_removed.empty(); }

    // The element's points changed in place.
    void Changed(CCirvoElement& element);
    // The element was just appended at the list tail.
    void Appended(CCirvoElement& element);
    // The element is about to leave the list; the nodes it holds may still list it.
    void Removing(CCirvoElement& element);

    // Brings cell's node map to what CCircuit::BuildNodes would give now; nothing is pending
    // afterwards.
    void Apply(CCircuit& cell);

private:
    struct Removal {
        const CCirvoElement* element;
        std::vector<CCirvoNode*> nodes;
    };

    qint64 m_nextOrder = 0;
    std::unordered_set<CCirvoElement*> m_changed;
    std::vector<Removal> m_removed;
};

} // namespace model
