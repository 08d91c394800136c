#include "model/CCirvoNode.h"

#include "model/CCirvoElement.h"
#include "model/Keywords.h"

namespace model {

QString CCirvoNode::KeyOf(const QPoint& pos) {
    char text[24];
    return QString::fromLatin1(text, PointText(pos, text));
}

void CCirvoNode::AddToNodeMap(NodeMap& map, CCirvoElement* element) const {
    CCirvoNode& node = map.FindOrInsert(m_ptPos, [this] { return CCirvoNode(m_ptPos); });
    ++node.m_nCount;
    if (element->m_nKind == EditMode::Wire)
        ++node.m_nWires;
    if (element->m_nSelect != 0)
        ++node.m_nSelected;
    node.m_aElements.push_back(element);
    element->AddNode(&node);
}

} // namespace model
