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
    return token;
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
