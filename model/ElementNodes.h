#pragma once

#include <QtGlobal>

#include <initializer_list>

namespace model {

class CCirvoNode;

// The nodes an element meets, in the order the node map build registers them; never null.
// Two sit in place (the ends of a wire, the terminals of a two-terminal instance), so most
// elements need no block of their own; more go to a block. The array takes 16 bytes where a
// QVarLengthArray of two takes 40, which counts in a cell of a few hundred thousand elements.
class ElementNodes {
public:
    ElementNodes() = default;
    ElementNodes(std::initializer_list<CCirvoNode*> nodes) { Assign(nodes.begin(), nodes.end()); }
    ElementNodes(const ElementNodes& other) { Assign(other.begin(), other.end()); }
    ElementNodes& operator=(const ElementNodes& other);
    ElementNodes& operator=(std::initializer_list<CCirvoNode*> nodes) {
        Assign(nodes.begin(), nodes.end());
        return *this;
    }
    ~ElementNodes() { clear(); }

    qsizetype size() const;
    bool empty() const { return size() == 0; }
    CCirvoNode* operator[](qsizetype i) const { return begin()[i]; }
    CCirvoNode* const* begin() const;
    CCirvoNode* const* end() const { return begin() + size(); }

    void push_back(CCirvoNode* node);
    void reserve(qsizetype capacity);
    // Also gives the block back, so that an element whose nodes are let go keeps no room.
    void clear();

private:
    static constexpr qsizetype kInPlace = 2;

    // A block: its count and room, then the nodes.
    struct Block {
        quint32 size = 0;
        quint32 capacity = 0;
        CCirvoNode** Nodes() { return reinterpret_cast<CCirvoNode**>(this + 1); }
    };

    // In place, the unused slots are null. As no node is null, a null first slot beside a
    // set second one tells that the second holds the block.
    Block* GetBlock() const { return m_slots[0] ? nullptr : reinterpret_cast<Block*>(m_slots[1]); }
    void Assign(CCirvoNode* const* first, CCirvoNode* const* last);
    // Moves the nodes into a new block with room for capacity.
    void MoveToBlock(qsizetype capacity);

    CCirvoNode* m_slots[kInPlace] = {};
};

} // namespace model
