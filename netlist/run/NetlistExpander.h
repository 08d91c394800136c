#pragma once

#include <QByteArrayView>
#include <QDir>
#include <QString>

class QIODevice;

namespace netlist {

class NetlistLog;

// Copies a netlist into the open output file with every ".expand name" line replaced by the
// named file, recursively. Relative names are taken from the simulation folder. The expansion
// is bounded: a file may not expand itself or the file being written, nesting stops at 100
// levels below the top file, and all files together may give at most a fixed number of lines,
// so that cycles and files expanded many times cannot grow the netlist without bound.
class NetlistExpander {
public:
    // The deepest file that may still expand another; the top file is level 1.
    static constexpr int kMaxExpandingLevel = 100;
    static constexpr qsizetype kDefaultLineBudget = 2'000'000;

    // outputPath names the file behind output, which is never read as an expansion.
    NetlistExpander(QIODevice& output, const QString& outputPath, const QDir& simFolder,
                    NetlistLog& log, bool dropDotEnd);

    void SetLineBudget(qsizetype lines) { m_nLineBudget = lines; }

    // Nonzero on success. A failure has shown its message and leaves in the output what was
    // written before it. The top file is passed with depth 0.
    int ExpandFile(const QString& path, int depth);

private:
    // Copies one line of path, or expands it; false after a failure's message.
    bool CopyLine(const QString& path, QByteArrayView line, int level);
    bool IsSameFile(const QString& a, const QString& b) const;
    static bool IsDotEnd(QByteArrayView line);

    QIODevice& m_output;
    QString m_strOutputPath;
    QDir m_simFolder;
    NetlistLog& m_log;
    bool m_bDropDotEnd;
    qsizetype m_nLineBudget = kDefaultLineBudget;
    qsizetype m_nLines = 0;
};

} // namespace netlist
