#include "netlist/import/VerilogNetlistReader.h"

#include "netlist/import/VerilogDeclarationText.h"
#include "netlist/import/VerilogEscapedName.h"
#include "netlist/import/VerilogStatementText.h"
#include "platform/core/DeviceBytes.h"
#include "platform/core/Messages.h"

#include <QFile>
#include <QStringDecoder>

namespace netlist {

namespace {

bool IsDeclaration(const QByteArray& word) {
    return word == "input" || word == "output" || word == "inout" || word == "wire" ||
           word == "reg";
}

// The lines of the file, each with its LF (the CR of a CR LF dropped), a byte-order mark kept;
// utf8 tells whether all of them are valid UTF-8, where a sequence that the end of the file cuts
// short is no error.
QByteArrayList LinesWithTheirEnds(QIODevice& file, bool& utf8) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    QByteArrayList lines;
    platform::DeviceLines reader(file, platform::TextLineReader::ByteOrderMark::Keep);
    for (std::string_view text; reader.next(text);) {
        QByteArray line(text.data(), qsizetype(text.size()));
        if (reader.lineEnded())
            line.append('\n');
        // Decoded only for the decoder to meet every byte; the text is not kept.
        const QString decoded = decoder.decode(line);
        lines.append(std::move(line));
    }
    utf8 = !decoder.hasError();
    return lines;
}

void DropByteOrderMark(QByteArrayList& lines) {
    const QByteArrayView mark(platform::Utf8ByteOrderMark);
    if (lines.isEmpty() || !lines.first().startsWith(mark))
        return;
    lines.first().remove(0, mark.size());
    if (lines.first().isEmpty())
        lines.removeFirst();
}

// Cuts text after its last complete UTF-8 sequence within limit bytes.
QByteArray CutUtf8(const QByteArray& text, qsizetype limit) {
    if (text.size() <= limit)
        return text;
    qsizetype cut = limit;
    while (cut > 0 && (uchar(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.left(cut);
}

// "@(*)" and "@ (* )" are event controls, not attributes: "(*" followed by ")" or after "@".
bool IsEventControlStar(const QByteArray& line, qsizetype pos, const QByteArray& statement) {
    qsizetype after = pos + 2;
    while (after < line.size() && (line[after] == ' ' || line[after] == '\t'))
        ++after;
    if (after < line.size() && line[after] == ')')
        return true;
    qsizetype last = statement.size() - 1;
    while (last >= 0 && statement[last] == ' ')
        --last;
    return last >= 0 && statement[last] == '@';
}

// "/*Logic0" and "/*Logic1" open no comment.
bool StartsLogicMark(const QByteArray& line, qsizetype pos) {
    const QByteArrayView rest = QByteArrayView(line).sliced(pos);
    return rest.startsWith("/*Logic0") || rest.startsWith("/*Logic1");
}

// Cell name, instance name (a "#(...)" between them passed over), then the connections: ".pin"
// takes the token after it as its net, or nothing when "()" follows; any other token is a
// positional net. In a positional list a comma with no net before it ("a, , y" or "a, )") leaves
// that pin unconnected, so the nets after it keep their places.
VerilogInstance ReadInstance(const VerilogStatementText& text) {
    VerilogInstance instance;
    qsizetype start = 0;
    qsizetype end = 0;
    auto next = [&] {
        start = end;
        return text.NextToken(start, end);
    };
    instance.SetCellName(VerilogEscapedName::Opened(next()));
    // The cell carries no parameters: an override or a delay is passed over.
    end = text.SkipParameterOverride(end);
    instance.SetInstanceName(VerilogEscapedName::Opened(next()));
    bool named = false;
    bool netPlaced = false; // the connection being read has its net
    bool commaSeen = false;
    auto appendEmptyUnlessPlaced = [&] {
        if (!netPlaced && !named) {
            instance.AppendPin(QByteArray());
            instance.AppendNet(QByteArray());
        }
    };
    for (;;) {
        const qsizetype gap = end;
        const QByteArray token = next();
        for (int commas = text.CountCommas(gap, start); commas > 0; --commas) {
            appendEmptyUnlessPlaced();
            netPlaced = false;
            commaSeen = true;
        }
        if (token.isEmpty())
            break;
        if (token.startsWith('.')) {
            named = true;
            instance.AppendPin(token.mid(1));
            instance.AppendNet(text.IsEmptyGroupAt(end, end) ? QByteArray() : next());
        } else {
            instance.AppendPin(QByteArray());
            instance.AppendNet(token);
        }
        netPlaced = true;
    }
    if (commaSeen)
        appendEmptyUnlessPlaced();
    return instance;
}

// The signals of a declaration statement, each with the declaration's keyword.
void AppendDeclaration(VerilogModule& module, const QByteArray& statement) {
    VerilogDeclarationText declaration;
    declaration.SetText(statement);
    const QByteArray keyword = VerilogStatementText::LeadingWord(declaration.GetText());
    const bool range = declaration.HasRange();
    const int left = range ? declaration.GetLeftBound() : -1;
    const int right = range ? declaration.GetRightBound() : -1;
    for (const QByteArray& name : declaration.GetSignalNames()) {
        module.AppendSignal(VerilogSignal(name, left, right));
        module.AppendDirection(keyword);
    }
}

} // namespace

QString VerilogNetlistReader::Text(const QByteArray& bytes) const {
    return m_bUtf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

void VerilogNetlistReader::ReportError(const QString& message) {
    if (m_nErrors >= kMaxReports)
        return;
    const QString text = QString::fromUtf8(CutUtf8(message.toUtf8(), 1023));
    platform::messageBox(text, text);
    ++m_nErrors;
}

int VerilogNetlistReader::ReadLines(QByteArrayList& lines) {
    QFile file(m_strFileName);
    if (m_strFileName.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        m_bOpenFailed = true;
        ReportError(QStringLiteral("Cannot Open %1\n").arg(m_strFileName));
        return 0;
    }
    // Whether the text is UTF-8 is known only once all of it is read: the lines are cut into
    // pieces after that.
    QByteArrayList whole = LinesWithTheirEnds(file, m_bUtf8);
    // The byte-order mark is passed over only where it marks UTF-8 text.
    if (m_bUtf8)
        DropByteOrderMark(whole);
    // A line no longer than a piece is shared, not copied: mid hands back the whole array.
    for (const QByteArray& line : whole)
        for (qsizetype start = 0; start < line.size(); start += kLinePiece)
            lines.append(line.mid(start, kLinePiece));
    return int(lines.size());
}

bool VerilogNetlistReader::MatchTerminator(const QByteArray& line, qsizetype pos,
                                           qsizetype& end) const {
    if (line[pos] == ';') {
        end = pos + 1;
        return true;
    }
    // A keyword is a whole word: "append" and "endian" end no statement.
    if (pos > 0 && VerilogStatementText::IsIdentifierChar(line[pos - 1]))
        return false;
    for (const QByteArray& keyword : m_aKeywords) {
        const qsizetype after = pos + keyword.size();
        if (QByteArrayView(line).sliced(pos).startsWith(keyword) &&
            (after >= line.size() || !VerilogStatementText::IsIdentifierChar(line[after]))) {
            end = after;
            return true;
        }
    }
    return false;
}

void VerilogNetlistReader::CompleteStatement(QByteArray& statement, int& count) {
    statement.replace('\t', ' ');
    while (statement.contains("  "))
        statement.replace("  ", " ");
    qsizetype lead = 0;
    while (lead < statement.size() && statement[lead] == ' ')
        ++lead;
    m_aStatements.append(statement.mid(lead));
    ++count;
    statement.clear();
}

int VerilogNetlistReader::SplitStatements(const QString& path) {
    m_strFileName = path;
    m_bOpenFailed = false;
    QByteArrayList lines;
    ReadLines(lines);

    QByteArray statement;
    Inside inside = Inside::Text;
    int count = 0;
    for (const QByteArray& line : lines) {
        const qsizetype n = line.size();
        for (qsizetype i = 0; i < n;) {
            const char c = line[i];
            const char next = i + 1 < n ? line[i + 1] : '\0';
            if (inside != Inside::Text) {
                i = ScanInside(line, i, inside, statement);
            } else if (c == '\\') {
                // An escaped identifier holds any character up to its white space: no keyword,
                // terminator or comment is looked for inside it, and a line feed still ends it.
                const qsizetype end = VerilogEscapedName::EndOf(line, i);
                statement += line.mid(i, end - i);
                if (end < n)
                    statement += ' ';
                i = end + 1;
            } else if (c == '"') {
                inside = Inside::String;
                statement += c;
                ++i;
            } else if (c == '/' && next == '/') {
                inside = Inside::LineComment;
                i += 2;
            } else if (c == '/' && next == '*' && !StartsLogicMark(line, i)) {
                // Only the "/" is taken, so that "/*/" closes at once.
                inside = Inside::BlockComment;
                ++i;
            } else if (c == '(' && next == '*' && !IsEventControlStar(line, i, statement)) {
                inside = Inside::Attribute;
                i += 2;
            } else if (c == '`') {
                // A compiler directive is one statement up to the end of its line.
                qsizetype end = line.indexOf('\n', i);
                statement += line.mid(i, (end < 0 ? n : end) - i);
                CompleteStatement(statement, count);
                break;
            } else if (qsizetype end = 0; MatchTerminator(line, i, end)) {
                statement += line.mid(i, end - i);
                CompleteStatement(statement, count);
                i = end;
            } else {
                if (c != '\n')
                    statement += c;
                ++i;
            }
        }
    }
    if (inside == Inside::BlockComment)
        ReportError(QStringLiteral("Block Comment End is not found : \n") + Text(statement));
    if (inside == Inside::Attribute || inside == Inside::AttributeText)
        ReportError(QStringLiteral("Attribute End is not found : \n") + Text(statement));
    return count;
}

qsizetype VerilogNetlistReader::ScanInside(const QByteArray& line, qsizetype i, Inside& inside,
                                           QByteArray& statement) {
    const char c = line[i];
    const char next = i + 1 < line.size() ? line[i + 1] : '\0';
    switch (inside) {
    case Inside::LineComment:
        if (c == '\n')
            inside = Inside::Text;
        return i + 1;
    case Inside::BlockComment:
        if (c == '*' && next == '/') {
            inside = Inside::Text;
            return i + 2;
        }
        return i + 1;
    case Inside::Attribute:
        if (c == '"')
            inside = Inside::AttributeText;
        if (c == '*' && next == ')') {
            // An attribute is dropped whole; the words on either side stay apart.
            inside = Inside::Text;
            statement += ' ';
            return i + 2;
        }
        return i + 1;
    case Inside::AttributeText:
        if (c == '\\')
            return i + 2;
        if (c == '"')
            inside = Inside::Attribute;
        return i + 1;
    case Inside::String:
        // Taken as it stands, up to its closing quote or the end of its line.
        if (c == '\n') {
            inside = Inside::Text;
            return i + 1;
        }
        statement += c;
        if (c == '"')
            inside = Inside::Text;
        if (c == '\\' && next != '\0' && next != '\n') {
            statement += next;
            return i + 2;
        }
        return i + 1;
    case Inside::Text:
        break;
    }
    return i + 1;
}

int VerilogNetlistReader::Parse() {
    if (m_aStatements.isEmpty())
        return 0;
    VerilogModule module;
    bool inModule = false;
    int count = 0;
    for (const QByteArray& statement : m_aStatements) {
        VerilogStatementText text;
        text.SetText(statement);
        const QByteArrayList tokens = text.GetTokens();
        const QByteArray first = tokens.value(0);
        if (!inModule) {
            if (first == "module") {
                module.SetName(VerilogEscapedName::Opened(tokens.value(1)));
                for (const QByteArray& declaration : text.GetAnsiPortDeclarations())
                    AppendDeclaration(module, declaration);
                inModule = true;
            } else {
                ReportError(QStringLiteral("ILLEGAL LINE : %1").arg(Text(statement)));
            }
        } else if (first == "endmodule") {
            ++count;
            module.SetUtf8(m_bUtf8);
            m_aModules.push_back(module);
            module.Clear();
            inModule = false;
        } else if (IsDeclaration(VerilogStatementText::LeadingWord(first))) {
            AppendDeclaration(module, statement);
        } else if (text.IsInstanceStatement()) {
            module.AppendInstance(ReadInstance(text));
        } else {
            ReportError(QStringLiteral("ILLEGAL LINE : %1").arg(Text(statement)));
            module.AppendSkipped(statement);
        }
    }
    return count;
}

QString VerilogNetlistReader::GetModuleName(int i) const {
    if (i < 0 || i >= GetModuleCount())
        return QString();
    return m_aModules[size_t(i)].Text(m_aModules[size_t(i)].GetName());
}

void VerilogNetlistReader::ClearModules() {
    for (VerilogModule& m : m_aModules)
        m.Clear();
}

} // namespace netlist
