/*
 * A name table that ignores case. Named variables append their key to one shared buffer and point
 * at it by range. Slots form a power-of-two open-addressing table of entry indices with linear
 * probing, kept at most half full. Add makes nameless variables that stay out of the slots. Clear
 * drops every variable but may keep the slot array for reuse.
 */
#include "netlist/postproc/VariableTable.h"

#include <algorithm>

namespace netlist {

namespace {

// A power of two, so a hash masked with size minus one selects a slot.
constexpr size_t kMinSlots = 16;

// Only ASCII letters are folded. A non-ASCII name arrives here already upper-cased, through KeyOf
// or Define.
char16_t foldAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

size_t hashOf(QStringView key) {
    // FNV-1a over the folded code units.
    quint64 hash = 14695981039346656037ULL;
    for (const QChar c : key) {
        hash ^= foldAscii(c.unicode());
        hash *= 1099511628211ULL;
    }
    // The shift mixes high bits into the low ones, because the slot is chosen from the low bits
    // alone.
    return size_t(hash ^ (hash >> 29));
}

bool sameName(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i].unicode()) != foldAscii(b[i].unicode()))
            return false;
    }
    return true;
}

bool isAscii(QStringView name) {
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 128; });
}

} // namespace

QString VariableTable::KeyOf(QStringView name) {
    return isAscii(name) ? name.toString() : name.toString().toUpper();
}

size_t VariableTable::SlotOf(QStringView key) const {
    const size_t mask = m_slots.size() - 1;
    // The loop ends because the table is never more than half full, so an empty slot always
    // exists. Callers must ensure that slots exist, as Find does.
    for (size_t slot = hashOf(key) & mask;; slot = (slot + 1) & mask) {
        const qint32 index = m_slots[slot];
        if (index == kNone || sameName(NameOf(m_entries[size_t(index)]), key))
            return slot;
    }
}

int VariableTable::Find(QStringView key) const {
    return m_slots.empty() ? kNone : m_slots[SlotOf(key)];
}

void VariableTable::Rehash(size_t slotCount) {
    m_slots.assign(slotCount, kNone);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // Nameless variables made by Add have length zero and are never placed in a slot.
        if (m_entries[i].nameLength > 0)
            m_slots[SlotOf(NameOf(m_entries[i]))] = qint32(i);
    }
}

bool VariableTable::Define(QStringView name, double value, qsizetype order) {
    const bool ascii = isAscii(name);
    const QString upper = ascii ? QString() : name.toString().toUpper();
    const QStringView key = ascii ? name : QStringView(upper);
    // Grows before the lookup. For example, with 16 slots and 8 names, the ninth name gives 18 >
    // 16, so the table doubles to 32. The first Define on an empty table gets 16.
    if (size_t(m_named + 1) * 2 > m_slots.size())
        Rehash(std::max(kMinSlots, m_slots.size() * 2));
    const size_t slot = SlotOf(key);
    if (m_slots[slot] != kNone) {
        Entry& entry = m_entries[size_t(m_slots[slot])];
        // An equal order replaces the value, so the last of several same-order definitions wins.
        if (entry.order > order)
            return false;
        // Programs compile and run at once, so no index of the earlier value is kept anywhere.
        entry.value = value;
        entry.order = order;
        return true;
    }
    m_slots[slot] = qint32(m_entries.size());
    m_entries.push_back(Entry{value, order, quint32(m_names.size()), quint32(key.size())});
    m_names += key;
    ++m_named;
    return true;
}

int VariableTable::Add(double value) {
    m_entries.push_back(Entry{value, 0, 0, 0});
    return int(m_entries.size() - 1);
}

void VariableTable::Reserve(qsizetype count) {
    m_entries.reserve(size_t(count));
    // The smallest power of two, at least 16, that holds twice the count. For example, 100 gives
    // 256. The table only grows here.
    size_t slotCount = kMinSlots;
    while (slotCount < size_t(count) * 2)
        slotCount *= 2;
    if (slotCount > m_slots.size())
        Rehash(slotCount);
}

void VariableTable::Clear() {
    m_entries.clear();
    m_names.clear();
    m_named = 0;
    // A table grown for one large set is let go, so that the small sets that mostly follow
    // (the words of one statement) are not swept at its size.
    if (m_slots.size() > kMinSlots * 4)
        m_slots = {};
    else
        std::fill(m_slots.begin(), m_slots.end(), kNone);
}

} // namespace netlist
