#pragma once

#include <QString>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace model {

// A small string-to-string map that keeps its keys in insertion order, for the few options
// and property values an element carries; a cell file writes options back in the order read.
class OptionMap {
public:
    using Entry = std::pair<QString, QString>;

    OptionMap() = default;
    OptionMap(const OptionMap& other)
        : m_entries(other.isEmpty() ? nullptr : std::make_unique<Entries>(*other.m_entries)) {}
    OptionMap& operator=(const OptionMap& other) {
        if (this != &other)
            m_entries = other.isEmpty() ? nullptr : std::make_unique<Entries>(*other.m_entries);
        return *this;
    }
    OptionMap(OptionMap&&) noexcept = default;
    OptionMap& operator=(OptionMap&&) noexcept = default;
    ~OptionMap() = default;

    const QString* Lookup(const QString& key) const {
        for (const Entry& e : *this)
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
        Entries& entries = Made();
        for (Entry& e : entries)
            if (e.first == key) {
                e.second = value;
                return;
            }
        entries.emplace_back(key, value);
    }
    bool RemoveKey(const QString& key) {
        if (!m_entries)
            return false;
        for (auto it = m_entries->begin(); it != m_entries->end(); ++it)
            if (it->first == key) {
                m_entries->erase(it);
                return true;
            }
        return false;
    }
    void RemoveAll() { m_entries.reset(); }
    void Reserve(qsizetype size) {
        if (size > 0)
            Made().reserve(size_t(size));
    }
    qsizetype size() const { return m_entries ? qsizetype(m_entries->size()) : 0; }
    bool isEmpty() const { return size() == 0; }
    const Entry* begin() const { return m_entries ? m_entries->data() : nullptr; }
    const Entry* end() const { return m_entries ? m_entries->data() + m_entries->size() : nullptr; }

    friend bool operator==(const OptionMap& a, const OptionMap& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    using Entries = std::vector<Entry>;
    Entries& Made() {
        if (!m_entries)
            m_entries = std::make_unique<Entries>();
        return *m_entries;
    }

    // Behind a pointer: most elements (wires, shapes) carry no options, and an empty map then
    // takes 8 bytes of the element rather than 24.
    std::unique_ptr<Entries> m_entries;
};

} // namespace model
