#include "netlist/import/VerilogStatementText.h"

#include "netlist/import/VerilogEscapedName.h"
#include "netlist/import/VerilogWhiteSpace.h"

#include <algorithm>
#include <cctype>

namespace netlist {

namespace {

// The "}" that closes the "{" at open, inner braces counted ("{{a, b}, c}"); -1 when none does.
qsizetype ClosingBrace(const QByteArray& text, qsizetype open) {
    int depth = 0;
    for (qsizetype p = open; p < text.size(); ++p) {
        if (text[p] == '{')
            ++depth;
        else if (text[p] == '}' && --depth == 0)
            return p;
    }
    return -1;
}

// A brace group or select without its blanks, but for the one that ends an escaped name, so that
// the "," or "}" after the name is not taken into it: "{\x,y , c}" is the two names "\x,y" and
// "c"; and "{\r [0], c}" bit 0 of "\r" and "c", where "\r[0],c" would be one name.
QByteArray WithoutBlanks(const QByteArray& group) {
    QByteArray compact;
    compact.reserve(group.size());
    for (qsizetype p = 0; p < group.size();) {
        if (group[p] != '\\') {
            if (!VerilogWhiteSpace::Is(group[p]))
                compact += group[p];
            ++p;
            continue;
        }
        const qsizetype end = VerilogEscapedName::EndOf(group, p);
        compact += QByteArrayView(group).sliced(p, end - p);
        for (p = end; p < group.size() && VerilogWhiteSpace::Is(group[p]);)
            ++p;
        if (p > end && p < group.size())
            compact += ' ';
    }
    return compact;
}

// True when c stands in text outside its strings, and outside its escaped identifiers unless
// those count; a quote in an escaped identifier opens no string.
bool HoldsOutsideStrings(const QByteArray& text, char c, bool inEscapedNamesToo) {
    for (qsizetype p = 0; p < text.size(); ++p) {
        if (text[p] == c)
            return true;
        if (text[p] == '\\') {
            const qsizetype end = VerilogEscapedName::EndOf(text, p);
            if (inEscapedNamesToo && QByteArrayView(text).sliced(p, end - p).contains(c))
                return true;
            p = end;
        } else if (text[p] == '"') {
            for (++p; p < text.size() && text[p] != '"'; ++p)
                if (text[p] == '\\')
                    ++p;
        }
    }
    return false;
}

} // namespace

bool VerilogStatementText::IsDelimiter(char c) {
    if (VerilogWhiteSpace::Is(c))
        return true;
    switch (c) {
    case '(':
    case ')':
    case ',':
    case ';':
        return true;
    default:
        return false;
    }
}

QByteArray VerilogStatementText::NextToken(qsizetype& start, qsizetype& end) const {
    const qsizetype n = m_strText.size();
    qsizetype p = start;
    while (p < n && IsDelimiter(m_strText[p]))
        ++p;
    start = p;
    // An escaped identifier, also as a named pin ".\d[0] ", runs to its white space.
    const qsizetype escape = p < n && m_strText[p] == '.' ? p + 1 : p;
    if (escape < n && m_strText[escape] == '\\') {
        end = VerilogEscapedName::EndOf(m_strText, escape);
        const QByteArray name = m_strText.mid(escape, end - escape);
        const QByteArray select = TakeBitSelect(end);
        return m_strText.mid(start, escape - start) +
               (select.isEmpty() ? VerilogEscapedName::Closed(name) : name + select);
    }
    bool braced = false;
    while (p < n && !IsDelimiter(m_strText[p])) {
        if (m_strText[p] == '{' || m_strText[p] == '[') {
            // Brackets are not nested: a select ends at the next "]". A select may hold blanks
            // too: "a[W - 1]".
            braced = true;
            const qsizetype close =
                m_strText[p] == '{' ? ClosingBrace(m_strText, p) : m_strText.indexOf(']', p + 1);
            if (close < 0) {
                p = n;
                break;
            }
            p = close;
        }
        ++p;
    }
    end = p;
    QByteArray token = m_strText.mid(start, end - start);
    if (braced)
        token = WithoutBlanks(token);
    // A select may stand apart from its name: "y [0]".
    if (!token.isEmpty())
        token += TakeBitSelect(end);
    return token;
}

QByteArray VerilogStatementText::TakeBitSelect(qsizetype& end) const {
    // An escaped identifier ends at white space, so a select of one of its bits stands after
    // a blank: "\cpu.bus [2]" is bit 2 of "\cpu.bus".
    qsizetype p = SkipBlanks(end);
    if (p == end || p >= m_strText.size() || m_strText[p] != '[')
        return QByteArray();
    const qsizetype close = m_strText.indexOf(']', p);
    if (close < 0)
        return QByteArray();
    end = close + 1;
    return m_strText.mid(p, end - p).replace(" ", "");
}

qsizetype VerilogStatementText::SkipBlanks(qsizetype pos) const {
    while (pos < m_strText.size() && VerilogWhiteSpace::Is(m_strText[pos]))
        ++pos;
    return pos;
}

bool VerilogStatementText::IsEmptyGroupAt(qsizetype pos, qsizetype& end) const {
    qsizetype p = SkipBlanks(pos);
    if (p >= m_strText.size() || m_strText[p] != '(')
        return false;
    p = SkipBlanks(p + 1);
    if (p >= m_strText.size() || m_strText[p] != ')')
        return false;
    end = p + 1;
    return true;
}

int VerilogStatementText::CountCommas(qsizetype from, qsizetype to) const {
    return int(QByteArrayView(m_strText).sliced(from, to - from).count(','));
}

QByteArray VerilogStatementText::GetToken(int i) const {
    qsizetype start = 0;
    qsizetype end = 0;
    QByteArray token;
    for (int k = 0; k <= i; ++k) {
        start = end;
        token = NextToken(start, end);
        if (token.isEmpty())
            return token;
    }
    return token;
}

int VerilogStatementText::GetTokenCount() const {
    return int(GetTokens().size());
}

QByteArrayList VerilogStatementText::GetTokens() const {
    QByteArrayList tokens;
    qsizetype start = 0;
    qsizetype end = 0;
    for (;;) {
        start = end;
        QByteArray token = NextToken(start, end);
        if (token.isEmpty())
            return tokens;
        tokens.append(std::move(token));
    }
}

bool VerilogStatementText::IsInstanceStatement() const {
    // yosys names derived modules "\$paramod\cell\W=2": only the text around names counts.
    const QByteArray outside = TextOutsideEscapedNames();
    return outside.contains('(') && outside.contains(')') && outside.contains(';') &&
           !outside.contains('=');
}

QByteArray VerilogStatementText::TextOutsideEscapedNames() const {
    QByteArray outside;
    outside.reserve(m_strText.size());
    for (qsizetype p = 0; p < m_strText.size();) {
        if (m_strText[p] == '\\') {
            p = VerilogEscapedName::EndOf(m_strText, p);
            outside += ' ';
        } else {
            outside += m_strText[p++];
        }
    }
    return outside;
}

qsizetype VerilogStatementText::ClosingParenthesis(qsizetype open) const {
    int depth = 0;
    for (qsizetype p = open; p < m_strText.size(); ++p) {
        const char c = m_strText[p];
        if (c == '\\') {
            p = VerilogEscapedName::EndOf(m_strText, p);
        } else if (c == '"') {
            // A string may hold parentheses; a "\" in it escapes the next character.
            for (++p; p < m_strText.size() && m_strText[p] != '"'; ++p)
                if (m_strText[p] == '\\')
                    ++p;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return p;
        }
    }
    return m_strText.size();
}

bool VerilogStatementText::HoldsVerticalTab(const QByteArray& text) {
    return HoldsOutsideStrings(text, '\v', true);
}

bool VerilogStatementText::HoldsGraveAccent(const QByteArray& text) {
    return HoldsOutsideStrings(text, '`', false);
}

qsizetype VerilogStatementText::IndexOutsideEscapedNames(const QByteArray& text, char c) {
    for (qsizetype p = 0; p < text.size(); ++p) {
        if (text[p] == '\\')
            p = VerilogEscapedName::EndOf(text, p);
        else if (text[p] == c)
            return p;
    }
    return -1;
}

bool VerilogStatementText::IsIdentifierChar(char c) {
    // Bytes of UTF-8 names count as letters, so a keyword is never found inside one.
    return std::isalnum(uchar(c)) || c == '_' || c == '$' || uchar(c) >= 0x80;
}

QByteArray VerilogStatementText::LeadingWord(const QByteArray& text) {
    qsizetype n = 0;
    while (n < text.size() && IsIdentifierChar(text[n]))
        ++n;
    return text.left(n);
}

QByteArrayList VerilogStatementText::GetHeaderPorts() const {
    qsizetype start = 0;
    qsizetype end = 0;
    NextToken(start, end); // "module"
    start = end;
    NextToken(start, end);
    const qsizetype open = SkipBlanks(SkipParameterOverride(end));
    if (open >= m_strText.size() || m_strText[open] != '(')
        return {};
    return SplitList(open + 1, ClosingParenthesis(open));
}

QByteArrayList VerilogStatementText::GetAnsiPortDeclarations() const {
    QByteArrayList declarations;
    for (const QByteArray& item : GetHeaderPorts()) {
        const QByteArray word = LeadingWord(item);
        if (word == "input" || word == "output" || word == "inout")
            declarations.append(item);
        else if (!declarations.isEmpty())
            declarations.last() += ", " + item; // "input a, b": b is an input too
    }
    // The blank ends an escaped last name.
    for (QByteArray& declaration : declarations)
        declaration += " ;";
    return declarations;
}

QByteArray VerilogStatementText::GetHeaderParameters() const {
    qsizetype start = 0;
    qsizetype end = 0;
    NextToken(start, end); // "module"
    start = end;
    NextToken(start, end);
    const qsizetype hash = SkipBlanks(end);
    if (hash >= m_strText.size() || m_strText[hash] != '#')
        return QByteArray();
    const qsizetype open = SkipBlanks(hash + 1);
    if (open >= m_strText.size() || m_strText[open] != '(')
        return QByteArray();
    return m_strText.mid(open + 1, ClosingParenthesis(open) - open - 1);
}

QByteArrayList VerilogStatementText::SplitList(qsizetype from, qsizetype to) const {
    QByteArrayList items;
    auto appendItem = [&](qsizetype start, qsizetype end) {
        const QByteArray item =
            VerilogWhiteSpace::Trimmed(QByteArrayView(m_strText).sliced(start, end - start));
        if (!item.isEmpty())
            items.append(item);
    };
    to = std::min(to, m_strText.size());
    int depth = 0;
    qsizetype itemStart = from;
    for (qsizetype p = from; p < to; ++p) {
        const char c = m_strText[p];
        if (c == '\\') {
            p = VerilogEscapedName::EndOf(m_strText, p);
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            --depth;
        } else if (c == ',' && depth == 0) {
            appendItem(itemStart, p);
            itemStart = p + 1;
        }
    }
    appendItem(itemStart, to);
    return items;
}

qsizetype VerilogStatementText::SkipParameterOverride(qsizetype pos) const {
    qsizetype p = SkipBlanks(pos);
    if (p >= m_strText.size() || m_strText[p] != '#')
        return pos;
    p = SkipBlanks(p + 1);
    if (p < m_strText.size() && m_strText[p] == '(')
        return std::min(ClosingParenthesis(p) + 1, m_strText.size());
    // A delay given as one number or name: "#5".
    qsizetype start = p;
    qsizetype end = p;
    NextToken(start, end);
    return end;
}

} // namespace netlist
