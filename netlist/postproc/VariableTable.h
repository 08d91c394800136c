#pragma once
// The evaluator's variables, kept compactly for sets of hundreds of thousands: every name in one
// text buffer, each variable a name range, a value and a definition order, and one
// open-addressing table of indices over them.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace netlist {

class VariableTable {
public:
    static constexpr int kNone = -1;

    // Names are told apart without regard to case, as by their upper-case forms. An ASCII name
    // is compared with its letters folded; any other is stored and looked up in upper case.
    // Keeps the later definition of a name (by order) and returns false for an earlier one.
    bool Define(QStringView name, double value, qsizetype order);
    // A variable without a name, reachable only through its index.
    int Add(double value);
    // The variable a name given in key form (KeyOf) stands for, or kNone.
    int Find(QStringView key) const;
    static QString KeyOf(QStringView name);

    double Value(int index) const { return m_entries[size_t(index)].value; }
    qsizetype Size() const { return qsizetype(m_entries.size()); }
    void Reserve(qsizetype count);
    void Clear();

private:
    struct Entry {
        double value;
        qsizetype order;
        quint32 nameBegin;
        quint32 nameLength;
    };

    QStringView NameOf(const Entry& entry) const {
        return QStringView(m_names).sliced(entry.nameBegin, entry.nameLength);
    }
    // The slot that holds the key's index, or the empty slot where it would go.
    size_t SlotOf(QStringView key) const;
    void Rehash(size_t slotCount);

    QString m_names;
    std::vector<Entry> m_entries;
    // Indices into m_entries, kNone where empty; a power of two, at most half full.
    std::vector<qint32> m_slots;
    qsizetype m_named = 0;
};

} // namespace netlist
