#include "netlist/postproc/SpiceFileParamOperation.h"

#include "netlist/postproc/NetlistWords.h"
#include "platform/CheckedFile.h"
#include "platform/Messages.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <type_traits>

namespace netlist {

namespace {

const QString kUnableToRead = QStringLiteral("Unable To Read :");
const QString kUnableToWrite = QStringLiteral("Unable To Write :");

bool writeUtf8(QFile& file, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size();
}

// The first two "'" of a file name word go, wherever they stand.
QString withoutFirstTwoQuotes(QString word) {
    for (int i = 0; i < 2; ++i) {
        const qsizetype quote = word.indexOf(u'\'');
        if (quote < 0)
            break;
        word.remove(quote, 1);
    }
    return word;
}

bool hasBlankRunOrTab(const QString& text) {
    QChar previous;
    for (const QChar c : text) {
        if (c == u'\t' || (c == u' ' && previous == u' '))
            return true;
        previous = c;
    }
    return false;
}

void reduceBlankRuns(QString& text) {
    if (!hasBlankRunOrTab(text))
        return;
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == u' ' && result.endsWith(u' '))
            continue;
        result.append(c);
    }
    text = result;
}

// Whether the statement is already in the form NormaliseStatement gives, so that it can be
// taken as it is: single blanks, no tab or line feed, none next to "=", one after each "(" and
// before each ")", none inside quotes.
bool isNormalStatement(const QString& text) {
    bool quoted = false;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < size ? text[i + 1] : QChar();
        if (c == u'\'') {
            quoted = !quoted;
        } else if (c == u' ') {
            if (quoted || next == u' ' || next == u'=' || (i > 0 && text[i - 1] == u'='))
                return false;
        } else if (c == u'\t' || c == u'\n') {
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
// Appends the comment lines and normalised statements of the input. A list that may be
// consumed has each line released once it is taken up, so that the lines are not held twice.
template <class Input> void appendStatements(Input& input, QStringList& output) {
    QString statement;
    bool open = false;
    for (auto& raw : input) {
        QString line = raw;
        if constexpr (!std::is_const_v<Input>)
            raw = QString();
        if (line.startsWith(u'*')) {
            output.append(line);
            continue;
        }
        if (line.contains(u'\t'))
            line.replace(u'\t', u' ');
        reduceBlankRuns(line);
        if (line.isEmpty() || line == QStringLiteral(" "))
            continue;
        if (line.startsWith(u'+')) {
            line[0] = u' ';
            statement += line;
            open = true;
            continue;
        }
        if (open)
            output.append(CSpiceFileParamOperation::NormaliseStatement(statement));
        statement = line;
        open = true;
    }
    if (open)
        output.append(CSpiceFileParamOperation::NormaliseStatement(statement));
}

} // namespace

void CSpiceFileParamOperation::SetLineWidth(int width) {
    // An edited settings file may hold a width the options dialog would refuse; a narrow width
    // could not frame a box or wrap a line.
    m_nLineWidth = width >= kMinLineWidth && width <= kMaxLineWidth ? width : kDefaultLineWidth;
}

int CSpiceFileParamOperation::Process(const QString& inputPath, const QString& outputPath,
                                      const QString& reportPath, int lineWidth, bool expandParam,
                                      bool binning, bool renumberLevel, bool eraseRange) {
    SetLineWidth(lineWidth);
    m_lstLinesA.clear();
    m_lstLinesB.clear();

    if (!expandParam) {
        // rename() replaces an earlier netlist in one step, so a failure leaves it in place.
        if (std::rename(QFile::encodeName(inputPath).constData(),
                        QFile::encodeName(outputPath).constData()) != 0)
            return kNetlistNotWritten;
        return 1;
    }

    ReadSpiceFile(m_lstLinesA, inputPath, QString(), 0);
    m_lstLinesB.clear();
    // Each stage gives at most one line per line it takes, so the lists never need to grow.
    m_lstLinesB.reserve(m_lstLinesA.size());
    NormaliseStatements(std::move(m_lstLinesA), m_lstLinesB);
    CollectParams(m_lstLinesB);
    m_lstLinesA.clear();
    m_lstLinesA.reserve(m_lstLinesB.size());
    ResolveParams(std::move(m_lstLinesB), m_lstLinesA);
    if (binning) {
        m_lstLinesB.clear();
        BuildBinningMap(m_lstLinesA, m_lstLinesB, renumberLevel, eraseRange);
        m_lstLinesA.clear();
        ReplaceModelNames(m_lstLinesB, m_lstLinesA);
    }
    // The report is still written: it may hold what the user needs to see.
    const bool netlistWritten = WriteNetlist(m_lstLinesA, outputPath) != 0;

    int result = 1;
    switch (WriteReport(reportPath)) {
    case ReportResult::NotCreated:
        platform::messageBox(kUnableToWrite + reportPath);
        break;
    case ReportResult::Incomplete:
        // The errors were announced; a partly written report must not hide them.
        platform::messageBox(kUnableToWrite + reportPath);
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
    QFile report(reportPath);
    // Unbuffered, as a buffered short write (a file size limit) is dropped without an error.
    if (!report.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return ReportResult::NotCreated;
    QString text;
    if (!m_lstErrors.isEmpty()) {
        platform::messageBox(
            QStringLiteral(
                "ビニング処理中にエラーが発生しました。\nエラー情報ファイル：%1を表示します。")
                .arg(reportPath));
        text +=
            QStringLiteral("********** ERROR Messages **********\n") + m_lstErrors.join(QString());
    }
    text +=
        QStringLiteral("********** Listing Messages **********\n") + m_lstListing.join(QString());
    bool written = writeUtf8(report, text);
    report.close();
    written = written && report.error() == QFileDevice::NoError;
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

bool CSpiceFileParamOperation::WrapLines(const QStringList& lines, QIODevice& device) const {
    const qsizetype width = m_nLineWidth;
    QByteArray out = "* \n";
    // Large netlists and long lines are written in pieces to keep the buffer small.
    const auto writeLine = [&](QStringView prefix, QStringView text) {
        out += prefix.toUtf8();
        out += text.toUtf8();
        out += '\n';
        if (out.size() <= (1 << 20))
            return true;
        const bool written = device.write(out) == out.size();
        out.clear();
        return written;
    };
    for (const QString& line : lines) {
        const bool comment = line.startsWith(u'*');
        const QString text = withoutTrailingSpace(line);
        // A wrapped piece is its continuation mark followed by the rest of the line. The rest
        // stays a view into the line, so a long line is not copied again at every cut.
        const QStringView mark = comment ? QStringView(u"*+") : QStringView(u"+");
        QStringView prefix;
        QStringView rest = text;
        bool written = true;
        while (written && prefix.size() + rest.size() > width) {
            // The mark holds no blank, so the cut lies in the rest (the width exceeds the mark).
            const qsizetype blank = rest.lastIndexOf(u' ', width - 1 - prefix.size());
            if (blank < 0 && !comment) {
                // A statement without a blank to cut at is written whole, then an empty line.
                written = writeLine(prefix, rest);
                prefix = rest = QStringView();
                break;
            }
            const qsizetype cut = blank >= 0 ? blank : width - prefix.size();
            written = writeLine(prefix, rest.first(cut));
            rest = rest.sliced(blank >= 0 ? cut + 1 : cut);
            prefix = mark;
        }
        if (!written || !writeLine(prefix, rest))
            return false;
    }
    return device.write(out) == out.size();
}

int CSpiceFileParamOperation::WriteNetlist(const QStringList& lines,
                                           const QString& outputPath) const {
    const QFileInfo target(outputPath);
    bool written = false;
    if (target.exists() && !target.isFile() && !target.isDir()) {
        // A device or pipe cannot be replaced, only written to.
        QFile file(outputPath);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
            written = WrapLines(lines, file);
            file.close();
            written = written && file.error() == QFileDevice::NoError;
        }
    } else {
        // A failed write leaves the earlier netlist whole.
        platform::CheckedFile file(outputPath);
        written = file.open() && WrapLines(lines, file) && file.commit();
    }
    if (!written) {
        platform::messageBox(kUnableToWrite + outputPath);
        return 0;
    }
    return 1;
}

int CSpiceFileParamOperation::ReadSpiceFile(QStringList& output, const QString& fileName,
                                            const QString& section, int depth) {
    ++depth;
    if (depth == 1)
        m_nLinesNotIncluded = output.size();
    if (depth == 1 && section.isEmpty()) {
        // The netlist itself is read once; keeping it in the cache would only double its memory.
        QStringList lines;
        if (!NetlistFileCache::ReadTextLines(fileName, lines)) {
            platform::messageBox(kUnableToRead + fileName);
            return 0;
        }
        ReadLines(output, lines, 0, lines.size(), depth, nullptr, fileName);
        return 1;
    }
    NetlistFileCache::File* file = m_files.Load(fileName);
    if (!file) {
        platform::messageBox(kUnableToRead + fileName);
        return 0;
    }
    if (section.isEmpty())
        ReadLines(output, file->lines, 0, file->lines.size(), depth, nullptr, fileName);
    else
        ReadSection(output, *file, fileName, section, depth);
    return 1;
}

void CSpiceFileParamOperation::ReadSection(QStringList& output, NetlistFileCache::File& file,
                                           const QString& fileName, const QString& section,
                                           int depth) {
    NetlistFileCache::IndexSections(file);
    const auto found = file.headers.constFind(section);
    if (found == file.headers.constEnd())
        return;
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
        ReadLines(output, file.lines, header + 1, end, depth, &inner, fileName);
        covered = end + 1;
    }
}

bool CSpiceFileParamOperation::TakeLineFromBudget(QStringList& output, int depth,
                                                  const QString& fileName) {
    if (depth < 2)
        return true;
    if (m_bBudgetExhausted)
        return false;
    // The netlist's own lines do not count: a long netlist may still include.
    if (output.size() - m_nLinesNotIncluded < m_nInclusionLineBudget)
        return true;
    m_bBudgetExhausted = true;
    const QString text =
        QStringLiteral("Error: inclusion stopped, included files exceed %1 lines in '%2'")
            .arg(m_nInclusionLineBudget)
            .arg(fileName);
    WriteCommentBox(output, text, 1);
    m_lstErrors.append(text + u'\n');
    return false;
}

void CSpiceFileParamOperation::ReadLines(QStringList& output, const QStringList& lines,
                                         qsizetype begin, qsizetype end, int depth,
                                         const std::vector<qsizetype>* skipped,
                                         const QString& fileName) {
    auto skip = skipped ? skipped->begin() : std::vector<qsizetype>::const_iterator();
    for (qsizetype i = begin; i < end; ++i) {
        if (skipped && skip != skipped->end() && *skip == i) {
            ++skip;
            continue;
        }
        if (!TakeLineFromBudget(output, depth, fileName))
            return;
        const QString& line = lines[i];
        if (line.startsWith(QStringLiteral(".include"), Qt::CaseInsensitive)) {
            const QStringList words = splitBraceWords(line);
            if (words.size() < 2 || depth >= kMaxIncludeDepth)
                continue;
            IncludeFile(output, line, withoutFirstTwoQuotes(words[1]), QString(), false, depth);
        } else if (line.startsWith(QStringLiteral(".lib"), Qt::CaseInsensitive)) {
            const QStringList words = splitBraceWords(line);
            if (words.size() < 3 || depth >= kMaxIncludeDepth)
                continue;
            IncludeFile(output, line, withoutFirstTwoQuotes(words[1]), words[2], true, depth);
        } else {
            output.append(line);
            if (depth < 2)
                ++m_nLinesNotIncluded;
        }
    }
}

void CSpiceFileParamOperation::IncludeFile(QStringList& output, const QString& line,
                                           const QString& fileName, const QString& section,
                                           bool library, int depth) {
    if (m_bBudgetExhausted)
        return;
    WriteCommentBox(output,
                    library ? QStringLiteral("HEAD of ") + line
                            : QStringLiteral("HEAD of '") + line + u'\'',
                    0);
    if (ReadSpiceFile(output, fileName, section, depth)) {
        WriteCommentBox(output,
                        library ? QStringLiteral("END of ") + line
                                : QStringLiteral("END of '") + line + u'\'',
                        1);
        return;
    }
    output.append(line);
    const QString error = library ? QStringLiteral("FAIL to Read ") + fileName
                                  : QStringLiteral("Error: FAIL to Read in '") + fileName + u'\'';
    WriteCommentBox(output, error, 1);
    m_lstErrors.append(error);
}

void CSpiceFileParamOperation::NormaliseStatements(const QStringList& input,
                                                   QStringList& output) const {
    appendStatements(input, output);
}

void CSpiceFileParamOperation::NormaliseStatements(QStringList&& input, QStringList& output) const {
    appendStatements(input, output);
    input = QStringList(); // clear() would keep the capacity
}

QString CSpiceFileParamOperation::NormaliseStatement(const QString& statement) {
    if (isNormalStatement(statement))
        return statement;
    QString text = statement;
    text.replace(u'\t', u' ').replace(u'\n', u' ');
    reduceBlankRuns(text);

    QString spaced;
    spaced.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u' ' && ((i + 1 < text.size() && text[i + 1] == u'=') || spaced.endsWith(u'=')))
            continue;
        if (c == u')')
            spaced.append(u' ');
        spaced.append(c);
        if (c == u'(')
            spaced.append(u' ');
    }
    reduceBlankRuns(spaced);

    QString result;
    result.reserve(spaced.size());
    bool quoted = false;
    for (const QChar c : std::as_const(spaced)) {
        if (c == u'\'')
            quoted = !quoted;
        else if (quoted && c == u' ')
            continue;
        result.append(c);
    }
    return result;
}

} // namespace netlist
