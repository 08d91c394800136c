/*
 * Writes a cell as UTF-8 text records: all Info records first, then one record per element in list
 * order. Each element record starts with a view word and a kind word taken from keyword tables,
 * then its coordinates through a CWordList, then kind-specific words. Every free-form value passes
 * through BareWord or BraceGroup, which lean on CellFileText to wrap and encode it so that it
 * reads back unchanged. Write stops at the first record that is not written whole.
 */
#include "model/CellFileWriter.h"

#include "model/CCircuit.h"
#include "model/CWordList.h"
#include "model/CellFileText.h"
#include "model/Keywords.h"

#include <QIODevice>

#include <algorithm>
#include <vector>

namespace model {

namespace {

// An index outside the table falls back to its first entry, so -1 or table.size() both give
// table[0]; the table must not be empty.
QString TableWord(const QStringList& table, int index) {
    return index >= 0 && index < table.size() ? table[index] : table[0];
}

// A record is one write of its UTF-8 bytes; a short write counts as failure just as an error (-1)
// does.
bool WriteRecord(QIODevice& file, const QString& record) {
    const QByteArray bytes = record.toUtf8();
    return file.write(bytes) == bytes.size();
}

// " -name {value}" for every option of a placed instance or terminal.
QString InstanceOptions(const CCirvoElement& element) {
    QString options;
    auto append = [&options](const QString& name, const QString& value) {
        options += QChar(' ') + CellFileWriter::BareWord(QChar('-') + name) + QChar(' ') +
                   CellFileWriter::BraceGroup(value);
    };
    // With no bound cell, or a bound cell without elements, there are no property defaults to
    // compare against.
    const CCircuit* cell = element.m_pCell;
    if (!cell || cell->m_listElements.empty()) {
        // The referenced cell was not found: write back the options as they were read.
        for (const auto& [key, value] : element.m_mapOptions)
            append(key, value);
        return options;
    }
    // Only values that are set and differ from the property's default are written, in
    // GetSortedProperties order; with default "1", a stored "1" or "" writes nothing.
    for (const CCirvoElement* property : element.GetSortedProperties()) {
        const QString value = element.m_mapPropValues.value(property->m_strName);
        if (!value.isEmpty() && value != property->GetValue())
            append(property->m_strName, value);
    }
    return options;
}

QString CellWord(const CCirvoElement& element) {
    // The bound cell's name wins; an unbound or nameless cell falls back to the name the element
    // was read with.
    QString name = element.m_pCell ? element.m_pCell->m_strCellName : QString();
    if (name.isEmpty())
        name = element.m_strName;
    return CellFileWriter::BareWord(name);
}

} // namespace

QString CellFileWriter::BraceGroup(const QString& value) {
    return QChar('{') + CellFileText::EncodeGroup(value) + QChar('}');
}

QString CellFileWriter::BareWord(const QString& value) {
    return CellFileText::NeedsGroup(value) ? BraceGroup(value) : value;
}

QString CellFileWriter::InfoRecord(const QString& key, const QString& value) {
    return ModeNames()[EditMode::Info] + QChar(' ') + BareWord(key) + QChar(' ') + BareWord(value) +
           QChar('\n');
}

QString CellFileWriter::ElementRecord(const CCirvoElement& e) {
    CWordList line;
    line.SetText(TableWord(ViewNames(), e.m_nView) + QChar(' '));
    line.SetText(line.GetText() + TableWord(ModeNames(), e.m_nKind) + QChar(' '));
    QString rest;
    switch (e.m_nKind) {
    case EditMode::Elli:
        line.AppendPoint(e.m_pt1.x(), e.m_pt1.y());
        line.AppendPoint(e.m_pt2.x(), e.m_pt2.y());
        line.AppendPoint(e.m_nStartAngle, e.m_nExtent);
        break;
    case EditMode::Text:
        line.AppendPoint(e.m_ptOrigin.x(), e.m_ptOrigin.y());
        rest = BraceGroup(e.m_strName) + QChar(' ') + TableWord(AnchorNames(), e.m_nAnchor);
        break;
    case EditMode::Property:
    case EditMode::Netlist:
        line.AppendPoint(e.m_ptOrigin.x(), e.m_ptOrigin.y());
        rest = BareWord(e.m_strName) + QChar(' ') + BraceGroup(e.GetValue());
        break;
    case EditMode::Icon:
    case EditMode::Terminal:
        // The cell word comes before the point, so it joins the line text before AppendPoint; an
        // empty orientation is written as the first orient code.
        rest = CellWord(e) + QChar(' ');
        line.SetText(line.GetText() + rest);
        line.AppendPoint(e.m_ptOrigin.x(), e.m_ptOrigin.y());
        rest = BareWord(e.GetOrient().isEmpty() ? OrientCodes()[0] : e.GetOrient()) + QChar(' ') +
               InstanceOptions(e);
        break;
    default:
        line.AppendPoint(e.m_pt1.x(), e.m_pt1.y());
        line.AppendPoint(e.m_pt2.x(), e.m_pt2.y());
        break;
    }
    // Plain concatenation: a line builder would cut the text at a NUL character.
    return line.GetText() + rest + QChar('\n');
}

bool CellFileWriter::Write(const CCircuit& cell, QIODevice& file) {
    // Bucket order, as the map enumerates; keys sharing a bucket by name, so that reading a
    // file and writing it again keeps the order of its Info records.
    std::vector<const InfoMap::Entry*> info;
    for (const auto& entry : cell.m_mapInfo)
        info.push_back(&entry);
    std::stable_sort(info.begin(), info.end(), [](const auto* a, const auto* b) {
        const int ba = InfoMap::BucketOf(a->key), bb = InfoMap::BucketOf(b->key);
        return ba != bb ? ba < bb : a->key < b->key;
    });
    // Info records precede element records; on a failed write the file is left holding what was
    // already written.
    for (const auto* entry : info)
        if (!WriteRecord(file, InfoRecord(entry->key, entry->value)))
            return false;
    for (const auto& element : cell.m_listElements)
        if (!WriteRecord(file, ElementRecord(*element)))
            return false;
    return true;
}

bool CCircuit::Serialize(QIODevice& file) const {
    return CellFileWriter::Write(*this, file);
}

} // namespace model
