#include "model/CellFileReader.h"

#include "model/CCircuit.h"
#include "model/CWordList.h"
#include "model/CellFileText.h"
#include "model/Keywords.h"
#include "platform/TextLineReader.h"

#include <QIODevice>
#include <QSet>

namespace model {

namespace {

// The words of one record as views into the line; the storage is kept from record to record.
class RecordWords {
public:
    void Split(const QString& line) { CWordList::SplitViews(line, m_normal, m_words); }

    qsizetype Count() const { return m_words.size(); }
    // The empty view past the last word, as CWordList::GetWord gives.
    QStringView Word(qsizetype i) const {
        return i >= 0 && i < m_words.size() ? m_words[i] : QStringView();
    }
    QString Field(qsizetype i) const { return CellFileText::Decode(Word(i)); }
    QPoint Point(qsizetype i) const { return CWordList::ParsePoint(Word(i)); }

    // The word after the first one equal to key, as CWordList::GetOptionValue gives it: an
    // empty word ends the search.
    QStringView OptionValue(QStringView key) const {
        for (qsizetype i = 0; i < m_words.size() && !m_words[i].isEmpty(); ++i)
            if (m_words[i] == key)
                return Word(i + 1);
        return QStringView();
    }

private:
    QString m_normal;
    CWordList::WordViews m_words;
};

// What reading one file keeps from record to record: the words, and one copy of each name a
// placement refers to, which thousands of placements then share.
struct ReadState {
    RecordWords words;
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

void ReadPlacement(CCirvoElement& e, const RecordWords& words, ReadState& state) {
    e.m_strName = state.Shared(words.Word(2));
    e.m_ptOrigin = words.Point(3);
    e.SetOrient(words.Word(4));
    // Every later word holding "-" is a key, with the next word as its value; the value word
    // is examined as well.
    for (qsizetype i = 5; i < words.Count(); ++i)
        if (words.Word(i).contains(QChar('-')))
            e.SetOption(words.Field(i), words.Field(i + 1));
}

void ApplyRecord(CCircuit& cell, const QString& line, ReadState& state) {
    RecordWords& words = state.words;
    words.Split(line);
    if (words.Word(0) == ModeNames()[EditMode::Info])
        cell.m_mapInfo.SetAt(words.Field(1), words.Field(2));

    const int kind = FindKeyword(ModeNames(), words.Word(1));
    auto e = std::make_unique<CCirvoElement>();
    switch (kind) {
    case EditMode::Wire:
        e->m_nView = ViewKind::Schema;
        e->m_pt1 = words.Point(2);
        e->m_pt2 = words.Point(3);
        break;
    case EditMode::Line:
    case EditMode::Rect:
        e->m_nView = ViewFromWord(words.Word(0));
        e->m_pt1 = words.Point(2);
        e->m_pt2 = words.Point(3);
        break;
    case EditMode::Elli: {
        e->m_nView = ViewFromWord(words.Word(0));
        e->m_pt1 = words.Point(2);
        e->m_pt2 = words.Point(3);
        const QPoint angles = words.Point(4);
        e->m_nStartAngle = angles.x();
        e->m_nExtent = angles.y();
        break;
    }
    case EditMode::Text: {
        e->m_nView = ViewFromWord(words.Word(0));
        e->m_ptOrigin = words.Point(2);
        e->m_strText = e->m_strName = words.Field(3);
        const int anchor = FindKeyword(AnchorNames(), words.Word(4));
        e->m_nAnchor = anchor < 0 ? int(TextAnchor::UpperLeft) : anchor;
        break;
    }
    case EditMode::Property:
        e->m_nView = ViewKind::Symbol;
        e->m_ptOrigin = words.Point(2);
        e->m_strName = words.Field(3);
        e->m_strValue = e->m_strText = words.Field(4);
        break;
    case EditMode::Netlist:
    case EditMode::Fixed:
        e->m_nView = ViewKind::Symbol;
        e->m_ptOrigin = words.Point(2);
        e->m_strName = words.Field(3);
        e->m_strValue = words.Field(4);
        break;
    case EditMode::Icon:
        e->m_nView = ViewKind::Schema;
        ReadPlacement(*e, words, state);
        break;
    case EditMode::Terminal:
        e->m_nView = ViewKind::Symbol;
        ReadPlacement(*e, words, state);
        e->m_strText = CellFileText::Decode(words.OptionValue(u"-name"));
        e->m_strValue = CellFileText::Decode(words.OptionValue(u"-priority"));
        break;
    default:
        return;
    }
    // A "Fixed" record is a netlist specifier as well.
    e->m_nKind = kind == EditMode::Fixed ? int(EditMode::Netlist) : kind;
    cell.m_listElements.push_back(std::move(e));
}

} // namespace

void CellFileReader::ApplyLine(CCircuit& cell, const QString& line) {
    ReadState state;
    ApplyRecord(cell, line, state);
}

bool CellFileReader::Read(CCircuit& cell, QIODevice& file) {
    while (!cell.m_listElements.empty())
        cell.m_listElements.pop_front();

    ReadState state;
    // The byte-order mark can only lead the first text handed over; a line split between two
    // reads waits in pending until its line feed arrives.
    auto mark = platform::TextLineReader::ByteOrderMark::Skip;
    auto applyLines = [&cell, &state, &mark](std::string_view text) {
        platform::TextLineReader lines(text, mark);
        mark = platform::TextLineReader::ByteOrderMark::Keep;
        for (std::string_view line; lines.next(line);)
            ApplyRecord(cell, QString::fromUtf8(line), state);
    };

    QByteArray pending;
    char buffer[65536];
    for (;;) {
        const qint64 got = file.read(buffer, sizeof buffer);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        pending.append(buffer, got);
        const qsizetype complete = pending.lastIndexOf('\n') + 1;
        if (complete == 0)
            continue;
        applyLines(std::string_view(pending.constData(), std::size_t(complete)));
        pending.remove(0, complete);
    }
    applyLines(std::string_view(pending.constData(), std::size_t(pending.size())));
    return true;
}

} // namespace model
