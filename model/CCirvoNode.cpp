#include "model/CCirvoNode.h"

#include "model/CCirvoElement.h"
#include "model/Keywords.h"

#include <charconv>

QString CCirvoNode::KeyOf(const QPoint& pos) {
    return QString::number(pos.x()) + QChar(' ') + QString::number(pos.y());
}

void CCirvoNode::AddToNodeMap(NodeMap& map, CCirvoElement* element) const {
    CCirvoNode* node = map.FindOrInsert(KeyOf(m_ptPos),
                                        [this] {
                                            auto created = std::make_unique<CCirvoNode>(m_ptPos);
                                            created->m_aElements.reserve(2);
                                            return created;
                                        })
                           .get();
    ++node->m_nCount;
    if (element->m_nKind == EditMode::Wire)
        ++node->m_nWires;
    if (element->m_nSelect != 0)
        ++node->m_nSelected;
    node->m_aElements.push_back(element);
    element->AddNode(node);
}
