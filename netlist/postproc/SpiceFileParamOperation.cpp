#include "netlist/postproc/SpiceFileParamOperation.h"

#include "model/EditorSettings.h"
#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/SimulatorStatements.h"
#include "netlist/postproc/WrappedNetlistFile.h"
#include "platform/core/CheckedFile.h"
#include "platform/core/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace netlist {

namespace {

const QString kUnableToRead = QStringLiteral("Unable To Read :");

// Why an included file was read only in part, for the report; empty when it did not open.
QString ReadFaultReason(platform::ReadFault fault) {
    switch (fault) {
    case platform::ReadFault::NoEnd:
        return QStringLiteral(" (a device or pipe that had not ended after %1 MB)")
            .arg(platform::ChunkedFileSource::streamByteLimit() >> 20);
    case platform::ReadFault::Error:
        return QStringLiteral(" (a read failed)");
    case platform::ReadFault::None:
        break;
    }
    return {};
}
const QString kUnableToWrite = QStringLiteral("Unable To Write :");

// Writes texts as UTF-8 in pieces of a bounded size, so that a long list of texts is never
// held a second time as one text.
class ReportWriter {
public:
    explicit ReportWriter(QIODevice& file) : m_file(file) {}

    void Write(const QString& text) {
        m_buffer += text.toUtf8();
        if (m_buffer.size() >= kPieceBytes)
            Flush();
    }
    void Write(const QStringList& texts) {
        for (const QString& text : texts)
            Write(text);
    }
    // Whether every byte was written.
    bool Flush() {
        m_written = m_written && m_file.write(m_buffer) == m_buffer.size();
        m_buffer.clear();
        return m_written;
    }

private:
    static constexpr qsizetype kPieceBytes = 1 << 16;
    QIODevice& m_file;
    QByteArray m_buffer;
    bool m_written = true;
};

// The first two "'" and the first two '"' of a file name word go, wherever they stand: libraries
// quote their file names either way.
QString withoutFirstTwoQuotes(QString word) {
    for (const QChar mark : {QChar(u'\''), QChar(u'"')}) {
        for (int i = 0; i < 2; ++i) {
            const qsizetype quote = word.indexOf(mark);
            if (quote < 0)
                break;
            word.remove(quote, 1);
        }
    }
    return word;
}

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

// Joins continuation lines to their statements and passes on the comment lines, at once, and
// each statement once the next statement begins or the input ends. A statement is passed on as
// written, its "+" marks made blanks, with the end-of-line comments of its lines gathered
// behind it: they may be words such as $PINS that a netlist reader wants.
class StatementJoiner {
public:
    // Which kinds of statement the reading for parameters builds.
    using KindFilter = bool (*)(StatementKind kind);

    // paramKinds: when set, only the statements of the kinds it accepts are built and passed
    // on, and no comment; the others are passed over unbuilt.
    StatementJoiner(const CSpiceFileParamOperation::LineSink& output,
                    KindFilter paramKinds = nullptr)
        : m_output(output), m_paramKinds(paramKinds), m_paramOnly(paramKinds != nullptr) {}

    void Take(const QString& raw) {
        const StatementKind kind = statementKind(raw);
        if (kind == StatementKind::Comment) {
            // No comment line can be a .param statement or bound a subcircuit. An indented one
            // loses its indent, so that every later stage takes it for the comment it is.
            if (!m_paramOnly)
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
            m_comments += QStringView(raw).sliced(commentStart).trimmed();
        }
    }

    // Passes on the statement being built.
    void Finish() {
        if (m_open && m_wanted)
            m_output(m_comments.isEmpty() ? m_statement : m_statement + u' ' + m_comments);
        m_open = false;
    }

private:
    // A line of a .control block is the simulator's script: its continuation lines are joined
    // as the simulator joins them, and its text is handed on as written.
    void TakeControlLine(const QString& raw) {
        const QStringView text = withoutInlineComment(raw, DollarMark::Variable);
        if (isBlankText(text))
            return;
        const qsizetype mark = continuationMark(text);
        if (mark < 0) {
            Finish();
            m_statement = text.toString();
            m_comments.clear();
        } else {
            appendContinued(m_statement, text.sliced(mark + 1));
        }
        m_open = true;
        // Of the script, only what changes parameters concerns the parameter stage.
        m_wanted = !m_paramOnly || statementKind(m_statement) == StatementKind::Alterparam;
    }

    const CSpiceFileParamOperation::LineSink& m_output;
    const KindFilter m_paramKinds;
    const bool m_paramOnly;
    QString m_statement;
    // The end-of-line comments of the statement's lines, in order.
    QString m_comments;
    bool m_open = false;
    bool m_wanted = true;
    // Inside a .control block.
    bool m_control = false;
};

} // namespace

void CSpiceFileParamOperation::SetLineWidth(int width) {
    // An edited settings file may hold a width the options dialog would refuse; a narrow width
    // could not frame a box or wrap a line.
    m_nLineWidth = width >= model::kMinNetlistLineLength && width <= model::kMaxNetlistLineLength
                       ? width
                       : kDefaultLineWidth;
}

int CSpiceFileParamOperation::Process(const QString& inputPath, const QString& outputPath,
                                      const QString& reportPath, const Options& options) {
    SetLineWidth(options.lineWidth);
    m_lstLinesA.clear();
    m_lstLinesB.clear();

    if (!options.expandParam) {
        // Through the checked writer, as every other netlist: a plain rename would replace a
        // write-protected netlist, a link, and the owner, mode and links of the earlier one.
        if (!platform::CheckedFile::writeCopy(inputPath, outputPath)) {
            platform::messageBox(
                platform::CheckedFile::withLastFailure(kUnableToWrite + outputPath));
            return kNetlistNotWritten;
        }
        QFile::remove(inputPath);
        return 1;
    }

    // The netlist is read twice rather than held: first for its .param statements, then, with
    // their values known, for the statements that are resolved and written out one by one.
    ReadStatements(inputPath, true, [this](const QString& line) { CollectStatement(line); });
    SolveGlobalParams();
    bool netlistWritten = true;
    if (options.binning) {
        // Binning needs every model card before it replaces a model name.
        m_lstLinesA.clear();
        const LineSink append = [this](const QString& line) { m_lstLinesA.append(line); };
        ReadStatements(inputPath, false, [&](const QString& line) { ResolveLine(line, append); });
        FinishResolving(append);
        m_lstLinesB.clear();
        BuildBinningMap(m_lstLinesA, m_lstLinesB, options.renumberLevel, options.eraseRange);
        m_lstLinesA.clear();
        ReplaceModelNames(m_lstLinesB, m_lstLinesA);
        netlistWritten = WriteNetlist(m_lstLinesA, outputPath) != 0;
    } else {
        WrappedNetlistFile netlist(outputPath, m_nLineWidth);
        const LineSink write = [&netlist](const QString& line) { netlist.Write(line); };
        ReadStatements(inputPath, false, [&](const QString& line) { ResolveLine(line, write); });
        FinishResolving(write);
        netlistWritten = netlist.Close();
        if (!netlistWritten)
            platform::messageBox(
                platform::CheckedFile::withLastFailure(kUnableToWrite + outputPath));
    }
    // The report is still written: it may hold what the user needs to see.

    int result = 1;
    switch (WriteReport(reportPath)) {
    case ReportResult::NotCreated:
        platform::messageBox(platform::CheckedFile::withLastFailure(kUnableToWrite + reportPath));
        break;
    case ReportResult::Incomplete:
        // The errors were announced; a partly written report must not hide them.
        platform::messageBox(platform::CheckedFile::withLastFailure(kUnableToWrite + reportPath));
        result = m_lstErrors.isEmpty() ? 1 : 0;
        break;
    case ReportResult::Written:
        result = m_lstErrors.isEmpty() ? 1 : 0;
        break;
    }
    m_lstLinesA.clear();
    m_lstLinesB.clear();
    return netlistWritten ? result : kNetlistNotWritten;
}

CSpiceFileParamOperation::ReportResult
CSpiceFileParamOperation::WriteReport(const QString& reportPath) {
    // Through the checked writer, like any other output: a report that cannot be written
    // whole leaves the earlier one, and a file of its name the user may not write is refused.
    platform::CheckedFile report(reportPath);
    if (!report.open())
        return ReportResult::NotCreated;
    ReportWriter writer(report);
    if (!m_lstErrors.isEmpty()) {
        platform::messageBox(
            QStringLiteral(
                "ビニング処理中にエラーが発生しました。\nエラー情報ファイル：%1を表示します。")
                .arg(reportPath));
        writer.Write(QStringLiteral("********** ERROR Messages **********\n"));
        writer.Write(m_lstErrors);
    }
    if (!m_lstLeftToSimulator.isEmpty()) {
        writer.Write(QStringLiteral("********** Left to the Simulator **********\n"));
        writer.Write(m_lstLeftToSimulator);
        if (m_nLeftUnlisted > 0)
            writer.Write(QStringLiteral("... and %1 more statements left to the simulator\n")
                             .arg(m_nLeftUnlisted));
    }
    writer.Write(QStringLiteral("********** Listing Messages **********\n"));
    writer.Write(m_lstListing);
    const bool written = writer.Flush() && report.commit();
    return written ? ReportResult::Written : ReportResult::Incomplete;
}

void CSpiceFileParamOperation::WriteCommentBox(QStringList& output, const QString& text,
                                               int bannerSwitch) const {
    const int width = m_nLineWidth;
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

int CSpiceFileParamOperation::WriteNetlist(const QStringList& lines,
                                           const QString& outputPath) const {
    WrappedNetlistFile netlist(outputPath, m_nLineWidth);
    for (const QString& line : lines) {
        if (!netlist.Write(line))
            break;
    }
    if (!netlist.Close()) {
        platform::messageBox(platform::CheckedFile::withLastFailure(kUnableToWrite + outputPath));
        return 0;
    }
    return 1;
}

int CSpiceFileParamOperation::ReadSpiceFile(QStringList& output, const QString& fileName,
                                            const QString& section, int depth) {
    m_nLinesEmitted = output.size();
    return ReadSpiceFile([&output](const QString& line) { output.append(line); }, fileName, section,
                         depth);
}

int CSpiceFileParamOperation::ReadSpiceFile(const LineSink& output, const QString& fileName,
                                            const QString& section, int depth) {
    const LineSink* const previous = std::exchange(m_pOutput, &output);
    const int result = ReadFile(fileName, section, depth);
    m_pOutput = previous;
    return result;
}

void CSpiceFileParamOperation::ReadStatements(const QString& inputPath, bool paramOnly,
                                              const LineSink& output) {
    StatementJoiner joiner(output, paramOnly ? &CSpiceFileParamOperation::IsCollected : nullptr);
    m_nIfDepth = 0;
    if (paramOnly)
        m_scopes.Clear();
    else
        m_scopes.Restart();
    // The reading for the .param statements comes first and is recorded; the reading of all
    // statements replays it.
    if (paramOnly)
        m_openOutcomes.clear();
    m_bReplay = !paramOnly;
    m_bCommentsWanted = !paramOnly;
    m_nReplayed = 0;
    m_bBudgetExhausted = false;
    m_nLinesEmitted = 0;
    ReadSpiceFile([&joiner](const QString& line) { joiner.Take(line); }, inputPath, QString(), 0);
    joiner.Finish();
    m_bReplay = false;
    m_bCommentsWanted = true;
}

bool CSpiceFileParamOperation::OpenRecorded(const std::function<bool()>& open) {
    // Outcomes are kept in the order the files are opened: the netlist streams its inclusions
    // while it is still being read, so its own slot is taken before them.
    if (m_bReplay) {
        const size_t slot = m_nReplayed++;
        return slot < m_openOutcomes.size() && m_openOutcomes[slot] && open();
    }
    const size_t slot = m_openOutcomes.size();
    m_openOutcomes.push_back(false);
    const bool opened = open();
    m_openOutcomes[slot] = opened;
    return opened;
}

void CSpiceFileParamOperation::Emit(const QString& line) {
    ++m_nLinesEmitted;
    (*m_pOutput)(line);
}

void CSpiceFileParamOperation::EmitCommentBox(const QString& text, int bannerSwitch) {
    if (!m_bCommentsWanted) {
        // Only counted, so that the inclusion budget runs out where it does when they are read.
        const qsizetype textWidth = m_nLineWidth - 4;
        const qsizetype textLines =
            std::max<qsizetype>(1, (text.size() + textWidth - 1) / textWidth);
        m_nLinesEmitted += 2 + (bannerSwitch == 0 ? 1 : 0) + textLines;
        return;
    }
    QStringList box;
    WriteCommentBox(box, text, bannerSwitch);
    for (const QString& line : std::as_const(box))
        Emit(line);
}

int CSpiceFileParamOperation::ReadFile(const QString& fileName, const QString& section, int depth) {
    ++depth;
    if (depth == 1)
        m_nLinesNotIncluded = m_nLinesEmitted;
    NetlistFileCache::File* file = nullptr;
    bool opened = false;
    if (depth == 1 && section.isEmpty()) {
        // The netlist itself is read as a stream; holding it would only double its memory.
        opened = OpenRecorded([&] {
            return NetlistFileCache::ForEachTextLine(
                fileName, [&](const QString& line) { ReadLine(line, depth, fileName); });
        });
    } else {
        opened = OpenRecorded([&] {
            file = m_files.Load(fileName);
            return file != nullptr;
        });
    }
    if (!opened) {
        // Only the netlist itself has its own box: an included file that cannot be read is
        // listed in the report, which one box announces for the whole run.
        if (!m_bReplay && depth == 1)
            platform::messageBox(kUnableToRead + fileName);
        return 0;
    }
    if (!file)
        return 1;
    if (section.isEmpty()) {
        ReadLines(file->lines, 0, file->lines.size(), depth, nullptr, fileName);
        return 1;
    }
    return ReadSection(*file, fileName, section, depth) ? 1 : 0;
}

bool CSpiceFileParamOperation::ReadSection(NetlistFileCache::File& file, const QString& fileName,
                                           const QString& section, int depth) {
    NetlistFileCache::IndexSections(file);
    const auto found = file.headers.constFind(section.toLower());
    if (found == file.headers.constEnd())
        return false;
    const std::vector<qsizetype>& headers = found.value();
    qsizetype covered = 0;
    for (size_t k = 0; k < headers.size(); ++k) {
        const qsizetype header = headers[k];
        // A header met inside the section is dropped with the section's other lines.
        if (header < covered)
            continue;
        const auto endl = std::upper_bound(file.endLines.begin(), file.endLines.end(), header);
        const qsizetype end = endl == file.endLines.end() ? file.lines.size() : *endl;
        const auto innerEnd =
            std::lower_bound(headers.begin() + qsizetype(k) + 1, headers.end(), end);
        const std::vector<qsizetype> inner(headers.begin() + qsizetype(k) + 1, innerEnd);
        ReadLines(file.lines, header + 1, end, depth, &inner, fileName);
        covered = end + 1;
    }
    return true;
}

bool CSpiceFileParamOperation::TakeLineFromBudget(int depth, const QString& fileName) {
    if (depth < 2)
        return true;
    if (m_bBudgetExhausted)
        return false;
    // The netlist's own lines do not count: a long netlist may still include.
    if (m_nLinesEmitted - m_nLinesNotIncluded < m_nInclusionLineBudget)
        return true;
    m_bBudgetExhausted = true;
    const QString text =
        QStringLiteral("Error: inclusion stopped, included files exceed %1 lines in '%2'")
            .arg(m_nInclusionLineBudget)
            .arg(fileName);
    EmitCommentBox(text, 1);
    if (!m_bReplay)
        m_lstErrors.append(text + u'\n');
    return false;
}

void CSpiceFileParamOperation::ReadLines(const QStringList& lines, qsizetype begin, qsizetype end,
                                         int depth, const std::vector<qsizetype>* skipped,
                                         const QString& fileName) {
    auto skip = skipped ? skipped->begin() : std::vector<qsizetype>::const_iterator();
    for (qsizetype i = begin; i < end; ++i) {
        if (skipped && skip != skipped->end() && *skip == i) {
            ++skip;
            continue;
        }
        if (!ReadLine(lines[i], depth, fileName))
            return;
    }
}

bool CSpiceFileParamOperation::ReadLine(const QString& line, int depth, const QString& fileName) {
    if (!TakeLineFromBudget(depth, fileName))
        return false;
    const StatementKind kind = statementKind(line);
    if (kind == StatementKind::Include) {
        const QStringList words = inclusionWords(withoutInlineComment(line));
        if (words.size() >= 2 && depth < kMaxIncludeDepth)
            IncludeFile(line, IncludedPath(withoutFirstTwoQuotes(words[1]), fileName), QString(),
                        false, depth);
    } else if (kind == StatementKind::Library) {
        const QStringList words = inclusionWords(withoutInlineComment(line));
        if (words.size() >= 3 && depth < kMaxIncludeDepth)
            IncludeFile(line, IncludedPath(withoutFirstTwoQuotes(words[1]), fileName), words[2],
                        true, depth);
    } else {
        Emit(line);
        if (depth < 2)
            ++m_nLinesNotIncluded;
    }
    return true;
}

QString CSpiceFileParamOperation::IncludedPath(const QString& name,
                                               const QString& includingFile) const {
    // The current folder comes first, so that decks written for it read as before; then the
    // including file's folder, as simulators look there. A file read before needs no look.
    if (name.isEmpty() || m_files.Contains(name) || QDir::isAbsolutePath(name) ||
        QFileInfo::exists(name))
        return name;
    const QString folder = QFileInfo(includingFile).path();
    if (folder == u'.')
        return name;
    const QString beside = QDir::cleanPath(folder + u'/' + name);
    return QFileInfo::exists(beside) ? beside : name;
}

void CSpiceFileParamOperation::IncludeFile(const QString& line, const QString& fileName,
                                           const QString& section, bool library, int depth) {
    if (m_bBudgetExhausted)
        return;
    EmitCommentBox(library ? QStringLiteral("HEAD of ") + line
                           : QStringLiteral("HEAD of '") + line + u'\'',
                   0);
    if (ReadFile(fileName, section, depth)) {
        EmitCommentBox(library ? QStringLiteral("END of ") + line
                               : QStringLiteral("END of '") + line + u'\'',
                       1);
        return;
    }
    Emit(line);
    const QString error =
        (library ? QStringLiteral("FAIL to Read ") + fileName
                 : QStringLiteral("Error: FAIL to Read in '") + fileName + u'\'') +
        ReadFaultReason(m_files.Fault(fileName));
    EmitCommentBox(error, 1);
    // An include loop may name the same missing file at every level: it is listed once.
    if (!m_bReplay && !m_unreadableFiles.contains(fileName)) {
        m_unreadableFiles.insert(fileName);
        m_lstErrors.append(error);
    }
}

void CSpiceFileParamOperation::NormaliseStatements(const QStringList& input,
                                                   QStringList& output) const {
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

QString CSpiceFileParamOperation::NormaliseStatement(const QString& statement) {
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
