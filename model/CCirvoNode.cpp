/*
 * Turns a node position into its text key, the text that PointText writes.
 */
#include "model/CCirvoNode.h"

#include "model/Keywords.h"

namespace model {

QString CCirvoNode::KeyOf(const QPoint& pos) {
    char text[24];
    return QString::fromLatin1(text, PointText(pos, text));
}

} // namespace model
