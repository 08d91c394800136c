#pragma once

#include <QtGlobal>

#include <algorithm>
#include <initializer_list>

namespace model {

class CCirvoNode;

// The nodes an element meets, in the order the node map build registers them. Two fit in
// place (the ends of a wire, a two-terminal instance), so most elements need no block of their
// own; more go to a block. It takes 24 bytes where a QVarLengthArray of two takes 40, which
// counts in a cell of a few hundred thousand elements.
class ElementNodes {
public:
    ElementNodes() = default;
    ElementNodes(std::initializer_list<CCirvoNode*> nodes) { Assign(nodes.begin(), nodes.end()); }
    ElementNodes(const ElementNodes& other) { Assign(other.begin(), other.end()); }
    ElementNodes& operator=(const ElementNodes& other) {
        if (this != &other)
            Assign(other.begin(), other.end());
        return *this;
    }
    ElementNodes& operator=(std::initializer_list<CCirvoNode*> nodes) {
        Assign(nodes.begin(), nodes.end());
        return *this;
    }
    ~ElementNodes() { FreeBlock(); }

    qsizetype size() const { return qsizetype(m_size); }
    bool empty() const { return m_size == 0; }
    CCirvoNode* operator[](qsizetype i) const { return data()[i]; }
    CCirvoNode* const* begin() const { return data(); }
    CCirvoNode* const* end() const { return data() + m_size; }

    void push_back(CCirvoNode* node) {
        if (m_size == m_capacity)
            reserve(qsizetype(m_capacity) * 2);
        data()[m_size++] = node;
    }
    void reserve(qsizetype capacity) {
        if (capacity <= qsizetype(m_capacity))
            return;
        CCirvoNode** block = new CCirvoNode*[size_t(capacity)];
        std::copy(begin(), end(), block);
        FreeBlock();
        m_block = block;
        m_capacity = quint32(capacity);
    }
    // Also gives the block back, so that a cell whose nodes are let go keeps no room for them.
    void clear() {
        FreeBlock();
        m_size = 0;
    }

private:
    static constexpr quint32 kInPlace = 2;

    bool InBlock() const { return m_capacity > kInPlace; }
    CCirvoNode** data() { return InBlock() ? m_block : m_inPlace; }
    CCirvoNode* const* data() const { return InBlock() ? m_block : m_inPlace; }
    void FreeBlock() {
        if (InBlock())
            delete[] m_block;
        m_capacity = kInPlace;
    }
    void Assign(CCirvoNode* const* first, CCirvoNode* const* last) {
        clear();
        reserve(last - first);
        m_size = quint32(std::copy(first, last, data()) - data());
    }

    union {
        CCirvoNode* m_inPlace[kInPlace] = {};
        CCirvoNode** m_block;
    };
    quint32 m_size = 0;
    quint32 m_capacity = kInPlace;
};

} // namespace model
