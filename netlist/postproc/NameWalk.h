#pragma once
// A walk over names that lead to others (a definition to the names it reads, a name to the
// definitions that read it): every key reached is added to a set once, and followed once.

#include <QSet>
#include <QString>

#include <utility>
#include <vector>

namespace netlist {

class NameWalk {
public:
    // reached: the keys reached so far, which are not followed again.
    explicit NameWalk(QSet<QString>& reached) : m_reached(reached) {}

    // Reaches a key; one not reached before is followed by Walk.
    void Reach(QString key) {
        if (!m_reached.contains(key)) {
            m_reached.insert(key);
            m_pending.push_back(std::move(key));
        }
    }
    bool AnyPending() const { return !m_pending.empty(); }
    // Follows every key reached and not yet followed: follow(key) calls Reach for the keys it
    // leads to.
    template <typename Follow> void Walk(const Follow& follow) {
        while (!m_pending.empty()) {
            const QString key = std::move(m_pending.back());
            m_pending.pop_back();
            follow(key);
        }
    }

private:
    QSet<QString>& m_reached;
    std::vector<QString> m_pending;
};

} // namespace netlist
