#include "netlist/import/VerilogNetlistReader.h"

#include "netlist/import/VerilogConditionals.h"
#include "netlist/import/VerilogDeclarationText.h"
#include "netlist/import/VerilogEscapedName.h"
#include "netlist/import/VerilogInstanceStatement.h"
#include "netlist/import/VerilogMacros.h"
#include "netlist/import/VerilogParameters.h"
#include "netlist/import/VerilogStatementText.h"
#include "netlist/import/VerilogWhiteSpace.h"
#include "platform/core/DeviceBytes.h"
#include "platform/core/Messages.h"
#include "platform/core/ReadFaultText.h"

#include <QFile>

#include <algorithm>
#include <climits>

namespace netlist {

namespace {

bool IsDeclaration(const QByteArray& word) {
    return word == "input" || word == "output" || word == "inout" || word == "wire" ||
           word == "reg";
}

// True when text is valid UTF-8 but for a sequence cut short at its end.
bool IsUtf8CutShort(QByteArrayView text) {
    qsizetype lead = text.size();
    while (lead > 0 && text.size() - lead < 3 && (uchar(text[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead == 0)
        return false;
    const uchar first = uchar(text[lead - 1]);
    const qsizetype length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    return length > text.size() - lead + 1 && text.first(lead - 1).isValidUtf8();
}

// The pieces of at most kLinePiece bytes of line, in order.
void AppendPieces(QByteArrayList& pieces, const QByteArray& line) {
    // A line no longer than a piece is shared, not copied: mid hands back the whole array.
    for (qsizetype start = 0; start < line.size(); start += VerilogNetlistReader::kLinePiece)
        pieces.append(line.mid(start, VerilogNetlistReader::kLinePiece));
}

// The lines of the file, each with its LF (the CR of a CR LF dropped), in pieces, but for the
// first line, which is held whole with its byte-order mark: whether the mark is passed over is
// known only once the whole text is read. utf8 tells whether all lines are valid UTF-8, where a
// sequence that the end of the file cuts short is no error; a line feed ends no sequence, so
// each line is checked on its own; fault tells why the reading stopped short, if it did.
QByteArrayList LinesWithTheirEnds(QIODevice& file, bool& utf8, platform::ReadFault& fault) {
    QByteArrayList lines;
    utf8 = true;
    platform::DeviceLines reader(file, platform::TextLineReader::ByteOrderMark::Keep);
    for (std::string_view text; reader.next(text);) {
        const bool ended = reader.lineEnded();
        // Made in its size at once: appending the LF would reallocate every line.
        QByteArray line(qsizetype(text.size()) + (ended ? 1 : 0), Qt::Uninitialized);
        std::copy(text.begin(), text.end(), line.begin());
        if (ended)
            line.back() = '\n';
        utf8 = utf8 && (line.isValidUtf8() || (!ended && IsUtf8CutShort(line)));
        if (lines.isEmpty())
            lines.append(std::move(line));
        else
            AppendPieces(lines, line);
    }
    fault = reader.fault();
    return lines;
}

// Drops the mark from the first line when asked and cuts that line into its pieces.
void SettleFirstLine(QByteArrayList& lines, bool dropMark) {
    if (lines.isEmpty())
        return;
    QByteArray& first = lines.first();
    const QByteArrayView mark(platform::Utf8ByteOrderMark);
    if (dropMark && first.startsWith(mark))
        first.remove(0, mark.size());
    if (first.isEmpty()) {
        lines.removeFirst();
    } else if (first.size() > VerilogNetlistReader::kLinePiece) {
        QByteArrayList pieces;
        AppendPieces(pieces, first);
        lines.replace(0, pieces.first());
        for (qsizetype k = 1; k < pieces.size(); ++k)
            lines.insert(k, pieces[k]);
    }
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
    while (after < line.size() && VerilogWhiteSpace::Is(line[after]))
        ++after;
    if (after < line.size() && line[after] == ')')
        return true;
    qsizetype last = statement.size() - 1;
    while (last >= 0 && statement[last] == ' ')
        --last;
    return last >= 0 && statement[last] == '@';
}

// True when word stands at pos as a whole word.
bool StartsWord(const QByteArray& line, qsizetype pos, QByteArrayView word) {
    const qsizetype after = pos + word.size();
    return (pos == 0 || !VerilogStatementText::IsIdentifierChar(line[pos - 1])) &&
           QByteArrayView(line).sliced(pos).startsWith(word) &&
           (after >= line.size() || !VerilogStatementText::IsIdentifierChar(line[after]));
}

// White space parts words as one blank; none leads a statement or follows another blank, so
// that the lines of comments or directives between two statements leave nothing behind.
void AppendBlank(QByteArray& statement) {
    if (!statement.isEmpty() && statement.back() != ' ')
        statement += ' ';
}

// "/*Logic0" and "/*Logic1" open no comment.
bool StartsLogicMark(const QByteArray& line, qsizetype pos) {
    const QByteArrayView rest = QByteArrayView(line).sliced(pos);
    return rest.startsWith("/*Logic0") || rest.startsWith("/*Logic1");
}

template <size_t N> bool Holds(const QByteArrayView (&sortedWords)[N], QByteArrayView word) {
    return std::binary_search(std::begin(sortedWords), std::end(sortedWords), word);
}

// Words that begin statements of behaviour or declarations the cell cannot carry: such a
// statement is never an instance, whatever parentheses it holds. Kept in order for the search.
const QByteArrayView kStatementKeywords[] = {
    "always",      "assign",       "begin",      "case",     "casex",    "casez",   "deassign",
    "default",     "defparam",     "disable",    "else",     "end",      "endcase", "endfunction",
    "endgenerate", "endprimitive", "endspecify", "endtable", "endtask",  "event",   "for",
    "force",       "forever",      "fork",       "function", "generate", "if",      "initial",
    "integer",     "join",         "primitive",  "real",     "realtime", "release", "repeat",
    "specify",     "specparam",    "supply0",    "supply1",  "table",    "task",    "time",
    "tri",         "tri0",         "tri1",       "triand",   "trior",    "trireg",  "uwire",
    "wait",        "wand",         "while",      "wor"};

// The compiler directives of Verilog that the reader does not follow (those of conditionals and
// macros it does), kept in order for the search: each is a statement of its own up to the end of
// its line, wherever it stands. Any other name after a grave accent is the use of a macro.
// clang-format off
const QByteArrayView kCompilerDirectives[] = {
    "begin_keywords", "celldefine", "default_decay_time", "default_nettype",
    "default_trireg_strength", "delay_mode_distributed", "delay_mode_path", "delay_mode_unit",
    "delay_mode_zero", "end_keywords", "endcelldefine", "include", "line", "nounconnected_drive",
    "pragma", "resetall", "timescale", "unconnected_drive", "undefineall"};
// clang-format on

bool IsCompilerDirective(QByteArrayView name) {
    return Holds(kCompilerDirectives, name);
}

// Blocks whose inside holds no statement of the module (a task's "input x;" is no port) or of
// the file (a primitive's table is no module and never takes the module after it): each is one
// statement up to its closing word.
struct Block {
    QByteArrayView open;
    QByteArrayView close;
};
const Block kBlocks[] = {{"generate", "endgenerate"},
                         {"function", "endfunction"},
                         {"task", "endtask"},
                         {"specify", "endspecify"},
                         {"primitive", "endprimitive"}};

// The closing word of the block that opens at pos; empty when none does.
QByteArrayView BlockOpenedAt(const QByteArray& line, qsizetype pos) {
    for (const Block& block : kBlocks)
        if (StartsWord(line, pos, block.open))
            return block.close;
    return {};
}

// Each "name = value" of a parameter or localparam list, the ANSI header's "#(...)" as well as
// a statement: "parameter integer [3:0] W = 4, H = W / 2;".
void DefineParameters(VerilogParameters& parameters, const QByteArray& list) {
    VerilogStatementText text;
    text.SetText(list);
    for (QByteArray item : text.SplitList(0, list.size())) {
        if (item.endsWith(';'))
            item.chop(1);
        const qsizetype equals = item.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray head = VerilogWhiteSpace::Trimmed(item.left(equals));
        qsizetype name = head.size();
        while (name > 0 && VerilogStatementText::IsIdentifierChar(head[name - 1]))
            --name;
        parameters.Define(head.mid(name), QByteArrayView(item).sliced(equals + 1));
    }
}

// A declaration whose names carry values ("wire n = a[0], m;") as the names alone.
QByteArray WithoutAssignments(const QByteArray& statement) {
    VerilogStatementText text;
    text.SetText(statement);
    QByteArray names;
    for (QByteArray item : text.SplitList(0, statement.size())) {
        const qsizetype equals = VerilogStatementText::IndexOutsideEscapedNames(item, '=');
        if (equals >= 0)
            item.truncate(equals);
        if (item.endsWith(';'))
            item.chop(1);
        names += (names.isEmpty() ? "" : ", ") + VerilogWhiteSpace::Trimmed(item);
    }
    // The blank ends an escaped last name.
    return names + " ;";
}

// The port names of a classic module statement as the declarations spell them.
QByteArrayList PlainPortNames(QByteArrayList items) {
    for (QByteArray& item : items)
        item = VerilogEscapedName::Closed(item);
    return items;
}

QByteArrayList SignalNames(const VerilogModule& module) {
    QByteArrayList names;
    for (const VerilogSignal& signal : module.GetSignals())
        names.append(signal.GetName());
    return names;
}

} // namespace

bool VerilogNetlistReader::AppendDeclaration(VerilogModule& module, const QByteArray& statement,
                                             const VerilogParameters& parameters) {
    // A value given with the name is logic the cell cannot carry: the net is declared and
    // the statement is still left out, as "assign" is.
    const bool assigns = VerilogStatementText::IndexOutsideEscapedNames(statement, '=') >= 0;
    VerilogDeclarationText declaration;
    declaration.SetText(assigns ? WithoutAssignments(statement) : statement);
    const QByteArray keyword = VerilogStatementText::LeadingWord(declaration.GetText());
    std::optional<qint64> left;
    std::optional<qint64> right;
    if (declaration.HasRange()) {
        // A range whose bounds have no value declares nothing: no port drawn too narrow. A bound
        // may be negative: yosys declares [-1:0] for a register of a parameter's zero width.
        left = parameters.Evaluate(declaration.GetLeftBoundText());
        right = parameters.Evaluate(declaration.GetRightBoundText());
        auto fits = [](const std::optional<qint64>& bound) {
            return bound && *bound >= INT_MIN && *bound <= INT_MAX;
        };
        if (!fits(left) || !fits(right))
            return false;
    }
    for (const QByteArray& name : declaration.GetSignalNames()) {
        module.AppendSignal(left ? VerilogSignal(name, int(*left), int(*right))
                                 : VerilogSignal(name));
        module.AppendDirection(keyword);
    }
    return !assigns;
}

int VerilogNetlistReader::PortWidth(const QByteArray& cell, const QByteArray& pin,
                                    int position) const {
    if (VerilogInstanceStatement::IsGatePrimitive(cell))
        return 1;
    // A cell defined earlier in the file tells the widths of its ports, by name or position.
    for (const DefinedPorts& defined : m_definedPorts.value(cell)) {
        const QByteArray port = pin.isEmpty() ? defined.order.value(position) : pin;
        if (const auto width = defined.widths.constFind(port); width != defined.widths.cend())
            return *width;
    }
    return 0;
}

void VerilogNetlistReader::DefinePorts(const VerilogModule& module) {
    DefinedPorts defined;
    defined.order = module.GetPortOrder();
    for (size_t i = 0; i < module.GetSignals().size(); ++i) {
        const VerilogSignal& signal = module.GetSignals()[i];
        const QByteArray& direction = module.GetDirections().value(qsizetype(i));
        if ((direction == "input" || direction == "output" || direction == "inout") &&
            !defined.widths.contains(signal.GetName()))
            defined.widths.insert(signal.GetName(), int(signal.BitCount()));
    }
    m_definedPorts[module.GetName()].push_back(std::move(defined));
}

void VerilogNetlistReader::LeaveOut(VerilogModule& module, const QByteArray& statement) {
    ReportError(QStringLiteral("ILLEGAL LINE : %1").arg(Text(statement)));
    module.AppendSkipped(statement);
}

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
    platform::ReadFault fault = platform::ReadFault::None;
    QByteArrayList read = LinesWithTheirEnds(file, m_bUtf8, fault);
    if (fault != platform::ReadFault::None) {
        m_bOpenFailed = true;
        ReportError(QStringLiteral("Cannot Read %1\n").arg(m_strFileName) +
                    platform::readFaultText(fault));
        return 0;
    }
    // The byte-order mark is passed over only where it marks UTF-8 text.
    SettleFirstLine(read, m_bUtf8);
    const int count = int(read.size());
    if (lines.isEmpty())
        lines = std::move(read);
    else
        lines += read;
    return count;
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
    // White space as blanks, one blank for a run of them, none leading: in one pass, as a string
    // may hold any number of blanks.
    QByteArray completed;
    completed.reserve(statement.size());
    for (const char c : std::as_const(statement)) {
        if (VerilogWhiteSpace::Is(c))
            AppendBlank(completed);
        else
            completed += c;
    }
    m_aStatements.append(completed);
    ++count;
    statement.clear();
}

int VerilogNetlistReader::SplitStatements(const QString& path) {
    m_strFileName = path;
    m_bOpenFailed = false;
    QByteArrayList lines;
    ReadLines(lines);

    Scan scan;
    scan.macroTextLeft = kMacroTextBeyondSize;
    for (const QByteArray& line : std::as_const(lines))
        scan.macroTextLeft += kMacroTextPerByte * line.size();
    bool defineGoesOn = false; // the line continues a `define
    for (const QByteArray& line : std::as_const(lines)) {
        if (defineGoesOn)
            defineGoesOn = scan.conditionals.ContinueDefine(line);
        else
            ScanText(line, scan, defineGoesOn);
    }
    if (scan.inside == Inside::BlockComment)
        ReportError(QStringLiteral("Block Comment End is not found : \n") + Text(scan.statement));
    if (scan.inside == Inside::Attribute || scan.inside == Inside::AttributeText)
        ReportError(QStringLiteral("Attribute End is not found : \n") + Text(scan.statement));
    if (const QByteArray open = scan.conditionals.Unclosed(); !open.isEmpty())
        ReportError(QStringLiteral("Conditional End is not found : \n") + Text(open));
    // A block left open by the end of the file is still left out, and says so.
    if (!scan.blockEnd.isEmpty())
        CompleteStatement(scan.statement, scan.count);
    return scan.count;
}

void VerilogNetlistReader::ScanText(const QByteArray& line, Scan& scan, bool& defineGoesOn) {
    QByteArray& statement = scan.statement;
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n;) {
        const char c = line[i];
        const char next = i + 1 < n ? line[i + 1] : '\0';
        if (scan.inside != Inside::Text) {
            i = ScanInside(line, i, scan.inside, statement);
        } else if (c == '/' && next == '/') {
            scan.inside = Inside::LineComment;
            i += 2;
        } else if (c == '/' && next == '*' && !StartsLogicMark(line, i)) {
            // Only the "/" is taken, so that "/*/" closes at once.
            scan.inside = Inside::BlockComment;
            ++i;
        } else if (c == '`') {
            const qsizetype after = scan.conditionals.Read(line, i, defineGoesOn);
            if (after >= 0) {
                i = after;
                continue;
            }
            qsizetype end = 0;
            const QByteArray name = VerilogMacros::NameAt(line, i + 1, end);
            if (PutMacroInPlace(name, scan)) {
                i = end;
                continue;
            }
            if (statement.isEmpty() || IsCompilerDirective(name)) {
                // Any other compiler directive is one statement up to the end of its line.
                end = line.indexOf('\n', i);
                statement += line.mid(i, (end < 0 ? n : end) - i);
                CompleteStatement(statement, scan.count);
                break;
            }
            // A macro that the file does not define, or that takes arguments, stays in its
            // statement, which is then left out whole rather than read with a net "`N".
            statement += line.mid(i, end - i);
            i = end;
        } else if (!scan.conditionals.Active()) {
            ++i;
        } else if (VerilogWhiteSpace::Is(c)) {
            // White space starts nothing, in a block as outside one.
            AppendBlank(statement);
            ++i;
        } else if (c == '\\') {
            // An escaped identifier holds any character up to its white space: no keyword,
            // terminator or comment is looked for inside it, and a line feed still ends it.
            // One that spells a plain identifier is that identifier from here on.
            const qsizetype end = VerilogEscapedName::EndOf(line, i);
            statement += VerilogEscapedName::Plain(QByteArrayView(line).sliced(i, end - i));
            if (end < n)
                statement += ' ';
            i = end + 1;
        } else if (c == '"') {
            scan.inside = Inside::String;
            statement += c;
            ++i;
        } else if (c == '(' && next == '*' && !IsEventControlStar(line, i, statement)) {
            scan.inside = Inside::Attribute;
            i += 2;
        } else if (!scan.blockEnd.isEmpty()) {
            i = ScanBlock(line, i, scan.blockEnd, statement, scan.count);
        } else if (statement.isEmpty() && !BlockOpenedAt(line, i).isEmpty()) {
            scan.blockEnd = BlockOpenedAt(line, i);
            statement += c;
            ++i;
        } else if (qsizetype end = 0; MatchTerminator(line, i, end)) {
            statement += line.mid(i, end - i);
            CompleteStatement(statement, scan.count);
            i = end;
        } else {
            statement += c;
            ++i;
        }
    }
}

bool VerilogNetlistReader::PutMacroInPlace(const QByteArray& name, Scan& scan) {
    const VerilogMacros::Macro* macro = scan.conditionals.Macros().Find(name);
    // A macro is never put inside its own text, which would never end.
    if (!macro || macro->takesArguments || scan.expanding.contains(name) ||
        scan.expanding.size() >= kMaxMacroDepth || macro->text.size() > scan.macroTextLeft)
        return false;
    scan.macroTextLeft -= macro->text.size();
    scan.expanding.append(name);
    // The text is read as if it stood in the line: a `define in it takes no line after it.
    bool defineGoesOn = false;
    ScanText(macro->text, scan, defineGoesOn);
    scan.expanding.removeLast();
    // A comment in a macro's text ends with it.
    if (scan.inside == Inside::LineComment) {
        scan.inside = Inside::Text;
        AppendBlank(scan.statement);
    }
    return true;
}

qsizetype VerilogNetlistReader::ScanBlock(const QByteArray& line, qsizetype i,
                                          QByteArrayView& blockEnd, QByteArray& statement,
                                          int& count) {
    // The block is one statement up to its closing word; an "endmodule" ends one that is never
    // closed, and stays a statement of its own.
    if (StartsWord(line, i, blockEnd)) {
        statement += blockEnd;
        CompleteStatement(statement, count);
        const qsizetype after = i + blockEnd.size();
        blockEnd = {};
        return after;
    }
    if (StartsWord(line, i, "endmodule")) {
        CompleteStatement(statement, count);
        blockEnd = {};
        return i;
    }
    statement += line[i];
    return i + 1;
}

qsizetype VerilogNetlistReader::ScanInside(const QByteArray& line, qsizetype i, Inside& inside,
                                           QByteArray& statement) {
    const char c = line[i];
    const char next = i + 1 < line.size() ? line[i + 1] : '\0';
    switch (inside) {
    // A comment parts the words on either side of it, as a blank does.
    case Inside::LineComment: {
        const qsizetype end = line.indexOf('\n', i);
        if (end < 0)
            return line.size();
        inside = Inside::Text;
        AppendBlank(statement);
        return end + 1;
    }
    case Inside::BlockComment: {
        const qsizetype end = line.indexOf("*/", i);
        if (end < 0)
            return line.size();
        inside = Inside::Text;
        AppendBlank(statement);
        return end + 2;
    }
    case Inside::Attribute:
        if (c == '"')
            inside = Inside::AttributeText;
        if (c == '*' && next == ')') {
            // An attribute is dropped whole; the words on either side stay apart.
            inside = Inside::Text;
            AppendBlank(statement);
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
    VerilogParameters parameters;
    VerilogInstanceStatement::Tally tally;
    tally.arrayWork = VerilogInstanceStatement::kArrayWorkBeyondSize;
    tally.connectionBits = VerilogInstanceStatement::kConnectionBitsBeyondSize;
    for (const QByteArray& statement : std::as_const(m_aStatements)) {
        tally.arrayWork += statement.size();
        tally.connectionBits += VerilogInstanceStatement::kConnectionBitsPerByte * statement.size();
    }
    bool inModule = false;
    int count = 0;
    const VerilogInstanceStatement::PortWidth portWidth =
        [this](const QByteArray& cell, const QByteArray& pin, int position) {
            return PortWidth(cell, pin, position);
        };
    std::vector<VerilogInstance> instances;
    for (const QByteArray& statement : m_aStatements) {
        VerilogStatementText text;
        text.SetText(statement);
        qsizetype start = 0;
        qsizetype end = 0;
        const QByteArray first = text.NextToken(start, end);
        // Tools refuse a vertical tab; a grave accent left is a directive or a macro not put
        // in place.
        const bool refused = VerilogStatementText::HoldsVerticalTab(statement) ||
                             VerilogStatementText::HoldsGraveAccent(statement);
        if (!inModule) {
            if (first == "module" && !refused) {
                start = end;
                module.SetName(VerilogEscapedName::Opened(text.NextToken(start, end)));
                parameters.Clear();
                tally.unnamed = 0;
                DefineParameters(parameters, text.GetHeaderParameters());
                const QByteArrayList declarations = text.GetAnsiPortDeclarations();
                for (const QByteArray& declaration : declarations)
                    if (!AppendDeclaration(module, declaration, parameters))
                        LeaveOut(module, declaration);
                module.SetPortOrder(declarations.isEmpty() ? PlainPortNames(text.GetHeaderPorts())
                                                           : SignalNames(module));
                inModule = true;
            } else {
                ReportError(QStringLiteral("ILLEGAL LINE : %1").arg(Text(statement)));
            }
            continue;
        }
        const QByteArray word = VerilogStatementText::LeadingWord(first);
        if (refused) {
            LeaveOut(module, statement);
        } else if (first == "endmodule") {
            ++count;
            module.SetUtf8(m_bUtf8);
            m_aModules.push_back(module);
            DefinePorts(module);
            module.Clear();
            inModule = false;
        } else if (IsDeclaration(word)) {
            if (!AppendDeclaration(module, statement, parameters))
                LeaveOut(module, statement);
        } else if (first == "parameter" || first == "localparam") {
            DefineParameters(parameters, statement);
        } else if (first == "genvar") {
            // Its loops are left out with their generate blocks.
        } else if (Holds(kStatementKeywords, word) || !text.IsInstanceStatement()) {
            LeaveOut(module, statement);
        } else {
            instances.clear();
            if (VerilogInstanceStatement(module, parameters, portWidth, tally)
                    .Read(text, instances)) {
                for (VerilogInstance& instance : instances)
                    module.AppendInstance(std::move(instance));
            } else {
                LeaveOut(module, statement);
            }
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
