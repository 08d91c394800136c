#include "model/NodeMapChanges.h"

#include "model/CCirvoElement.h"
#include "model/Keywords.h"

#include <QList>

#include <algorithm>

namespace model {

namespace {

// Beyond this many changed wires, and a small share of the map, one new build costs less than
// moving their nodes one by one and gives the same map.
constexpr qsizetype kFewChanges = 64;

// Where in element's registrations the point p comes first.
int RegistrationIndex(const CCirvoElement& element, const QPoint& p,
                      NodeMapChanges::PointsOf pointsOf) {
    const auto points = pointsOf(element);
    return int(std::find(points.begin(), points.end(), p) - points.begin());
}

// Whether a build registers something at a before it registers anything at b; the later of
// two keys of one bucket comes first in it.
bool RegisteredBefore(const CCirvoNode& a, const CCirvoNode& b, NodeMapChanges::PointsOf pointsOf) {
    const CCirvoElement* first = a.m_aElements.front();
    const CCirvoElement* other = b.m_aElements.front();
    if (first != other)
        return first->m_nNodeOrder < other->m_nNodeOrder;
    return RegistrationIndex(*first, a.m_ptPos, pointsOf) <
           RegistrationIndex(*first, b.m_ptPos, pointsOf);
}

void Recount(CCirvoNode& node) {
    node.m_nCount = int(node.m_aElements.size());
    node.m_nWires = 0;
    node.m_nSelected = 0;
    for (const CCirvoElement* e : node.m_aElements) {
        node.m_nWires += e->m_nKind == EditMode::Wire;
        node.m_nSelected += e->m_nSelect != 0;
    }
}

} // namespace

void NodeMapChanges::Reset(qint64 nextOrder) {
    m_nextOrder = nextOrder;
    m_changed.clear();
    m_removed.clear();
}

void NodeMapChanges::Changed(CCirvoElement& element) {
    m_changed.insert(&element);
}

void NodeMapChanges::Appended(CCirvoElement& element) {
    element.m_nNodeOrder = m_nextOrder++;
    m_changed.insert(&element);
}

void NodeMapChanges::Removing(CCirvoElement& element) {
    // A later element may be given the same address; it is then a new change.
    m_changed.erase(&element);
    if (!element.m_aNodes.empty())
        m_removed.push_back(Removal{&element, {element.m_aNodes.begin(), element.m_aNodes.end()}});
}

bool NodeMapChanges::Apply(NodeMap& map, PointsOf pointsOf) {
    if (IsEmpty())
        return true;
    const qsizetype changes = qsizetype(m_changed.size() + m_removed.size());
    if (changes > std::max(kFewChanges, map.size() / 64))
        return false;

    std::vector<CCirvoNode*> touched;
    std::unordered_set<CCirvoNode*> seen;
    auto touch = [&](CCirvoNode* node) {
        if (seen.insert(node).second)
            touched.push_back(node);
    };
    auto forget = [&](CCirvoNode* node, const CCirvoElement* element) {
        auto& elements = node->m_aElements;
        elements.erase(std::remove(elements.begin(), elements.end(), element), elements.end());
        touch(node);
    };
    for (const Removal& removal : m_removed)
        for (CCirvoNode* node : removal.nodes)
            forget(node, removal.element);
    for (CCirvoElement* element : m_changed) {
        for (CCirvoNode* node : element->m_aNodes)
            forget(node, element);
        element->ClearNodes();
    }
    // Each registration goes where a walk of the list would have put it.
    for (CCirvoElement* element : m_changed)
        for (const QPoint& p : pointsOf(*element)) {
            CCirvoNode* node = &map.FindOrInsert(p, [&] { return CCirvoNode(p); });
            auto& elements = node->m_aElements;
            const auto at = std::upper_bound(elements.begin(), elements.end(), element,
                                             [](const CCirvoElement* x, const CCirvoElement* y) {
                                                 return x->m_nNodeOrder < y->m_nNodeOrder;
                                             });
            elements.insert(at, element);
            element->AddNode(node);
            touch(node);
        }

    QList<QPoint> moved;
    for (CCirvoNode* node : touched) {
        if (node->m_aElements.isEmpty()) {
            map.RemoveKey(node->m_ptPos);
            continue;
        }
        Recount(*node);
        moved.append(node->m_ptPos);
    }
    map.Reorder(moved, [pointsOf](const CCirvoNode& node, const CCirvoNode& other) {
        return RegisteredBefore(other, node, pointsOf);
    });
    Reset(m_nextOrder);
    return true;
}

} // namespace model
