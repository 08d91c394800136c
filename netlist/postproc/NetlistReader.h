#pragma once
// The reading stage of the post-processor: reads the netlist line by line and expands its
// .include and .lib statements in place, each between comment boxes that say where it begins
// and ends.

#include "netlist/postproc/LineSink.h"
#include "netlist/postproc/NetlistFileCache.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace netlist {

class NetlistReader {
public:
    // Inclusion stops once included files have brought this many lines (their frames included)
    // into the netlist, so that a file that includes itself more than once cannot grow the
    // netlist without bound.
    static constexpr qsizetype kDefaultInclusionLineBudget = 2'000'000;
    static constexpr int kMaxIncludeDepth = 100;

    // The errors it finds are added to the run's; its comment boxes are framed at the run's
    // line width, as it stands when they are written.
    NetlistReader(QStringList& errors, const int& lineWidth)
        : m_lstErrors(errors), m_nLineWidth(lineWidth) {}
    NetlistReader(const NetlistReader&) = delete;
    NetlistReader& operator=(const NetlistReader&) = delete;

    void SetInclusionLineBudget(qsizetype lines) { m_nInclusionLineBudget = lines; }

    // Reads the netlist with its inclusions. The first reading records which files opened and
    // only counts its comment boxes; a replay reads the netlist again, silently, with the
    // files that opened and failed the first time, so that it passes on the same lines.
    void ReadNetlist(const QString& inputPath, bool replay, const LineSink& output);

    int ReadSpiceFile(QStringList& output, const QString& fileName, const QString& section,
                      int depth);
    int ReadSpiceFile(const LineSink& output, const QString& fileName, const QString& section,
                      int depth);

private:
    int ReadFile(const QString& fileName, const QString& section, int depth);
    // Whether the file opened. The first reading records it; a replay takes the recorded
    // outcome without trying again, so that it passes on the same lines.
    bool OpenRecorded(const std::function<bool()>& open);
    void Emit(const QString& line);
    void EmitCommentBox(const QString& text, int bannerSwitch);
    void ReadLines(const QStringList& lines, qsizetype begin, qsizetype end, int depth,
                   const std::vector<qsizetype>* skipped, const QString& fileName);
    // False once the inclusion budget is spent and the file's further lines are not wanted.
    bool ReadLine(const QString& line, int depth, const QString& fileName);
    // False when the file has no such section.
    bool ReadSection(NetlistFileCache::File& file, const QString& fileName, const QString& section,
                     int depth);
    bool TakeLineFromBudget(int depth, const QString& fileName);
    // The file an inclusion names, as read from the current folder or else from the folder of
    // the including file; the name itself when it is found in neither.
    QString IncludedPath(const QString& name, const QString& includingFile) const;
    void IncludeFile(const QString& line, const QString& fileName, const QString& section,
                     bool library, int depth);

    QStringList& m_lstErrors;
    const int& m_nLineWidth;
    NetlistFileCache m_files;
    qsizetype m_nInclusionLineBudget = kDefaultInclusionLineBudget;
    // Where the reader passes its lines, and how many it has passed on.
    const LineSink* m_pOutput = nullptr;
    qsizetype m_nLinesEmitted = 0;
    // Lines of the netlist being read that came from no included file.
    qsizetype m_nLinesNotIncluded = 0;
    bool m_bBudgetExhausted = false;
    // A replay reads the netlist a second time: silently, and with the files that opened and
    // failed the first time.
    bool m_bReplay = false;
    std::vector<bool> m_openOutcomes;
    size_t m_nReplayed = 0;
    // False while the netlist is read for its .param statements alone: comment boxes are then
    // only counted.
    bool m_bCommentsWanted = true;
    // Included files that could not be read, each listed in the report once.
    QSet<QString> m_unreadableFiles;
};

} // namespace netlist
