#include "netlist/naming/InstanceText.h"

#include "model/CCircuit.h"
#include "model/CCirvoElement.h"
#include "model/Keywords.h"

namespace InstanceText {

QString ExpandPropertyRefs(const CCirvoElement& instance, const QString& text,
                           bool expandDefaults)
{
    if (!text.contains(QChar('$')) || !instance.m_pCell)
        return text;
    QString result = text;
    for (const auto& element : instance.m_pCell->m_listElements) {
        if (element->m_nKind != EditMode::Property)
            continue;
        const QString pattern = QChar('$') + element->m_strName;
        const QString value = instance.GetPropertyValue(pattern);
        for (qsizetype at = result.indexOf(pattern); at >= 0; at = result.indexOf(pattern)) {
            if (!expandDefaults && value == element->m_strValue) {
                result.remove(at, pattern.size());
            } else if (value.contains(pattern)) {
                result.replace(at, pattern.size(),
                               QStringLiteral("Recursive Reference Error!! (") + pattern +
                                   QChar(')'));
                break;
            } else {
                result.replace(at, pattern.size(), value);
            }
        }
    }
    return result;
}

QString StripQuotes(const QString& text)
{
    QString s = text;
    for (;;) {
        QString r = s.trimmed();
        if (!r.isEmpty() && r.front() == QChar('\'') && r.back() == QChar('\''))
            r = r.size() == 1 ? QString() : r.mid(1, r.size() - 2);
        if (r.size() == s.size())
            return r;
        s = r;
    }
}

} // namespace InstanceText
