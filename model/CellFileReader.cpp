#include "model/CellFileReader.h"

#include "model/CCircuit.h"
#include "model/CWordList.h"
#include "model/CellFileText.h"
#include "model/Keywords.h"
#include "platform/core/DeviceBytes.h"

#include <QFile>
#include <QIODevice>
#include <QSet>

namespace model {

namespace {

// The lines of a cell file, cut alike for reading it and for testing what it holds. Cell files
// are small; a modest chunk keeps a read of many of them light.
platform::DeviceLines CellFileLines(QIODevice& file) {
    return platform::DeviceLines(file, platform::TextLineReader::ByteOrderMark::Skip,
                                 platform::TextLineReader::FinalCarriageReturn::Keep,
                                 std::size_t(1) << 16);
}

QString Field(const LineWords& words, qsizetype i) {
    return CellFileText::Decode(words.Word(i));
}

QPoint Point(const LineWords& words, qsizetype i) {
    return CWordList::ParsePoint(words.Word(i));
}

// What reading one file keeps from record to record: the words, and one copy of each name a
// placement refers to, which thousands of placements then share.
struct ReadState {
    LineWords words;
    QSet<QString> names;

    QString Shared(QStringView name) {
        const QString decoded = CellFileText::Decode(name);
        const auto it = names.constFind(decoded);
        return it != names.cend() ? *it : *names.insert(decoded);
    }
};

int ViewFromWord(QStringView word) {
    return word == ViewNames()[ViewKind::Schema] ? ViewKind::Schema : ViewKind::Symbol;
}

void ReadPlacement(CCirvoElement& e, const LineWords& words, ReadState& state) {
    e.m_strName = state.Shared(words.Word(2));
    e.m_ptOrigin = Point(words, 3);
    e.SetOrient(words.Word(4));
    // Every later word holding "-" is a key, with the next word as its value; the value word
    // is examined as well.
    for (qsizetype i = 5; i < words.Count(); ++i)
        if (words.Word(i).contains(QChar('-')))
            e.SetOption(Field(words, i), Field(words, i + 1));
}

void ApplyRecord(CCircuit& cell, const QString& line, ReadState& state) {
    LineWords& words = state.words;
    words.Split(line);
    if (words.Word(0) == ModeNames()[EditMode::Info])
        cell.m_mapInfo.SetAt(Field(words, 1), Field(words, 2));

    const int kind = FindKeyword(ModeNames(), words.Word(1));
    auto e = std::make_unique<CCirvoElement>();
    switch (kind) {
    case EditMode::Wire:
        e->m_nView = ViewKind::Schema;
        e->m_pt1 = Point(words, 2);
        e->m_pt2 = Point(words, 3);
        break;
    case EditMode::Line:
    case EditMode::Rect:
        e->m_nView = ViewFromWord(words.Word(0));
        e->m_pt1 = Point(words, 2);
        e->m_pt2 = Point(words, 3);
        break;
    case EditMode::Elli: {
        e->m_nView = ViewFromWord(words.Word(0));
        e->m_pt1 = Point(words, 2);
        e->m_pt2 = Point(words, 3);
        const QPoint angles = Point(words, 4);
        e->m_nStartAngle = angles.x();
        e->m_nExtent = angles.y();
        break;
    }
    case EditMode::Text: {
        e->m_nView = ViewFromWord(words.Word(0));
        e->m_ptOrigin = Point(words, 2);
        e->m_strText = e->m_strName = Field(words, 3);
        const int anchor = FindKeyword(AnchorNames(), words.Word(4));
        e->m_nAnchor = anchor < 0 ? int(TextAnchor::UpperLeft) : anchor;
        break;
    }
    case EditMode::Property:
        e->m_nView = ViewKind::Symbol;
        e->m_ptOrigin = Point(words, 2);
        e->m_strName = Field(words, 3);
        e->m_strText = Field(words, 4);
        e->SetValue(e->m_strText);
        break;
    case EditMode::Netlist:
    case EditMode::Fixed:
        e->m_nView = ViewKind::Symbol;
        e->m_ptOrigin = Point(words, 2);
        e->m_strName = Field(words, 3);
        e->SetValue(Field(words, 4));
        break;
    case EditMode::Icon:
        e->m_nView = ViewKind::Schema;
        ReadPlacement(*e, words, state);
        break;
    case EditMode::Terminal:
        e->m_nView = ViewKind::Symbol;
        ReadPlacement(*e, words, state);
        e->m_strText = CellFileText::Decode(words.OptionValue(u"-name"));
        e->SetValue(CellFileText::Decode(words.OptionValue(u"-priority")));
        break;
    default:
        return;
    }
    // A "Fixed" record is a netlist specifier as well.
    e->m_nKind = kind == EditMode::Fixed ? int(EditMode::Netlist) : kind;
    cell.m_listElements.push_back(std::move(e));
}

bool IsElementKind(int kind) {
    switch (kind) {
    case EditMode::Wire:
    case EditMode::Line:
    case EditMode::Rect:
    case EditMode::Elli:
    case EditMode::Text:
    case EditMode::Property:
    case EditMode::Netlist:
    case EditMode::Fixed:
    case EditMode::Icon:
    case EditMode::Terminal:
        return true;
    default:
        return false;
    }
}

bool IsCellRecord(const LineWords& words) {
    // "Info", its key and its value: a line of notes that begins with the word has more.
    if (words.Word(0) == ModeNames()[EditMode::Info])
        return words.Count() == 3;
    return FindKeyword(ViewNames(), words.Word(0)) >= 0 &&
           IsElementKind(FindKeyword(ModeNames(), words.Word(1)));
}

} // namespace

bool CellFileReader::HoldsCellRecord(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    LineWords words;
    platform::DeviceLines lines = CellFileLines(file);
    for (std::string_view line; lines.next(line);) {
        words.Split(QString::fromUtf8(line).trimmed());
        if (IsCellRecord(words))
            return true;
    }
    return false;
}

void CellFileReader::ApplyLine(CCircuit& cell, const QString& line) {
    ReadState state;
    ApplyRecord(cell, line, state);
}

bool CellFileReader::Read(CCircuit& cell, QIODevice& file) {
    while (!cell.m_listElements.empty())
        cell.m_listElements.pop_front();

    ReadState state;
    platform::DeviceLines lines = CellFileLines(file);
    for (std::string_view line; lines.next(line);)
        ApplyRecord(cell, QString::fromUtf8(line), state);
    return !lines.failed();
}

bool CCircuit::ReadCellFile(QIODevice& file) {
    return CellFileReader::Read(*this, file);
}

} // namespace model
