#include "netlist/postproc/StatementJoiner.h"

#include "netlist/postproc/NetlistWords.h"

namespace netlist {

namespace {

bool hasBlankRunOrTab(const QString& text) {
    QChar previous;
    for (const QChar c : text) {
        if ((c != u' ' && isStatementBlank(c)) || (c == u' ' && previous == u' '))
            return true;
        previous = c;
    }
    return false;
}

void reduceBlankRuns(QString& text) {
    if (!hasBlankRunOrTab(text))
        return;
    // In place: the text only shrinks.
    QChar* const begin = text.data();
    const QChar* const end = begin + text.size();
    QChar* out = begin;
    for (const QChar* in = begin; in != end; ++in) {
        if (*in == u' ' && out != begin && out[-1] == u' ')
            continue;
        *out++ = *in;
    }
    text.truncate(out - begin);
}

// Tells, character by character, whether the text read so far stands inside a quoted or a
// braced expression; both are one word, so no blank stays inside them.
class ExpressionDepth {
public:
    void Take(QChar c) {
        if (c == u'\'')
            m_quoted = !m_quoted;
        else if (c == u'{')
            ++m_braces;
        else if (c == u'}' && m_braces > 0)
            --m_braces;
    }
    bool Inside() const { return m_quoted || m_braces > 0; }

private:
    bool m_quoted = false;
    int m_braces = 0;
};

// Whether the statement is already in the form NormaliseStatement gives, so that it can be
// taken as it is: single blanks, no tab or line feed, none next to "=", one after each "(" and
// before each ")", none inside quotes or braces.
bool isNormalStatement(const QString& text) {
    ExpressionDepth depth;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < size ? text[i + 1] : QChar();
        if (c == u' ') {
            if (depth.Inside() || next == u' ' || next == u'=' || (i > 0 && text[i - 1] == u'='))
                return false;
        } else if (c == u'\'' || c == u'{' || c == u'}') {
            depth.Take(c);
        } else if (isStatementBlank(c) || c == u'\n') {
            return false;
        } else if (c == u'(') {
            if (next != u' ')
                return false;
        } else if (c == u')') {
            if (i == 0 || text[i - 1] != u' ')
                return false;
        }
    }
    return true;
}
// The "+" of a continuation line stands for a blank: the rest of the line is appended to the
// statement, behind a blank unless it begins with one.
void appendContinued(QString& statement, QStringView rest) {
    if (rest.isEmpty() || !isStatementBlank(rest[0]))
        statement += u' ';
    statement += rest;
}

} // namespace

void StatementJoiner::Take(const QString& raw) {
    const StatementKind kind = statementKind(raw);
    if (kind == StatementKind::Comment) {
        // No comment line can be a .param statement or bound a subcircuit. An indented one
        // loses its indent, so that every later stage takes it for the comment it is.
        if (m_paramOnly)
            return;
        // A comment behind a statement, such as the box that ends an included file, stays
        // behind it unless a continuation line of the statement follows.
        if (m_open)
            m_commentsBehind.append(raw.sliced(raw.indexOf(u'*')));
        else
            m_output(raw.sliced(raw.indexOf(u'*')));
        return;
    }
    if (kind == StatementKind::ControlBlock) {
        Finish();
        m_control = true;
    }
    if (m_control) {
        TakeControlLine(raw);
        if (kind == StatementKind::EndControlBlock) {
            Finish();
            m_control = false;
        }
        return;
    }
    // The comment goes before the line is joined, or it would swallow the lines after it.
    const qsizetype commentStart = inlineCommentStart(raw);
    const QStringView text =
        commentStart < 0 ? QStringView(raw) : QStringView(raw).first(commentStart);
    // An indented "+" continues the statement as one in the first column does.
    const qsizetype mark = continuationMark(text);
    const bool continuation = mark >= 0;
    if (continuation)
        PassCommentsBehind();
    if (!continuation) {
        if (isBlankText(text))
            return;
        Finish();
        m_wanted = !m_paramOnly || m_paramKinds(kind);
        m_statement.clear();
        m_comments.clear();
    } else if (!m_open) {
        // A continuation without a statement begins one with a blank.
        m_wanted = !m_paramOnly;
    }
    m_open = true;
    if (!m_wanted)
        return;
    if (continuation) {
        m_statement += text.first(mark);
        appendContinued(m_statement, text.sliced(mark + 1));
    } else {
        m_statement += text;
    }
    if (commentStart >= 0 && !m_paramOnly) {
        if (!m_comments.isEmpty())
            m_comments += u' ';
        m_comments += trimmedComment(QStringView(raw).sliced(commentStart));
    }
}

void StatementJoiner::Finish() {
    if (m_open && m_wanted)
        m_output(m_comments.isEmpty() ? m_statement : m_statement + u' ' + m_comments);
    m_open = false;
    PassCommentsBehind();
}

void StatementJoiner::PassCommentsBehind() {
    for (const QString& comment : std::as_const(m_commentsBehind))
        m_output(comment);
    m_commentsBehind.clear();
}

void StatementJoiner::TakeControlLine(const QString& raw) {
    const QStringView text = withoutInlineComment(raw, DollarMark::Variable);
    if (isBlankText(text))
        return;
    const qsizetype mark = continuationMark(text);
    if (mark < 0) {
        Finish();
        m_statement = text.toString();
        m_comments.clear();
    } else {
        PassCommentsBehind();
        appendContinued(m_statement, text.sliced(mark + 1));
    }
    m_open = true;
    // Of the script, only what changes parameters concerns the parameter stage.
    m_wanted = !m_paramOnly || statementKind(m_statement) == StatementKind::Alterparam;
}

void StatementJoiner::NormaliseStatements(const QStringList& input, QStringList& output) {
    bool control = false;
    const LineSink append = [&](const QString& line) {
        const StatementKind kind = statementKind(line);
        control = control || kind == StatementKind::ControlBlock;
        if (kind == StatementKind::Comment || control)
            output.append(line);
        else
            output.append(NormaliseStatement(withoutInlineComment(line).toString()));
        if (kind == StatementKind::EndControlBlock)
            control = false;
    };
    StatementJoiner joiner(append);
    for (const QString& raw : input)
        joiner.Take(raw);
    joiner.Finish();
}

QString StatementJoiner::NormaliseStatement(const QString& statement) {
    // The simulator reads v(a,b) and i(vx) of its own statements only as written.
    const bool spaceParentheses = simulatorForm(statement) == SimulatorForm::None;
    QString text = withStringsAsWords(statement);
    if (spaceParentheses && isNormalStatement(text))
        return text;
    for (QChar& c : text) {
        if (c == u'\n' || isStatementBlank(c))
            c = u' ';
    }
    reduceBlankRuns(text);

    // Written through a pointer into room for the most it can grow to: a blank beside every
    // character.
    QString spaced(text.size() * 2, Qt::Uninitialized);
    QChar* const begin = spaced.data();
    QChar* out = begin;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u' ' &&
            ((i + 1 < text.size() && text[i + 1] == u'=') || (out != begin && out[-1] == u'=')))
            continue;
        if (c == u')' && spaceParentheses)
            *out++ = u' ';
        *out++ = c;
        if (c == u'(' && spaceParentheses)
            *out++ = u' ';
    }
    spaced.truncate(out - begin);
    reduceBlankRuns(spaced);

    // Blanks inside quotes and braces go, in place.
    ExpressionDepth depth;
    QChar* const first = spaced.data();
    const QChar* const end = first + spaced.size();
    out = first;
    for (const QChar* in = first; in != end; ++in) {
        if (*in != u' ')
            depth.Take(*in);
        else if (depth.Inside())
            continue;
        *out++ = *in;
    }
    spaced.truncate(out - first);
    return spaced;
}

} // namespace netlist
