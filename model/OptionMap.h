#pragma once

#include <QString>

#include <utility>

namespace model {

// A small string-to-string map that keeps its keys in insertion order, for the few options
// and property values an element carries; a cell file writes options back in the order read.
// The entries live in one block behind a pointer, with their count in front: most elements
// (wires, shapes) carry none and hold only the null pointer, and an instance's few values take
// one allocation.
class OptionMap {
public:
    using Entry = std::pair<QString, QString>;

    OptionMap() = default;
    OptionMap(const OptionMap& other);
    OptionMap& operator=(const OptionMap& other);
    OptionMap(OptionMap&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    OptionMap& operator=(OptionMap&& other) noexcept {
        std::swap(m_block, other.m_block);
        return *this;
    }
    ~OptionMap() { RemoveAll(); }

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
    void SetAt(const QString& key, const QString& value);
    bool RemoveKey(const QString& key);
    void RemoveAll();
    // Room for size entries, so that adding up to them allocates no more.
    void Reserve(qsizetype size);
    qsizetype size() const { return m_block ? qsizetype(m_block->size) : 0; }
    bool isEmpty() const { return size() == 0; }
    const Entry* begin() const { return m_block ? m_block->Entries() : nullptr; }
    const Entry* end() const { return m_block ? m_block->Entries() + m_block->size : nullptr; }

    friend bool operator==(const OptionMap& a, const OptionMap& b);

private:
    // The header of the block; the entries follow it.
    struct Block {
        quint32 size = 0;
        quint32 capacity = 0;
        Entry* Entries() { return reinterpret_cast<Entry*>(this + 1); }
        const Entry* Entries() const { return reinterpret_cast<const Entry*>(this + 1); }
    };
    static_assert(sizeof(Block) % alignof(Entry) == 0);

    Entry* Find(const QString& key);
    // Moves the entries into a new block of room for capacity entries.
    void Regrow(quint32 capacity);

    Block* m_block = nullptr;
};

} // namespace model
