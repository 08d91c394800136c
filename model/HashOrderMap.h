#pragma once

#include <QHash>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <charconv>
#include <iterator>
#include <utility>
#include <vector>

namespace model {

// Writes the text "x y" of a point into text (room for two numbers and a space); returns its
// length.
inline qsizetype PointText(const QPoint& point, char (&text)[24]) {
    char* end = std::to_chars(text, text + 11, point.x()).ptr;
    *end++ = ' ';
    return std::to_chars(end, text + sizeof text, point.y()).ptr - text;
}

// A map whose enumeration order is part of the output (automatic net numbers follow it): 17
// buckets that never grow, a key's bucket is its FNV-1 hash over every s-th UTF-16 unit
// (s = length / 10 + 1) of its text modulo 17, buckets are visited 0 to 16, and within a
// bucket the most recently inserted key comes first. The key is a string, or a point whose
// text is "x y" (the point is kept as two numbers; the text is only hashed, never made). A
// hash index beside the buckets keeps lookups constant-time however full a bucket gets.
// Entries live in blocks and never move, so a reference to a value stays valid until its key
// is removed.
template <class T, class Key = QString> class HashOrderMap {
public:
    static constexpr int kBuckets = 17;

    struct Entry {
        Key key;
        T value;
    };

    template <class Unit> static quint32 Hash(const Unit* text, qsizetype size) {
        quint32 hash = 2166136261u;
        const qsizetype step = size / 10 + 1;
        for (qsizetype i = 0; i < size; i += step) {
            hash *= 16777619u;
            hash ^= quint32(text[i]);
        }
        return hash;
    }
    static quint32 Hash(QStringView key) { return Hash(key.utf16(), key.size()); }
    // The hash of the point's text "x y", which is all ASCII.
    static quint32 Hash(const QPoint& key) {
        char text[24];
        return Hash(text, PointText(key, text));
    }
    static int BucketOf(const Key& key) { return int(Hash(key) % kBuckets); }

    HashOrderMap() { m_heads.fill(-1); }

    qsizetype size() const { return m_index.size(); }
    bool isEmpty() const { return m_index.isEmpty(); }
    bool contains(const Key& key) const { return m_index.contains(key); }

    T* Lookup(const Key& key) {
        auto it = m_index.constFind(key);
        return it == m_index.cend() ? nullptr : &m_slots[size_t(*it)].entry.value;
    }
    const T* Lookup(const Key& key) const {
        auto it = m_index.constFind(key);
        return it == m_index.cend() ? nullptr : &m_slots[size_t(*it)].entry.value;
    }

    // The value under key, created at the front of its bucket by make() when absent; one hash
    // lookup either way.
    template <class Make> T& FindOrInsert(const Key& key, Make&& make) {
        const qsizetype before = m_index.size();
        int& slot = m_index[key];
        if (m_index.size() != before)
            slot = Link(key, make());
        return m_slots[size_t(slot)].entry.value;
    }

    // Creates the entry at the front of its bucket, or replaces the value in place.
    T& SetAt(const Key& key, T value) {
        if (T* existing = Lookup(key)) {
            *existing = std::move(value);
            return *existing;
        }
        const int slot = Link(key, std::move(value));
        m_index.insert(key, slot);
        return m_slots[size_t(slot)].entry.value;
    }

    bool RemoveKey(const Key& key) {
        auto it = m_index.find(key);
        if (it == m_index.end())
            return false;
        const int slot = *it;
        m_index.erase(it);
        Unlink(slot, BucketOf(key));
        m_slots[size_t(slot)].entry = Entry{};
        m_free.push_back(slot);
        return true;
    }

    void RemoveAll() {
        m_slots.clear();
        m_free.clear();
        m_heads.fill(-1);
        m_index.clear();
    }

    void Reserve(qsizetype size) { m_index.reserve(size); }

    // Moves each of keys (present, each once) within its bucket: all are taken out first,
    // then each goes back right before the first entry whose value it comes before, as
    // comesBefore(its value, other value) says, or last in the bucket. A bucket whose other
    // entries are in that order stays in it.
    template <class Before> void Reorder(const QList<Key>& keys, Before&& comesBefore) {
        std::vector<int> unlinked;
        unlinked.reserve(size_t(keys.size()));
        for (const Key& key : keys) {
            const int slot = m_index.value(key);
            Unlink(slot, BucketOf(key));
            unlinked.push_back(slot);
        }
        for (const int slot : unlinked) {
            const int bucket = BucketOf(m_slots[size_t(slot)].entry.key);
            const T& value = m_slots[size_t(slot)].entry.value;
            int prev = -1;
            int next = m_heads[size_t(bucket)];
            while (next >= 0 && !comesBefore(value, m_slots[size_t(next)].entry.value)) {
                prev = next;
                next = m_slots[size_t(next)].next;
            }
            LinkAfter(slot, bucket, prev);
        }
    }

    template <class Map, class E> class Iter {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using reference = E&;
        using pointer = E*;

        Iter() = default;
        Iter(Map* map, int bucket) : m_map(map), m_bucket(bucket) {
            if (m_bucket < kBuckets) {
                m_slot = m_map->m_heads[size_t(m_bucket)];
                Skip();
            }
        }
        reference operator*() const { return m_map->m_slots[size_t(m_slot)].entry; }
        pointer operator->() const { return &**this; }
        Iter& operator++() {
            m_slot = m_map->m_slots[size_t(m_slot)].next;
            Skip();
            return *this;
        }
        Iter operator++(int) {
            Iter old = *this;
            ++*this;
            return old;
        }
        friend bool operator==(const Iter& a, const Iter& b) {
            return a.m_bucket == b.m_bucket && a.m_slot == b.m_slot;
        }

    private:
        void Skip() {
            while (m_slot < 0 && ++m_bucket < kBuckets)
                m_slot = m_map->m_heads[size_t(m_bucket)];
            if (m_bucket >= kBuckets)
                m_slot = -1;
        }
        Map* m_map = nullptr;
        int m_bucket = kBuckets;
        int m_slot = -1;
    };
    using iterator = Iter<HashOrderMap, Entry>;
    using const_iterator = Iter<const HashOrderMap, const Entry>;

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, kBuckets); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, kBuckets); }

    // Keys in enumeration order.
    QList<Key> Keys() const {
        QList<Key> keys;
        keys.reserve(size());
        for (const Entry& e : *this)
            keys.append(e.key);
        return keys;
    }

private:
    struct Slot {
        Entry entry;
        int prev = -1;
        int next = -1;
    };

    int Link(const Key& key, T value) {
        int slot;
        if (m_free.empty()) {
            slot = int(m_slots.size());
            m_slots.push_back(Slot{Entry{key, std::move(value)}});
        } else {
            slot = m_free.back();
            m_free.pop_back();
            m_slots[size_t(slot)].entry = Entry{key, std::move(value)};
        }
        LinkAfter(slot, BucketOf(key), -1);
        return slot;
    }

    // Puts slot into bucket after prev, or at the front when prev is -1.
    void LinkAfter(int slot, int bucket, int prev) {
        int& next = prev >= 0 ? m_slots[size_t(prev)].next : m_heads[size_t(bucket)];
        Slot& s = m_slots[size_t(slot)];
        s.prev = prev;
        s.next = next;
        if (next >= 0)
            m_slots[size_t(next)].prev = slot;
        next = slot;
    }

    void Unlink(int slot, int bucket) {
        Slot& s = m_slots[size_t(slot)];
        (s.prev >= 0 ? m_slots[size_t(s.prev)].next : m_heads[size_t(bucket)]) = s.next;
        if (s.next >= 0)
            m_slots[size_t(s.next)].prev = s.prev;
    }

    // Slots in blocks that never move. A deque's 512-byte blocks would hold four node slots
    // and leave a fifth of every block unused.
    class SlotBlocks {
    public:
        static constexpr size_t kBlockSlots = 32;

        SlotBlocks() = default;
        // A copy's blocks get their whole room too, so that its slots stay put as it grows.
        SlotBlocks(const SlotBlocks& other) : m_size(other.m_size) {
            m_blocks.reserve(other.m_blocks.size());
            for (const std::vector<Slot>& block : other.m_blocks) {
                m_blocks.emplace_back().reserve(kBlockSlots);
                m_blocks.back().assign(block.begin(), block.end());
            }
        }
        SlotBlocks(SlotBlocks&&) noexcept = default;
        SlotBlocks& operator=(const SlotBlocks& other) { return *this = SlotBlocks(other); }
        SlotBlocks& operator=(SlotBlocks&&) noexcept = default;
        ~SlotBlocks() = default;

        Slot& operator[](size_t i) { return m_blocks[i / kBlockSlots][i % kBlockSlots]; }
        const Slot& operator[](size_t i) const {
            return m_blocks[i / kBlockSlots][i % kBlockSlots];
        }
        size_t size() const { return m_size; }
        void push_back(Slot&& slot) {
            if (m_size % kBlockSlots == 0)
                m_blocks.emplace_back().reserve(kBlockSlots);
            m_blocks.back().push_back(std::move(slot));
            ++m_size;
        }
        void clear() {
            m_blocks.clear();
            m_size = 0;
        }

    private:
        // Each block is reserved whole and never filled past it, so its slots stay put.
        std::vector<std::vector<Slot>> m_blocks;
        size_t m_size = 0;
    };

    SlotBlocks m_slots;
    std::vector<int> m_free;
    std::array<int, kBuckets> m_heads;
    QHash<Key, int> m_index;
};

} // namespace model
