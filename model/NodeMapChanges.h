#pragma once

#include "model/CCirvoNode.h"

#include <QPoint>
#include <QVarLengthArray>
#include <QtGlobal>

#include <unordered_set>
#include <vector>

namespace model {

class CCirvoElement;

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

    // Where an element meets nodes, in the order a build registers them.
    using PointsOf = QVarLengthArray<QPoint, 4> (*)(const CCirvoElement& element);

    // Brings the cell's node map to what a new build would give now and returns true; nothing
    // is pending afterwards. False, with nothing done, when so much changed that one new
    // build costs less: the caller builds.
    bool Apply(NodeMap& map, PointsOf pointsOf);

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
