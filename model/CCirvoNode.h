#pragma once

#include "model/HashOrderMap.h"

#include <QPoint>
#include <QString>
#include <QVarLengthArray>

#include <vector>

namespace platform {
class Canvas;
}

namespace model {

class CCirvoElement;
class CCirvoNode;

// The node map of a cell: position to node, holding the nodes; its order is that of the
// position texts "%d %d".
using NodeMap = HashOrderMap<CCirvoNode, QPoint>;

// One connection point: wire ends and instance terminals at the same position.
class CCirvoNode {
public:
    CCirvoNode() = default;
    explicit CCirvoNode(const QPoint& pos) : m_ptPos(pos) {}

    // The position as text, "x y".
    static QString KeyOf(const QPoint& pos);

    void SetPos(const QPoint& pos) { m_ptPos = pos; }
    QPoint GetPos() const { return m_ptPos; }
    void SetNetName(const QString& name) { m_strNetName = name; }
    QString GetNetName() const { return m_strNetName; }
    int GetCount() const { return m_nCount; }
    int GetWireCount() const { return m_nWires; }
    int GetSelectedCount() const { return m_nSelected; }
    CCirvoElement* GetElement(int i) const { return m_aElements.at(i); }
    int GetElementCount() const { return int(m_aElements.size()); }
    void AddElement(CCirvoElement* element) { m_aElements.push_back(element); }
    void RemoveAllElements() { m_aElements.clear(); }

    // The marker of an open end (count 1), a junction (3) or a crossing (4).
    void Draw(platform::Canvas& dc) const;

    QPoint m_ptPos;
    QString m_strNetName;
    int m_nCount = 0;
    int m_nWires = 0;
    int m_nSelected = 0;
    // Inline room for the usual two (a wire end and a terminal, or two wire ends); junctions
    // and crossings take a block of their own.
    QVarLengthArray<CCirvoElement*, 2> m_aElements;
};

} // namespace model
