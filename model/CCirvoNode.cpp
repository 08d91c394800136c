#include "model/CCirvoNode.h"

#include "model/CCirvoElement.h"
#include "model/Keywords.h"

#include <charconv>

QString CCirvoNode::KeyOf(const QPoint& pos) {
    char text[32];
    char* end = std::to_chars(text, text + 12, pos.x()).ptr;
    *end++ = ' ';
    end = std::to_chars(end, text + sizeof text, pos.y()).ptr;
    return QString::fromLatin1(text, end - text);
}

void CCirvoNode::AddToNodeMap(NodeMap& map, CCirvoElement* element) const {
    CCirvoNode* node = map.FindOrInsert(KeyOf(m_ptPos),
                                        [this] {
                                            auto created = std::make_unique<CCirvoNode>(m_ptPos);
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
