#include "netlist/postproc/NetlistReader.h"

#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/SimulatorStatements.h"
#include "netlist/postproc/WrappedNetlistFile.h"
#include "platform/core/Messages.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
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

} // namespace

int NetlistReader::ReadSpiceFile(QStringList& output, const QString& fileName,
                                 const QString& section, int depth) {
    m_nLinesEmitted = output.size();
    return ReadSpiceFile([&output](const QString& line) { output.append(line); }, fileName, section,
                         depth);
}

int NetlistReader::ReadSpiceFile(const LineSink& output, const QString& fileName,
                                 const QString& section, int depth) {
    const LineSink* const previous = std::exchange(m_pOutput, &output);
    const int result = ReadFile(fileName, section, depth);
    m_pOutput = previous;
    return result;
}

void NetlistReader::ReadNetlist(const QString& inputPath, bool replay, const LineSink& output) {
    if (!replay)
        m_openOutcomes.clear();
    m_bReplay = replay;
    m_bCommentsWanted = replay;
    m_nReplayed = 0;
    m_bBudgetExhausted = false;
    m_nLinesEmitted = 0;
    ReadSpiceFile(output, inputPath, QString(), 0);
    m_bReplay = false;
    m_bCommentsWanted = true;
}

bool NetlistReader::OpenRecorded(const std::function<bool()>& open) {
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

void NetlistReader::Emit(const QString& line) {
    ++m_nLinesEmitted;
    (*m_pOutput)(line);
}

void NetlistReader::EmitCommentBox(const QString& text, int bannerSwitch) {
    if (!m_bCommentsWanted) {
        // Only counted, so that the inclusion budget runs out where it does when they are read.
        const qsizetype textWidth = m_nLineWidth - 4;
        const qsizetype textLines =
            std::max<qsizetype>(1, (text.size() + textWidth - 1) / textWidth);
        m_nLinesEmitted += 2 + (bannerSwitch == 0 ? 1 : 0) + textLines;
        return;
    }
    QStringList box;
    appendCommentBox(box, text, bannerSwitch, m_nLineWidth);
    for (const QString& line : std::as_const(box))
        Emit(line);
}

int NetlistReader::ReadFile(const QString& fileName, const QString& section, int depth) {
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

bool NetlistReader::ReadSection(NetlistFileCache::File& file, const QString& fileName,
                                const QString& section, int depth) {
    NetlistFileCache::IndexSections(file);
    const auto found = file.headers.constFind(section.toLower());
    if (found == file.headers.constEnd())
        return false;
    // As in ngspice, only the first section of the name is read: a later one of the same name
    // is passed over. A header met inside the section is dropped with the section's other lines.
    const std::vector<qsizetype>& headers = found.value();
    const qsizetype header = headers.front();
    const auto endl = std::upper_bound(file.endLines.begin(), file.endLines.end(), header);
    const qsizetype end = endl == file.endLines.end() ? file.lines.size() : *endl;
    const std::vector<qsizetype> inner(headers.begin() + 1,
                                       std::lower_bound(headers.begin() + 1, headers.end(), end));
    ReadLines(file.lines, header + 1, end, depth, &inner, fileName);
    return true;
}

bool NetlistReader::TakeLineFromBudget(int depth, const QString& fileName) {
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

void NetlistReader::ReadLines(const QStringList& lines, qsizetype begin, qsizetype end, int depth,
                              const std::vector<qsizetype>* skipped, const QString& fileName) {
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

bool NetlistReader::ReadLine(const QString& line, int depth, const QString& fileName) {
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

QString NetlistReader::IncludedPath(const QString& name, const QString& includingFile) const {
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

void NetlistReader::IncludeFile(const QString& line, const QString& fileName,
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

} // namespace netlist
