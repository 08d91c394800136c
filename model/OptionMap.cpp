/*
 * Entries are built by placement new in raw memory behind the Block header, so every path that
 * adds, moves or drops entries constructs and destroys them itself. Regrow is where a block is
 * allocated: SetAt doubles the room when full, while copy-assignment makes a block sized exactly
 * to the source. Lookups are linear scans, so their cost grows with the entry count.
 */
#include "model/OptionMap.h"

#include <algorithm>
#include <memory>
#include <new>

namespace model {

// The member initializer leaves m_block null, so the assignment's RemoveAll has nothing to free.
OptionMap::OptionMap(const OptionMap& other) {
    *this = other;
}

OptionMap& OptionMap::operator=(const OptionMap& other) {
    // Without this, RemoveAll would destroy the source's entries before they were copied.
    if (this == &other)
        return *this;
    RemoveAll();
    if (other.isEmpty())
        return *this;
    Regrow(quint32(other.size()));
    for (const Entry& e : other)
        new (m_block->Entries() + m_block->size++) Entry(e);
    return *this;
}

OptionMap::Entry* OptionMap::Find(const QString& key) {
    // With no block both ends are null, the range is empty and the result is nullptr.
    Entry* first = m_block ? m_block->Entries() : nullptr;
    Entry* last = first + size();
    Entry* found = std::find_if(first, last, [&](const Entry& e) { return e.first == key; });
    return found == last ? nullptr : found;
}

void OptionMap::SetAt(const QString& key, const QString& value) {
    if (Entry* e = Find(key)) {
        e->second = value;
        return;
    }
    // Room grows 1, 2, 4, 8, so adding n keys regrows about log2(n) times.
    if (!m_block || m_block->size == m_block->capacity)
        Regrow(m_block ? m_block->capacity * 2 : 1);
    new (m_block->Entries() + m_block->size) Entry(key, value);
    ++m_block->size;
}

bool OptionMap::RemoveKey(const QString& key) {
    Entry* found = Find(key);
    if (!found)
        return false;
    Entry* last = m_block->Entries() + m_block->size;
    // Shifting the later entries down keeps insertion order; the last slot then holds a moved-from
    // entry, which is destroyed.
    std::move(found + 1, last, found);
    (last - 1)->~Entry();
    --m_block->size;
    return true;
}

void OptionMap::RemoveAll() {
    if (!m_block)
        return;
    std::destroy_n(m_block->Entries(), m_block->size);
    // The block was built by placement new over operator new, so it is destroyed and freed
    // separately.
    m_block->~Block();
    ::operator delete(m_block);
    m_block = nullptr;
}

void OptionMap::Reserve(qsizetype size) {
    if (size > (m_block ? qsizetype(m_block->capacity) : 0))
        Regrow(quint32(size));
}

void OptionMap::Regrow(quint32 capacity) {
    Block* block = new (::operator new(sizeof(Block) + capacity * sizeof(Entry))) Block;
    block->capacity = capacity;
    if (m_block) {
        // RemoveAll then destroys the moved-from entries and frees the old block, leaving m_block
        // null until the next line.
        std::uninitialized_move_n(m_block->Entries(), m_block->size, block->Entries());
        block->size = m_block->size;
        RemoveAll();
    }
    m_block = block;
}

bool operator==(const OptionMap& a, const OptionMap& b) {
    // Order counts: the same pairs in another order are unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace model
