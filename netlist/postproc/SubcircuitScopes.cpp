#include "netlist/postproc/SubcircuitScopes.h"

#include "netlist/postproc/NetlistWords.h"

namespace netlist {

void SubcircuitScopes::Clear() {
    m_declared.clear();
    Restart();
}

void SubcircuitScopes::Restart() {
    m_open.clear();
    m_nextOrdinal = 0;
}

void SubcircuitScopes::Open(QStringView statement) {
    const size_t ordinal = m_nextOrdinal++;
    if (ordinal >= m_declared.size())
        m_declared.resize(ordinal + 1);
    m_open.push_back(ordinal);
    m_declared[ordinal].unite(HeaderNames(statement));
}

QSet<QString> SubcircuitScopes::HeaderNames(QStringView statement) {
    QSet<QString> names;
    const QList<QStringView> words = statementWords(statement);
    for (qsizetype i = 2; i < words.size(); ++i) {
        const qsizetype equals = assignmentSign(words[i]);
        if (equals > 0)
            names.insert(words[i].first(equals).toString().toUpper());
    }
    return names;
}

void SubcircuitScopes::Close() {
    if (!m_open.empty())
        m_open.pop_back();
}

void SubcircuitScopes::Declare(QStringView name) {
    if (!m_open.empty() && !name.isEmpty())
        m_declared[m_open.back()].insert(name.toString().toUpper());
}

bool SubcircuitScopes::IsLocal(QStringView name) const {
    if (m_open.empty())
        return false;
    const QString key = name.toString().toUpper();
    for (const size_t ordinal : m_open) {
        if (m_declared[ordinal].contains(key))
            return true;
    }
    return false;
}

} // namespace netlist
