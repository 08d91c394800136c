#include "netlist/postproc/NetlistWords.h"

#include "model/CWordList.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace netlist {

qsizetype firstNonBlank(QStringView text, qsizetype from) {
    while (from < text.size() && isStatementBlank(text[from]))
        ++from;
    return from;
}

QStringView withoutOuterBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isLineBlank(text[begin]))
        ++begin;
    while (end > begin && isLineBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QStringView trimmedComment(QStringView comment) {
    return comment.trimmed();
}

bool isBlankText(QStringView text) {
    return firstNonBlank(text) == text.size();
}

namespace {

qsizetype nextBlank(QStringView text, qsizetype from) {
    while (from < text.size() && !isStatementBlank(text[from]))
        ++from;
    return from;
}

} // namespace

bool WordReader::Next(QStringView& word) {
    if (m_done)
        return false;
    const qsizetype begin = m_cut == Cut::AtBlankRuns ? firstNonBlank(m_text, m_at) : m_at;
    if (begin >= m_text.size() && m_cut == Cut::AtBlankRuns) {
        m_done = true;
        return false;
    }
    m_end = nextBlank(m_text, begin);
    word = m_text.sliced(begin, m_end - begin);
    // The text's end closes the last word; cut at each blank, an empty one behind a last blank.
    m_done = m_end == m_text.size();
    m_at = m_end + 1;
    return true;
}

QList<QStringView> statementWords(QStringView statement) {
    QList<QStringView> words;
    WordReader reader(statement);
    for (QStringView word; reader.Next(word);)
        words.append(word);
    return words;
}

QStringView firstWord(QStringView statement) {
    QStringView word;
    WordReader(statement).Next(word);
    return word;
}

qsizetype endOfWords(QStringView statement, int count) {
    WordReader reader(statement);
    QStringView word;
    for (int i = 0; i < count; ++i) {
        if (!reader.Next(word))
            return statement.size();
    }
    return reader.Position();
}

QStringList splitBraceWords(const QString& text) {
    model::CWordList list;
    list.SetText(text);
    list.SplitWords();
    QStringList words;
    for (int i = 0; i < list.GetCount(); ++i)
        words.append(list.GetWord(i));
    return words;
}

namespace {

// How far the word opens braces: its "{" less its "}".
int braceBalance(QStringView word) {
    return int(word.count(u'{')) - int(word.count(u'}'));
}

} // namespace

QStringList braceWords(QStringView text) {
    QStringList words;
    WordReader reader(text);
    for (QStringView word; reader.Next(word);) {
        if (!word.startsWith(u'{')) {
            words.append(word.toString());
            continue;
        }
        const qsizetype begin = word.data() - text.data();
        int depth = braceBalance(word);
        while (depth > 0 && reader.Next(word))
            depth += braceBalance(word);
        QStringView group = text.sliced(begin + 1, reader.Position() - begin - 1);
        if (depth <= 0 && group.endsWith(u'}'))
            group.chop(1);
        words.append(group.toString());
    }
    return words;
}

QStringList inclusionWords(QStringView line) {
    WordReader reader(line);
    QStringView keyword;
    if (!reader.Next(keyword))
        return {};
    const qsizetype nameBegin = firstNonBlank(line, reader.Position());
    const QChar mark = nameBegin < line.size() ? line[nameBegin] : QChar();
    const qsizetype close = mark == u'"' || mark == u'\'' ? line.indexOf(mark, nameBegin + 1) : -1;
    if (close < 0)
        return braceWords(line);
    QStringList words{keyword.toString(), line.sliced(nameBegin, close + 1 - nameBegin).toString()};
    words += braceWords(line.sliced(close + 1));
    return words;
}

bool isKeyword(QStringView word, QStringView keyword) {
    return word.compare(keyword, Qt::CaseInsensitive) == 0;
}

QString nameKey(QStringView name) {
    return name.toString().toUpper();
}

size_t foldedNameHash(QStringView name) {
    constexpr size_t kBasis = 1469598103934665603ull;
    constexpr size_t kPrime = 1099511628211ull;
    size_t hash = kBasis;
    for (const QChar c : name) {
        char16_t u = c.unicode();
        // Other letters fold as the key folds them, which a copy of the name tells.
        if (u >= 0x80) {
            hash = kBasis;
            for (const QChar k : nameKey(name))
                hash = (hash ^ k.unicode()) * kPrime;
            return hash;
        }
        if (u >= u'a' && u <= u'z')
            u = char16_t(u - (u'a' - u'A'));
        hash = (hash ^ u) * kPrime;
    }
    return hash;
}

QStringList cutAtBlanks(QStringView text) {
    QStringList words;
    WordReader reader(text, WordReader::Cut::AtEachBlank);
    for (QStringView word; reader.Next(word);)
        words.append(word.toString());
    return words;
}

QStringView withoutTrailingSpace(QStringView text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.first(end);
}

QString withoutTrailingSpace(const QString& text) {
    const qsizetype end = withoutTrailingSpace(QStringView(text)).size();
    // Shared, not copied, when there is nothing to remove.
    return end == text.size() ? text : text.first(end);
}

qsizetype assignmentSign(QStringView word) {
    for (qsizetype i = word.indexOf(u'='); i >= 0 && i < word.size(); ++i) {
        if (word[i] != u'=')
            continue;
        // ==, !=, <= and >= compare.
        if (i + 1 < word.size() && word[i + 1] == u'=') {
            ++i;
            continue;
        }
        if (i > 0 && (word[i - 1] == u'!' || word[i - 1] == u'<' || word[i - 1] == u'>'))
            continue;
        return i;
    }
    return -1;
}

namespace {

// The depth of parentheses behind the word, given the depth before it; a ")" without its "("
// closes nothing.
int parenthesisDepth(QStringView word, int depth) {
    for (const QChar c : word) {
        if (c == u'(')
            ++depth;
        else if (c == u')' && depth > 0)
            --depth;
    }
    return depth;
}

QList<QStringView> viewsAtEachBlank(QStringView text) {
    QList<QStringView> words;
    WordReader reader(text, WordReader::Cut::AtEachBlank);
    for (QStringView word; reader.Next(word);)
        words.append(word);
    return words;
}

// The words of a statement with parentheses: a value with parentheses stays one word without
// the blanks inside them or before them.
QStringList cutAroundParentheses(QStringView statement) {
    QStringList words;
    QString word;
    int depth = 0;
    bool first = true;
    WordReader reader(statement, WordReader::Cut::AtEachBlank);
    for (QStringView piece; reader.Next(piece);) {
        // Blanks inside parentheses, and before an opening one, were put there by the
        // normaliser; a function call stays one word.
        const bool joined = depth > 0 || (piece.startsWith(u'(') && !word.isEmpty());
        if (!std::exchange(first, false) && !joined) {
            words.append(word);
            word.clear();
        }
        word += piece;
        depth = parenthesisDepth(piece, depth);
    }
    words.append(word);
    return words;
}

// Hands on the words, each value joined with the pieces after it up to the next name=value
// word, as simulators read a .param with blanks in its expression; the pieces are joined without
// their blanks, so that the value stays one word.
bool takeJoinedValues(const QList<QStringView>& words,
                      const std::function<void(QStringView word)>& take) {
    bool anyJoined = false;
    QString joined;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QStringView word = words[i];
        qsizetype next = i + 1;
        if (assignmentSign(word) >= 0) {
            while (next < words.size() && !words[next].isEmpty() && assignmentSign(words[next]) < 0)
                ++next;
        }
        if (next == i + 1) {
            take(word);
            continue;
        }
        joined = word.toString();
        for (; i + 1 < next; ++i)
            joined += words[i + 1];
        take(joined);
        anyJoined = true;
    }
    return anyJoined;
}

} // namespace

bool forEachParamStatementWord(QStringView statement,
                               const std::function<void(QStringView word)>& take) {
    if (!statement.contains(u'('))
        return takeJoinedValues(viewsAtEachBlank(statement), take);
    const QStringList words = cutAroundParentheses(statement);
    QList<QStringView> views;
    views.reserve(words.size());
    for (const QString& word : words)
        views.append(word);
    return takeJoinedValues(views, take);
}

QStringList paramStatementWords(QStringView statement) {
    QStringList words;
    forEachParamStatementWord(statement,
                              [&words](QStringView word) { words.append(word.toString()); });
    return words;
}

// PSpice's digital nodes $D_HI, $D_NC, $G_DPWR and the like are names, not comments.
bool isDigitalGlobal(QStringView word) {
    return word.size() > 2 && word[1].isLetter() && word[1].unicode() < 128 && word[2] == u'_';
}

qsizetype inlineCommentStart(QStringView line, DollarMark dollar) {
    // One pass over the characters: lines are short, and most have no comment.
    qsizetype end = -1;
    const bool dollarComments = dollar == DollarMark::Comment;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t c = line[i].unicode();
        const bool afterBlank = i > 0 && isStatementBlank(line[i - 1]);
        const bool dollarComment =
            c == u'$' && dollarComments && afterBlank && !isDigitalGlobal(line.sliced(i));
        const bool slashComment =
            c == u'/' && dollarComments && afterBlank && i + 1 < line.size() && line[i + 1] == u'/';
        if (c == u';' || dollarComment || slashComment) {
            end = i;
            break;
        }
    }
    if (end < 0)
        return -1;
    // The blanks before the comment go with it.
    while (end > 0 && isStatementBlank(line[end - 1]))
        --end;
    // A line that is a comment alone is left to the simulator, as it always was.
    return end == 0 ? -1 : end;
}

QStringView withoutInlineComment(QStringView line, DollarMark dollar) {
    const qsizetype start = inlineCommentStart(line, dollar);
    return start < 0 ? line : line.first(start);
}

QStringView inlineComment(QStringView line) {
    const qsizetype start = inlineCommentStart(line, DollarMark::Comment);
    return start < 0 ? QStringView() : trimmedComment(line.sliced(start));
}

qsizetype continuationMark(QStringView line) {
    const qsizetype i = firstNonBlank(line);
    return i < line.size() && line[i] == u'+' ? i : -1;
}

bool isBraced(QStringView value) {
    if (!value.startsWith(u'{'))
        return false;
    int depth = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'{') {
            ++depth;
        } else if (value[i] == u'}' && --depth == 0) {
            return i + 1 == value.size();
        }
    }
    // An opening brace never closed takes the rest.
    return true;
}

QStringView expressionBody(QStringView value) {
    if (!isBraced(value))
        return value;
    value = value.sliced(1);
    return value.endsWith(u'}') ? value.chopped(1) : value;
}

QString withBlanksInStrings(QString text) {
    if (text.contains(kBlankInString))
        text.replace(kBlankInString, u' ');
    return text;
}

QString withStringsAsWords(const QString& text) {
    if (!text.contains(u'"'))
        return text;
    QString out = text;
    bool inside = false;
    for (QChar& c : out) {
        if (c == u'"')
            inside = !inside;
        else if (inside && isStatementBlank(c))
            c = kBlankInString;
    }
    return out;
}

QString withOriginalLayout(QStringView original, QStringView normalised, QStringView rebuilt) {
    const QList<QStringView> from = statementWords(normalised);
    const QList<QStringView> to = statementWords(rebuilt);
    if (from.size() != to.size())
        return rebuilt.toString();
    QString out;
    out.reserve(original.size() + 16);
    qsizetype at = 0;
    qsizetype copied = 0;
    std::vector<qsizetype> where;
    for (qsizetype w = 0; w < from.size(); ++w) {
        // Where each character of the word stands in the original.
        const QStringView word = from[w];
        where.clear();
        for (const QChar c : word) {
            while (at < original.size() && isLineBlank(original[at]))
                ++at;
            if (c == kBlankInString) {
                // A blank of a string; the original may have written a tab.
                if (at == 0 || !isLineBlank(original[at - 1]))
                    return rebuilt.toString();
                where.push_back(at - 1);
                continue;
            }
            if (at >= original.size() || original[at] != c)
                return rebuilt.toString();
            where.push_back(at++);
        }
        const QStringView changed = to[w];
        if (word == changed)
            continue;
        // Only the part between what the two words share at their ends changes, so that the
        // blanks the original wrote around an "=" or inside braces stay.
        qsizetype head = 0;
        while (head < word.size() && head < changed.size() && word[head] == changed[head])
            ++head;
        qsizetype tail = 0;
        while (tail < word.size() - head && tail < changed.size() - head &&
               word[word.size() - 1 - tail] == changed[changed.size() - 1 - tail])
            ++tail;
        // The characters replaced, or where the new ones go when none is replaced.
        const qsizetype replaced = word.size() - head - tail;
        const qsizetype begin = replaced > 0 ? where[size_t(head)]
                                : head > 0   ? where[size_t(head - 1)] + 1
                                             : where.front();
        const qsizetype end =
            replaced > 0 ? std::max(begin, where[size_t(head + replaced - 1)] + 1) : begin;
        out += original.sliced(copied, begin - copied);
        out += changed.sliced(head, changed.size() - head - tail);
        copied = end;
    }
    for (qsizetype k = at; k < original.size(); ++k) {
        if (!isLineBlank(original[k]))
            return rebuilt.toString();
    }
    out += original.sliced(copied);
    return out;
}

} // namespace netlist
