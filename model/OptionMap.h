#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace model {

// A small string-to-string map that keeps its keys in insertion order, for the few options
// and property values an element carries; a cell file writes options back in the order read.
class OptionMap {
public:
    using Entry = std::pair<QString, QString>;

    const QString* Lookup(const QString& key) const {
        for (const Entry& e : m_entries)
            if (e.first == key)
                return &e.second;
        return nullptr;
    }
    bool contains(const QString& key) const { return Lookup(key) != nullptr; }
    // The value, or the empty string when there is no entry.
    QString value(const QString& key) const {
        const QString* v = Lookup(key);
        return v ? *v : QString();
    }
    void SetAt(const QString& key, const QString& value) {
        for (Entry& e : m_entries)
            if (e.first == key) {
                e.second = value;
                return;
            }
        m_entries.emplace_back(key, value);
    }
    bool RemoveKey(const QString& key) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->first == key) {
                m_entries.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAll() { m_entries.clear(); }
    void Reserve(qsizetype size) { m_entries.reserve(size_t(size)); }
    qsizetype size() const { return qsizetype(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

    friend bool operator==(const OptionMap&, const OptionMap&) = default;

private:
    std::vector<Entry> m_entries;
};

} // namespace model
