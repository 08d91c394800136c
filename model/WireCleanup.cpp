#include "model/WireCleanup.h"

#include "model/CCircuit.h"
#include "model/Keywords.h"
#include "model/SpatialGrid.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include <QList>

namespace model {

namespace {

bool IsWire(const CCirvoElement& e) {
    return e.m_nKind == EditMode::Wire;
}

// A wire is cut at n when n lies in the box of its points on the axis of its first point,
// and is neither of its ends.
bool CutsAt(const CCirvoElement& w, const QPoint& n) {
    if (w.m_pt1.x() != n.x() && w.m_pt1.y() != n.y())
        return false;
    if (n == w.m_pt1 || n == w.m_pt2)
        return false;
    return n.x() >= std::min(w.m_pt1.x(), w.m_pt2.x()) &&
           n.x() <= std::max(w.m_pt1.x(), w.m_pt2.x()) &&
           n.y() >= std::min(w.m_pt1.y(), w.m_pt2.y()) &&
           n.y() <= std::max(w.m_pt1.y(), w.m_pt2.y());
}

// The wire runs on to n; a copy of it takes the rest from n to its old second point.
CCirvoElement* CutWire(CCircuit& cell, CCirvoElement& w, const QPoint& n) {
    CCirvoElement* rest = cell.AppendWireCopy(w);
    rest->m_pt1 = n;
    rest->m_pt2 = w.m_pt2;
    w.m_pt2 = n;
    cell.WirePointsMoved(w);
    return rest;
}

// The node of a wire's other end, seen from one of its nodes.
CCirvoNode* FarNode(const CCirvoElement& w, const CCirvoNode* near) {
    if (w.m_aNodes.size() != 2)
        return nullptr;
    if (w.m_aNodes[0] == near)
        return w.m_aNodes[1];
    return w.m_aNodes[1] == near ? w.m_aNodes[0] : nullptr;
}

// Joins the two wires that alone meet at node when they run on in one line; the wire nearer
// the list head takes the whole length and the other is left with length 0.
bool MergeAt(CCirvoNode& node, CCircuit& cell) {
    if (node.m_nCount != 2 || node.m_nWires != 2)
        return false;
    CCirvoElement* a = node.m_aElements[0];
    CCirvoElement* b = node.m_aElements[1];
    if (a == b || a->m_pt1 == a->m_pt2 || b->m_pt1 == b->m_pt2)
        return false;
    const QPoint a1 = a->m_pt1, a2 = a->m_pt2, b1 = b->m_pt1, b2 = b->m_pt2;
    const bool vertical = a1.x() == a2.x() && a1.x() == b1.x() && a1.x() == b2.x();
    const bool horizontal = a1.y() == a2.y() && a1.y() == b1.y() && a1.y() == b2.y();
    if (!vertical && !horizontal)
        return false;
    CCirvoNode* aFar = FarNode(*a, &node);
    CCirvoNode* bFar = FarNode(*b, &node);
    if (!aFar || !bFar)
        return false;
    // Two wires folded back over each other are not joined: the joined wire would lose the
    // stretch they share, and the shorter one goes with the covered wires instead.
    const QPoint j = node.m_ptPos;
    const QPoint da = aFar->m_ptPos - j, db = bFar->m_ptPos - j;
    if (qint64(da.x()) * db.x() + qint64(da.y()) * db.y() >= 0)
        return false;
    if (a1 == b1)
        a->m_pt1 = a2, a->m_pt2 = b2;
    if (a1 == b2)
        a->m_pt1 = a2, a->m_pt2 = b1;
    if (a2 == b1)
        a->m_pt1 = a1, a->m_pt2 = b2;
    if (a2 == b2)
        a->m_pt1 = a1, a->m_pt2 = b1;
    b->m_pt1 = b->m_pt2 = a1;

    std::replace(bFar->m_aElements.begin(), bFar->m_aElements.end(), b, a);
    bFar->m_nSelected += (a->m_nSelect != 0) - (b->m_nSelect != 0);
    a->m_aNodes = {aFar, bFar};
    b->m_aNodes.clear();
    cell.WirePointsMoved(*a);
    return true;
}

struct WireRef {
    CCirvoElement* wire;
    quint64 order; // position in the element list
};

} // namespace

void WireCleanup::SplitDiagonalWires(CCircuit& cell) {
    ElementList& list = cell.m_listElements;
    for (auto it = list.begin(); it != list.end();) {
        CCirvoElement& w = **it++;
        if (!IsWire(w) || w.m_nSelect != 2)
            continue;
        w.m_nSelect = 1;
        const QPoint p1 = w.m_pt1;
        const QPoint p2 = w.m_pt2;
        // The corner by which a dragged stretch wire is shown.
        const QPoint corner = std::abs(p2.y() - p1.y()) < std::abs(p2.x() - p1.x())
                                  ? QPoint(p2.x(), p1.y())
                                  : QPoint(p1.x(), p2.y());
        w.m_pt2 = corner;
        CCirvoElement* leg = cell.AppendWireCopy(w);
        leg->m_pt1 = corner;
        leg->m_pt2 = p2;
        cell.WirePointsMoved(w);
    }
}

void WireCleanup::RemoveZeroWires(CCircuit& cell) {
    cell.EraseElementsIf([](const CCirvoElement& e) { return IsWire(e) && e.m_pt1 == e.m_pt2; });
}

bool WireCleanup::MergeCollinearWires(CCircuit& cell) {
    // A merged-away wire never stays in the map: its node at the far end takes the surviving
    // wire in its place and the joint's node goes, so the map stays valid and no node that
    // lists a removed wire is ever read. Passes repeat until nothing merges.
    bool mergedAny = false;
    for (;;) {
        QList<QPoint> joints;
        for (auto& entry : cell.m_mapNodes)
            if (MergeAt(entry.value, cell))
                joints.append(entry.key);
        if (joints.isEmpty())
            return mergedAny;
        mergedAny = true;
        for (const QPoint& key : joints)
            cell.m_mapNodes.RemoveKey(key);
        // Merged-away wires hold no nodes any more; any other wire of length 0 that goes with
        // them is still listed in the map, which must then be built again.
        const bool listedZeroWire =
            std::any_of(cell.m_listElements.begin(), cell.m_listElements.end(), [](const auto& e) {
                return IsWire(*e) && e->m_pt1 == e->m_pt2 && !e->m_aNodes.empty();
            });
        RemoveZeroWires(cell);
        if (listedZeroWire)
            cell.BuildNodes();
    }
}

bool WireCleanup::RemoveCoveredWires(CCircuit& cell, bool selectedOnly) {
    auto boxOf = [](const CCirvoElement& w) {
        LogicalRect r = w.GetRect(nullptr).Normalized();
        r.right += 1;
        r.bottom += 1;
        return r;
    };
    // The grid is made when the first wire to test comes, so that a clean-up of selected
    // wires with none selected does not walk the cell again.
    SpatialGrid<CCirvoElement*> grid;
    bool gridMade = false;
    std::unordered_set<const CCirvoElement*> removed;
    bool any = false;
    ElementList& list = cell.m_listElements;
    for (auto it = list.begin(); it != list.end();) {
        CCirvoElement* w = it->get();
        if (!IsWire(*w) || (selectedOnly && w->m_nSelect == 0)) {
            ++it;
            continue;
        }
        if (!gridMade) {
            for (const auto& e : list)
                if (IsWire(*e))
                    grid.Insert(e->m_pt1, e->m_pt2, e.get());
            gridMade = true;
        }
        const LogicalRect wBox = boxOf(*w);
        bool covered = false;
        grid.Visit(w->m_pt1, [&](CCirvoElement* v) {
            if (covered || v == w || removed.count(v))
                return;
            if (v->m_pt1.x() != w->m_pt1.x() && v->m_pt1.y() != w->m_pt1.y())
                return;
            covered = boxOf(*v).ContainsRect(wBox);
        });
        if (covered) {
            removed.insert(w);
            it = cell.EraseElement(it);
            any = true;
        } else {
            ++it;
        }
    }
    return any;
}

bool WireCleanup::SplitWiresAtNodes(CCircuit& cell, bool selectedOnly) {
    ElementList& list = cell.m_listElements;
    // Each grid is made when it is first needed: with the selected elements only, most nodes
    // and wires of a big cell are not.
    SpatialGrid<WireRef> wires;
    quint64 order = 0;
    bool any = false;
    std::vector<WireRef> hits;
    for (const auto& entry : cell.m_mapNodes) {
        const CCirvoNode& node = entry.value;
        if (selectedOnly && node.m_nSelected <= 0)
            continue;
        if (order == 0)
            for (const auto& e : list) {
                if (IsWire(*e))
                    wires.Insert(e->m_pt1, e->m_pt2, WireRef{e.get(), order});
                ++order;
            }
        const QPoint n = node.m_ptPos;
        hits.clear();
        wires.Visit(n, [&](const WireRef& ref) {
            if (CutsAt(*ref.wire, n))
                hits.push_back(ref);
        });
        // In list order, as a walk from the head meets them.
        std::sort(hits.begin(), hits.end(),
                  [](const WireRef& x, const WireRef& y) { return x.order < y.order; });
        for (const WireRef& ref : hits) {
            CCirvoElement* rest = CutWire(cell, *ref.wire, n);
            wires.Insert(rest->m_pt1, rest->m_pt2, WireRef{rest, order++});
            any = true;
        }
    }
    if (!selectedOnly)
        return any;

    // Selected wires are also cut at every node they pass, in the map's order.
    SpatialGrid<int> nodeGrid;
    std::vector<QPoint> nodes;
    std::vector<int> ranks;
    for (auto it = list.begin(); it != list.end();) {
        CCirvoElement& w = **it++;
        if (!IsWire(w) || w.m_nSelect == 0)
            continue;
        if (nodes.empty())
            for (const auto& entry : cell.m_mapNodes) {
                nodeGrid.Insert(entry.key, entry.key, int(nodes.size()));
                nodes.push_back(entry.key);
            }
        ranks.clear();
        const bool indexed =
            nodeGrid.VisitBox(w.m_pt1, w.m_pt2, [&](int rank) { ranks.push_back(rank); });
        if (indexed) {
            std::sort(ranks.begin(), ranks.end());
            ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
        } else {
            ranks.resize(nodes.size());
            for (size_t i = 0; i < nodes.size(); ++i)
                ranks[i] = int(i);
        }
        for (int rank : ranks)
            if (CutsAt(w, nodes[size_t(rank)])) {
                CutWire(cell, w, nodes[size_t(rank)]);
                any = true;
            }
    }
    return any;
}

// The cell's own names for the clean-up steps.

void CCircuit::SplitDiagonalWires() {
    WireCleanup::SplitDiagonalWires(*this);
}

void CCircuit::RemoveZeroWires() {
    WireCleanup::RemoveZeroWires(*this);
}

bool CCircuit::MergeCollinearWires() {
    return WireCleanup::MergeCollinearWires(*this);
}

bool CCircuit::RemoveCoveredWires(bool bSelectedOnly) {
    return WireCleanup::RemoveCoveredWires(*this, bSelectedOnly);
}

bool CCircuit::SplitWiresAtNodes(bool bSelectedOnly) {
    return WireCleanup::SplitWiresAtNodes(*this, bSelectedOnly);
}

} // namespace model
