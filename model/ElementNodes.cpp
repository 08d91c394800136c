/*
 * Keeps an element's nodes in two in-place pointer slots or, past two, in one heap block that
 * holds its count and room before the node pointers; every method first asks GetBlock which form
 * is active.
 */
#include "model/ElementNodes.h"

#include <algorithm>
#include <new>

namespace model {

ElementNodes& ElementNodes::operator=(const ElementNodes& other) {
    if (this != &other)
        Assign(other.begin(), other.end());
    return *this;
}

qsizetype ElementNodes::size() const {
    if (const Block* block = GetBlock())
        return block->size;
    return (m_slots[0] ? 1 : 0) + (m_slots[1] ? 1 : 0);
}

CCirvoNode* const* ElementNodes::begin() const {
    Block* block = GetBlock();
    return block ? block->Nodes() : m_slots;
}

void ElementNodes::push_back(CCirvoNode* node) {
    Q_ASSERT(node);
    Block* block = GetBlock();
    const qsizetype count = size();
    if (!block && count < kInPlace) {
        m_slots[count] = node;
        return;
    }
    if (!block || block->size == block->capacity) {
        // A third node moves the two in-place nodes into a block with room for 4; a full block
        // doubles its room, so 4 becomes 8.
        MoveToBlock(std::max(count * 2, kInPlace * 2));
        block = GetBlock();
    }
    block->Nodes()[block->size++] = node;
}

void ElementNodes::reserve(qsizetype capacity) {
    const Block* block = GetBlock();
    if (capacity > (block ? qsizetype(block->capacity) : kInPlace))
        MoveToBlock(capacity);
}

void ElementNodes::clear() {
    if (Block* block = GetBlock()) {
        block->~Block();
        ::operator delete(block);
    }
    m_slots[0] = m_slots[1] = nullptr;
}

void ElementNodes::Assign(CCirvoNode* const* first, CCirvoNode* const* last) {
    clear();
    // Reserving the whole count up front means three or more nodes get one block of exactly that
    // room, while two or fewer stay in place.
    reserve(last - first);
    for (; first != last; ++first)
        push_back(*first);
}

void ElementNodes::MoveToBlock(qsizetype capacity) {
    Block* block = new (::operator new(sizeof(Block) + size_t(capacity) * sizeof(CCirvoNode*)))
        Block{0, quint32(capacity)};
    // Copying must come before clear, because begin reads the storage that clear frees.
    block->size = quint32(std::copy(begin(), end(), block->Nodes()) - block->Nodes());
    clear();
    m_slots[1] = reinterpret_cast<CCirvoNode*>(block);
}

} // namespace model
