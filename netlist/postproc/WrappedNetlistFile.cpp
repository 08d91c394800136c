#include "netlist/postproc/WrappedNetlistFile.h"

#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/SimulatorStatements.h"
#include "platform/core/CheckedFile.h"

#include <algorithm>

namespace netlist {

namespace {

// Large netlists and long lines are written in pieces to keep the buffer small.
constexpr qsizetype kFlushSize = qsizetype(1) << 20;

// Follows the quotes and braces of a statement, word by word: a blank inside them cuts nothing.
class ExpressionState {
public:
    void Take(QStringView word) {
        for (const QChar c : word) {
            if (!m_quote.isNull()) {
                if (c == m_quote)
                    m_quote = QChar();
            } else if (c == u'\'' || c == u'"') {
                m_quote = c;
            } else if (c == u'{') {
                ++m_braces;
            } else if (c == u'}' && m_braces > 0) {
                --m_braces;
            }
        }
    }
    bool Outside() const { return m_quote.isNull() && m_braces == 0; }

private:
    QChar m_quote;
    int m_braces = 0;
};

// The last blank at or before limit where a statement may be cut: between words, outside quotes
// and braces, and before its end-of-line comment, which begins at comment (the text's size when
// there is none); -1 when there is none. The comment is found once per line: looking for it at
// every cut would make folding a long statement quadratic. Only a plain blank is replaced by the
// line break: the tabs a deck lines its values up with stay where they were written.
qsizetype lastCutBlank(QStringView text, qsizetype limit, qsizetype comment) {
    // The blanks before the comment belong to it: a cut there would put the comment's "$" right
    // behind the "+", where it marks no comment.
    const QStringView head = text.first(std::min({limit + 1, comment, text.size()}));
    qsizetype found = -1;
    ExpressionState state;
    // Where the blanks before the next word begin.
    qsizetype blanks = 0;
    const auto takeBlanks = [&](qsizetype end) {
        const qsizetype blank = head.sliced(blanks, end - blanks).lastIndexOf(u' ');
        if (blank >= 0 && state.Outside())
            found = blanks + blank;
    };
    WordReader reader(head);
    for (QStringView word; reader.Next(word);) {
        takeBlanks(word.data() - head.data());
        state.Take(word);
        blanks = reader.Position();
    }
    takeBlanks(head.size());
    return found;
}

} // namespace

WrappedNetlistFile::WrappedNetlistFile(const QString& path, qsizetype width)
    : m_width(width), m_file(std::make_unique<platform::CheckedFile>(path)), m_buffer("* \n") {
    m_ok = m_file->open();
}

WrappedNetlistFile::~WrappedNetlistFile() = default;

bool WrappedNetlistFile::Flush() {
    m_ok = m_ok && m_file->write(m_buffer) == m_buffer.size();
    m_buffer.clear();
    return m_ok;
}

bool WrappedNetlistFile::WritePiece(QStringView prefix, QStringView text) {
    m_buffer += prefix.toUtf8();
    m_buffer += text.toUtf8();
    m_buffer += '\n';
    return m_buffer.size() <= kFlushSize || Flush();
}

void appendCommentBox(QStringList& output, const QString& text, int bannerSwitch, int width) {
    const QString rule(width, u'*');
    output.append(rule);
    if (bannerSwitch == 0)
        output.append(QStringLiteral("* Trazel Netlist Translater  ").leftJustified(width - 1) +
                      u'*');
    QStringView rest = text;
    while (rest.size() > width - 4) {
        output.append(QStringLiteral("* ") + rest.first(width - 4).toString() +
                      QStringLiteral(" *"));
        rest = rest.sliced(width - 4);
    }
    output.append((QStringLiteral("* ") + rest.toString()).leftJustified(width - 1) + u'*');
    output.append(rule);
}

bool WrappedNetlistFile::Write(QStringView line) {
    if (!m_ok)
        return false;
    const StatementKind kind = statementKind(line);
    const bool comment = kind == StatementKind::Comment;
    if (kind == StatementKind::ControlBlock)
        m_control = true;
    if (m_control) {
        // The simulator reads long lines; a "+" line would run a comment's tail as a command.
        if (kind == StatementKind::EndControlBlock)
            m_control = false;
        return WritePiece({}, withoutTrailingSpace(line));
    }
    // A wrapped piece is its continuation mark followed by the rest of the line. The rest
    // stays a view into the line, so a long line is not copied again at every cut.
    const QStringView mark = comment ? QStringView(u"*+") : QStringView(u"+");
    QStringView prefix;
    QStringView rest = withoutTrailingSpace(line);
    // Where the end-of-line comment begins, counted from the end of the line, which stays put
    // while the rest is cut from the front.
    const qsizetype commentStart = comment ? -1 : inlineCommentStart(rest);
    const qsizetype commentFromEnd = commentStart < 0 ? 0 : rest.size() - commentStart;
    while (prefix.size() + rest.size() > m_width) {
        // The mark holds no blank, so the cut lies in the rest (the width exceeds the mark).
        const qsizetype limit = m_width - 1 - prefix.size();
        const qsizetype blank = comment ? rest.lastIndexOf(u' ', limit)
                                        : lastCutBlank(rest, limit, rest.size() - commentFromEnd);
        if (blank < 0 && !comment) {
            // A statement without a blank to cut at is written whole, then an empty line.
            if (!WritePiece(prefix, rest))
                return false;
            prefix = rest = QStringView();
            break;
        }
        const qsizetype cut = blank >= 0 ? blank : m_width - prefix.size();
        if (!WritePiece(prefix, rest.first(cut)))
            return false;
        rest = rest.sliced(blank >= 0 ? cut + 1 : cut);
        prefix = mark;
    }
    return WritePiece(prefix, rest);
}

bool WrappedNetlistFile::Close() {
    Flush();
    return m_ok && m_file->commit();
}

} // namespace netlist
