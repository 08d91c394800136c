#include "netlist/import/VerilogStatementText.h"

namespace netlist {

bool VerilogStatementText::IsDelimiter(char c) {
    switch (c) {
    case '\t':
    case '\n':
    case ' ':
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
    bool braced = false;
    while (p < n && !IsDelimiter(m_strText[p])) {
        if (m_strText[p] == '{') {
            // Braces are not nested: the group ends at the next "}".
            braced = true;
            const qsizetype close = m_strText.indexOf('}', p + 1);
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
        token.replace(" ", "");
    else if (token.startsWith('\\'))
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
    while (pos < m_strText.size() &&
           (m_strText[pos] == ' ' || m_strText[pos] == '\t' || m_strText[pos] == '\n'))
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
    return m_strText.contains('(') && m_strText.contains(')') && m_strText.contains(';') &&
           !m_strText.contains('=');
}

} // namespace netlist
