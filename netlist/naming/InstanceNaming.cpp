// Final instance names in the instance lines of a cell, and the checks for name clashes.

#include "model/CCircuit.h"
#include "model/CWordList.h"
#include "model/Keywords.h"
#include "model/WordReplace.h"
#include "netlist/naming/InstanceText.h"
#include "platform/core/Messages.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <deque>
#include <optional>
#include <vector>

namespace {

const QString kUniqueName = QStringLiteral("unique_name");
// Where word refers to the instance's name property, "$name", or -1.
qsizetype IndexOfNameRef(QStringView word) {
    return model::IndexOfReference(word, u"name");
}

QStringList WordsOf(const QString& line) {
    model::CWordList words;
    words.SetText(line);
    words.SplitWords(model::CWordList::Braces::Keep);
    return words.m_aWords;
}

// The words of line, each followed by one blank, after replace(word) had its say: it gives
// the word's new text, or nothing to keep the word. Splits without copying a word, as this
// runs several times for every instance line.
template <class Replace> QString RejoinWords(const QString& line, Replace&& replace) {
    QString normal;
    model::CWordList::WordViews words;
    model::CWordList::SplitViews(line, normal, words, model::CWordList::Braces::Keep);
    QVarLengthArray<std::optional<QString>, 16> replaced(words.size());
    qsizetype size = 0;
    for (qsizetype i = 0; i < words.size(); ++i) {
        replaced[i] = replace(words[i]);
        size += (replaced[i] ? replaced[i]->size() : words[i].size()) + 1;
    }
    QString joined;
    joined.reserve(size);
    for (qsizetype i = 0; i < words.size(); ++i) {
        joined += replaced[i] ? QStringView(*replaced[i]) : words[i];
        joined += QChar(' ');
    }
    return joined;
}

// word in lower case, written into buffer, whose storage is reused while no copy of it is
// kept; the same as toLower(), faster for the ASCII names of instances and nets.
const QString& LowerInto(QStringView word, QString& buffer) {
    const bool ascii =
        std::all_of(word.begin(), word.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii) {
        buffer = word.toString().toLower();
        return buffer;
    }
    buffer.resize(word.size());
    QChar* out = buffer.data();
    for (QChar c : word)
        *out++ = c >= QChar('A') && c <= QChar('Z') ? QChar(c.unicode() + ('a' - 'A')) : c;
    return buffer;
}

// prefix followed by number, if any, made in one allocation: a name is formed for every
// instance line numbered.
QString NameOf(QStringView prefix, std::optional<int> number) {
    char digits[12];
    const qsizetype count =
        number ? std::to_chars(digits, digits + sizeof digits, *number).ptr - digits : 0;
    QString name;
    name.reserve(prefix.size() + count);
    name.append(prefix).append(QLatin1StringView(digits, count));
    return name;
}

// Owns the texts that views must outlive: what is not a slice of a string kept elsewhere.
class KeptTexts {
public:
    QStringView Keep(QString text) {
        m_texts.push_back(std::move(text));
        return m_texts.back();
    }

private:
    std::deque<QString> m_texts;
};

// Visits the working line of every entry of every instance, in list and entry order.
template <class Visit> void ForEachLine(model::CCircuit& cell, Visit&& visit) {
    for (const auto& element : cell.m_listElements) {
        if (element->m_nKind != model::EditMode::Icon)
            continue;
        for (int k = 0; k < element->GetNetLineCount(); ++k) {
            QString line = element->GetNetLine(k);
            visit(*element, line);
            element->SetNetLine(k, line);
        }
    }
}

// [unique_name P N] becomes "PN? ", so that the numbering makes it unique.
QString ExpandUniqueNames(QString line) {
    for (qsizetype p = line.indexOf(kUniqueName); p >= 0; p = line.indexOf(kUniqueName)) {
        QString left = line.left(p);
        const qsizetype bracket = left.lastIndexOf(QChar('['));
        if (bracket >= 0)
            left.truncate(bracket);
        QString rest = line.mid(p);
        QString tail;
        if (const qsizetype close = rest.indexOf(QChar(']')); close >= 0) {
            tail = rest.mid(close + 1);
            rest.truncate(close);
        }
        const QStringList words = WordsOf(rest);
        const QString prefix = words.value(1);
        const QString number = words.value(2);
        line = (left.isEmpty() ? QString() : left + QChar(' ')) + prefix + number +
               QStringLiteral("? ") + tail;
    }
    return line;
}

// A word holding "$name" takes the instance's name; a prefix that the name already begins
// with is not doubled (X$name? of an instance named X5 gives X5?).
QString ExpandNameWord(const model::CCirvoElement& instance, QStringView word) {
    const qsizetype at = IndexOfNameRef(word);
    if (at < 0)
        return word.toString();
    const QStringView pre = word.left(at);
    const QString expandedTail = instance.ExpandPropertyRefs(word.mid(at).toString(), true);
    if (expandedTail.size() >= pre.size() && expandedTail.startsWith(pre, Qt::CaseInsensitive))
        return expandedTail;
    // Without a reference of its own, the prefix comes back unchanged in front of the tail.
    if (!pre.contains(QChar('$'))) {
        QString joined;
        joined.reserve(pre.size() + expandedTail.size());
        joined.append(pre).append(expandedTail);
        return joined;
    }
    return instance.ExpandPropertyRefs(word.toString(), true);
}

void ExpandLine(model::CCirvoElement& instance, QString& line) {
    line = RejoinWords(ExpandUniqueNames(line),
                       [&instance](QStringView word) -> std::optional<QString> {
                           if (IndexOfNameRef(word) < 0)
                               return std::nullopt;
                           return ExpandNameWord(instance, word);
                       });
}

// The lower-cased names the cell's instance lines use, with, per prefix, the number below
// which every name of that prefix is known to be taken. Names are only ever added, so a
// search may resume where the previous one for the same prefix stopped.
class UsedNames {
public:
    explicit UsedNames(model::CCircuit& cell) {
        QString normal;
        model::CWordList::WordViews words;
        ForEachLine(cell, [&](model::CCirvoElement&, QString& line) {
            model::CWordList::SplitViews(line, normal, words, model::CWordList::Braces::Keep);
            for (QStringView word : words)
                if (!word.contains(QChar('?')))
                    Insert(Lowered(word));
        });
    }

    // The first name formed from prefix that no instance line of the cell uses, ignoring
    // case: 1, 2, ... for an empty prefix; X0, X1, ... for one character; XU, XU1, ... for
    // longer.
    QString TakeFirstFree(QStringView prefix) {
        const bool bareFirst = prefix.size() >= 2;
        auto form = [prefix, bareFirst](int number) {
            return NameOf(prefix, number == 0 && bareFirst ? std::nullopt : std::optional(number));
        };
        int& n = NextCandidate(prefix, bareFirst);
        QString candidate = form(n);
        while (m_used.contains(Lowered(candidate)))
            candidate = form(++n);
        m_used.insert(Store(m_lowered));
        ++n;
        return candidate;
    }

private:
    // The counter of the sequence key; the last prefix asked for is remembered, as the
    // instances of one cell mostly share theirs.
    int& NextCandidate(QStringView prefix, bool bareFirst) {
        if (m_lastCounter < 0 || prefix != m_lastPrefix) {
            // The bare form belongs to the sequence only for longer prefixes, so the two
            // kinds of sequence are kept apart.
            const QString key = prefix.toString().toLower() + (bareFirst ? QChar('+') : QChar('-'));
            auto next = m_nextCandidate.find(key);
            if (next == m_nextCandidate.end()) {
                next = m_nextCandidate.insert(key, int(m_counters.size()));
                m_counters.push_back(prefix.isEmpty() ? 1 : 0);
            }
            m_lastPrefix = prefix.toString();
            m_lastCounter = *next;
        }
        return m_counters[size_t(m_lastCounter)];
    }

    const QString& Lowered(QStringView word) { return LowerInto(word, m_lowered); }

    void Insert(const QString& lowered) {
        if (!m_used.contains(lowered))
            m_used.insert(Store(lowered));
    }

    // A lasting copy of text, packed with the others into blocks that never move, so that a
    // name costs its characters and no allocation of its own.
    QStringView Store(const QString& text) {
        constexpr qsizetype kBlockSize = 4096;
        if (m_blocks.empty() || m_blocks.back().capacity() - m_blocks.back().size() < text.size()) {
            m_blocks.emplace_back();
            m_blocks.back().reserve(std::max(kBlockSize, text.size()));
        }
        QString& block = m_blocks.back();
        const qsizetype at = block.size();
        block.append(text);
        return QStringView(block).sliced(at, text.size());
    }

    QSet<QStringView> m_used;
    std::deque<QString> m_blocks;
    QHash<QString, int> m_nextCandidate;
    std::vector<int> m_counters;
    QString m_lastPrefix;
    int m_lastCounter = -1;
    QString m_lowered;
};

void NumberLine(QString& line, UsedNames& used) {
    line = RejoinWords(line, [&used](QStringView word) -> std::optional<QString> {
        const qsizetype mark = word.indexOf(QChar('?'));
        if (mark < 0)
            return std::nullopt;
        if (word.sliced(mark).contains(u"??")) {
            platform::messageBox(QStringLiteral(" ??はグローバルユニーク名の指定子ですが、"
                                                "このバージョンでは、未インプリメントです"));
            return std::nullopt;
        }
        return used.TakeFirstFree(word.left(mark));
    });
}

// The instance name of line with its property references expanded: a view into line, or
// into a text kept by kept.
QStringView InstanceNameOf(const model::CCirvoElement& element, const QString& line, int format,
                           KeptTexts& kept) {
    QString normal;
    model::CWordList::WordViews words;
    model::CWordList::SplitViews(line, normal, words, model::CWordList::Braces::Keep);
    const qsizetype index = format == model::NetlistFormat::Verilog ? 1 : 0;
    QStringView name = index < words.size() ? words[index] : QStringView();
    if (format == model::NetlistFormat::Verilog && name.endsWith(QChar('(')))
        name.chop(1);
    if (normal.isNull() && !name.contains(QChar('$')))
        return name;
    return kept.Keep(element.ExpandPropertyRefs(name.toString(), false));
}

bool AskToGoOn(const QString& text) {
    return platform::messageBox(text, QString(), platform::MsgButtons::OkCancel) ==
           platform::MsgAnswer::Ok;
}

// Reports instance names used twice and, in Verilog, instance names that are also net names.
// False when the user cancelled.
// The tables hold views into the instance lines and the nodes' net names, which stay
// unchanged while the check runs, so that a large cell copies no name.
bool CheckNameClashes(model::CCircuit& cell, int format) {
    KeptTexts kept;
    QString lowered;
    QHash<QStringView, QStringView> netNames;
    if (format == model::NetlistFormat::Verilog)
        for (const auto& entry : cell.m_mapNodes) {
            const QString& net = entry.value.m_strNetName;
            QStringView key = LowerInto(net, lowered);
            key = key == QStringView(net) ? QStringView(net) : kept.Keep(lowered);
            netNames.insert(key, net);
        }

    QSet<QStringView> seen;
    for (const auto& element : cell.m_listElements) {
        if (element->m_nKind != model::EditMode::Icon)
            continue;
        for (int k = 0; k < element->GetNetLineCount(); ++k) {
            const QStringView name = InstanceNameOf(*element, element->GetNetLine(k), format, kept);
            if (name.isEmpty() || name.startsWith(QChar('.')) || name.startsWith(QChar('*')))
                continue;
            if (seen.contains(name)) {
                if (!AskToGoOn(QStringLiteral("素子名が競合しています。:") + name.toString()))
                    return false;
            } else {
                seen.insert(name);
            }
            if (netNames.isEmpty())
                continue;
            const auto net = netNames.constFind(LowerInto(name, lowered));
            if (net != netNames.cend() &&
                !AskToGoOn(QStringLiteral("同一の素子名とノード名が存在します。:") +
                           name.toString() + QChar(':') + net->toString()))
                return false;
        }
    }
    return true;
}

} // namespace

QString InstanceText::InstanceName(const model::CCirvoElement& element, int k, int format) {
    KeptTexts kept;
    return InstanceNameOf(element, element.GetNetLine(k), format, kept).toString();
}

int model::CCircuit::AssignInstanceNames(int nFormat) {
    ForEachLine(*this, ExpandLine);
    {
        // Freed before the clash check builds its own tables, so the two never coexist.
        UsedNames used(*this);
        ForEachLine(*this,
                    [&used](model::CCirvoElement&, QString& line) { NumberLine(line, used); });
    }
    return CheckNameClashes(*this, nFormat) ? 1 : 0;
}
