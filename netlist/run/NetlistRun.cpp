#include "netlist/run/NetlistRun.h"

#include "model/AppContext.h"
#include "model/CCircuit.h"
#include "model/CWordList.h"
#include "model/CellReload.h"
#include "model/CellSearch.h"
#include "model/Keywords.h"
#include "netlist/lines/BusNames.h"
#include "netlist/lines/NetlistLineWriter.h"
#include "netlist/naming/NetLabelClashes.h"
#include "netlist/postproc/SpiceFileParamOperation.h"
#include "netlist/run/GlobalNetMerge.h"
#include "netlist/run/HierarchyResolver.h"
#include "netlist/run/NetlistExpander.h"
#include "netlist/run/NetlistHeader.h"
#include "netlist/run/NetlistLog.h"
#include "netlist/run/SubcircuitWriter.h"
#include "netlist/run/TextLines.h"
#include "platform/core/CheckedFile.h"
#include "platform/core/Messages.h"
#include "platform/core/Processes.h"
#include "platform/core/SystemInfo.h"
#include "platform/files/FileReplacement.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <utility>

namespace netlist {

namespace {

const QString kUnableToOutput = QStringLiteral("(Netlister)Unable To Output :");
const QString kNetlisterUnableToRead = QStringLiteral("(Netlister)Unable To Read :");
const QString kNetlisterUnableToWrite = QStringLiteral("(Netlister)Unable To Write :");
const QString kUnableToWrite = QStringLiteral("Unable To Write :");

// Makes folder the process's current folder until the guard ends.
class CurrentFolderGuard {
public:
    CurrentFolderGuard() : m_previous(QDir::currentPath()) {}
    ~CurrentFolderGuard() {
        if (m_entered)
            QDir::setCurrent(m_previous);
    }
    CurrentFolderGuard(const CurrentFolderGuard&) = delete;
    CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

    bool Enter(const QString& folder) {
        m_entered = !folder.isEmpty() && QDir::setCurrent(folder);
        return m_entered;
    }

private:
    QString m_previous;
    bool m_entered = false;
};

QString ClockText(const QDateTime& time) {
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("HH : mm : ss")) : QString();
}

// A time span as hours within the day, minutes and seconds.
QString SpanText(qint64 seconds) {
    seconds = std::max<qint64>(seconds, 0);
    return QString::asprintf("%02d : %02d : %02d", int(seconds / 3600 % 24), int(seconds / 60 % 60),
                             int(seconds % 60));
}

// Directive lines name files that are read after this pass; folding would cut their paths.
bool IsFileDirective(const QString& line) {
    return line.startsWith(QLatin1String(".expand "), Qt::CaseInsensitive) ||
           line.startsWith(QLatin1String(".include"), Qt::CaseInsensitive) ||
           line.startsWith(QLatin1String(".lib"), Qt::CaseInsensitive);
}

bool IsSubcircuitHeaderWord(const QString& word) {
    return word.compare(QLatin1String(".subckt"), Qt::CaseInsensitive) == 0 ||
           word.compare(QLatin1String("*.subckt"), Qt::CaseInsensitive) == 0;
}

// What the system said of an intermediate that could not be made or written, for the box.
QString Reason(const QFile& file) {
    return QChar('\n') + file.errorString();
}

// Closes file; empty when everything was written, else the reason. The system's own text is
// taken from the failed flush: a temporary file's error text says only "Unknown error".
QString CloseChecked(QFile& file) {
    errno = 0;
    const bool flushed = file.flush();
    const int error = errno;
    const QString reason = error != 0 && !flushed
                               ? QChar('\n') + QString::fromLocal8Bit(std::strerror(error))
                               : Reason(file);
    file.close();
    return flushed && file.error() == QFileDevice::NoError ? QString() : reason;
}

} // namespace

// One of the run's intermediate files, made exclusively under a name of its own beside the
// netlist (the netlist's name, the pass's ending and random characters): no file or
// link already there is written or removed. It goes as soon as the next pass has read it, and
// when the run ends, whether it completed or failed: a partial file left by a failure would
// hold its space on a full disk.
class IntermediateFile {
public:
    IntermediateFile(const QDir& folder, const QString& netlistName, const char* suffix)
        : m_folder(folder), m_stem(IntermediateStem(netlistName, suffix)),
          m_file(folder.filePath(m_stem + QStringLiteral(".XXXXXX"))) {}

    // In the private temporary folder when the netlist's folder takes no new file: the
    // netlist itself may still be written there.
    bool Create() {
        // A name too long for its folder leaves an open file without a name; no temporary
        // goes into a folder that would keep it.
        const QString beside = QFileInfo(m_folder.filePath(m_stem)).path();
        if (!platform::keepsEveryEntry(QFile::encodeName(beside).toStdString()) && m_file.open() &&
            !m_file.fileName().isEmpty())
            return true;
        m_file.close();
        m_file.setFileTemplate(
            QDir(QDir::tempPath())
                .filePath(QFileInfo(m_stem).fileName() + QStringLiteral(".XXXXXX")));
        return m_file.open();
    }
    QFile& File() { return m_file; }
    // The name in the simulation folder, as messages show it; a whole path elsewhere.
    QString Name() const {
        const QString name = m_file.fileName();
        if (name.isEmpty())
            return m_stem;
        const QString relative = m_folder.relativeFilePath(name);
        return relative.startsWith(QLatin1String("../")) ? name : relative;
    }
    void Remove() { m_file.remove(); }

private:
    // name + suffix, cut where it must be so that the file can exist: a netlist whose name
    // takes the longest a folder allows still gets its intermediate files.
    static QString IntermediateStem(const QString& name, const char* suffix) {
        const std::size_t length = std::strlen(suffix);
        const std::string cut = platform::pathCutToFit(QFile::encodeName(name).toStdString(),
                                                       length + std::strlen(".XXXXXX"));
        return QFile::decodeName(QByteArray::fromStdString(cut)) +
               QLatin1String(suffix, qsizetype(length));
    }

    QDir m_folder;
    QString m_stem;
    QTemporaryFile m_file;
};

NetlistRun::NetlistRun(model::CCircuit& top, const model::EditorSettings& settings, int format,
                       const QString& netlistName, NetlistLog& log)
    : m_top(top), m_settings(settings), m_nFormat(format), m_strNetlistName(netlistName),
      m_log(log), m_strSchematicDir(top.m_strFolder) {
    m_settings.NetlistType = format;
}

int NetlistRun::Fail(const QString& message) const {
    platform::messageBox(message);
    return 0;
}

int NetlistRun::MakeNetlist() {
    model::CWordList simDir;
    simDir.SetText(m_strSimDir);
    simDir.ReplaceFirst(QStringLiteral("$0"), m_strSchematicDir);
    m_strResolvedSimDir = simDir.GetText();

    CurrentFolderGuard folder;
    if (!folder.Enter(m_strResolvedSimDir)) {
        m_simFolder = QDir();
        return Fail(QStringLiteral("SIM ディレクトリ：") + m_strResolvedSimDir +
                    QStringLiteral(" は無効です。"));
    }
    m_simFolder = QDir(QDir::currentPath());
    const model::CellSearch::ListingScope listings;
    return Run();
}

int NetlistRun::Run() {
    const model::EditorSettings& settings = m_settings;
    m_log.Clear();
    // Each malformed bus range is shown once a run: the resolving meets it first, and the
    // lines that carry it meet it again when the second pass expands them.
    RunWarnings warnings;

    if (!NetlistHeader::MayReplace(NetlistPath(), m_strNetlistName, m_log))
        return 0;
    // The netlist is of the cells as their files are now, whoever saved them last; only a
    // cell with unsaved edits is written as edited.
    model::CellReload::ReadChangedCellsAgain(model::app().cellCache);

    IntermediateFile tmp1(m_simFolder, m_strNetlistName, ".tmp1");
    IntermediateFile tmp2(m_simFolder, m_strNetlistName, ".tmp2");
    IntermediateFile tmp3(m_simFolder, m_strNetlistName, ".tmp3");
    if (!tmp1.Create())
        return Fail(kUnableToOutput + tmp1.Name() + Reason(tmp1.File()));
    QFile& first = tmp1.File();

    const QDateTime start = platform::systemInfo().now();
    m_log.AddLine(QStringLiteral("ネットリスト作成を開始しました。 (") + ClockText(start) +
                  QChar(')'));
    m_log.AddLine(QString());

    if (m_nFormat == model::NetlistFormat::Cdl)
        m_log.AddLine(QStringLiteral("CDL Header を出力"));
    ResolvedHierarchy hierarchy;
    if (!Resolve(settings, hierarchy, warnings)) {
        first.close();
        m_log.AddLine(hierarchy.selfCall.section(QChar('\n'), 0, 0));
        return Fail(hierarchy.selfCall);
    }
    WriteCells(first, settings, hierarchy);
    QString globalText;
    for (const auto& net : hierarchy.globalNets)
        globalText += QChar(' ') + net.key;
    if (const QString failure = CloseChecked(first); !failure.isEmpty())
        return Fail(kUnableToOutput + tmp1.Name() + failure);

    if (!SecondPass(settings, tmp1.Name(), tmp2, globalText, warnings))
        return 0;
    // Each pass's file goes once the next is written: three at once would take three times
    // the netlist's room on the disk.
    tmp1.Remove();

    if (!tmp3.Create())
        return Fail(kNetlisterUnableToWrite + tmp3.Name() + Reason(tmp3.File()));
    QFile& third = tmp3.File();
    NetlistExpander expander(third, tmp3.Name(), m_simFolder, m_log, settings.bNoDotEnd_Spice != 0);
    if (!expander.ExpandFile(tmp2.Name(), 0)) {
        // A netlist cut short at the failing ".expand" must not replace a complete one.
        third.close();
        m_log.AddLine(QStringLiteral(".expand処理に失敗しました。"));
        return 0;
    }
    if (const QString failure = CloseChecked(third); !failure.isEmpty())
        return Fail(kUnableToOutput + tmp3.Name() + failure);
    tmp2.Remove();

    m_log.AddLine(QString());
    m_log.AddLine(QStringLiteral("ファイル： ") + m_strNetlistName);
    m_log.AddLine(QStringLiteral("出力先  ： ") + m_strResolvedSimDir);

    bool reportErrors = false;
    if (!PostProcess(settings, tmp3.Name(), &reportErrors))
        return 0;

    tmp3.Remove();
    const QDateTime end = platform::systemInfo().now();
    m_log.AddLine(QStringLiteral("ネットリスト作成を終了しました。 (") + ClockText(end) +
                  QChar(')'));
    m_log.AddLine(QStringLiteral("要した時間は、") + SpanText(start.secsTo(end)) +
                  QStringLiteral(" でした。"));

    if (reportErrors && !settings.Editor.isEmpty() &&
        !platform::openWithEditor(settings.Editor, ReportPath()))
        platform::messageBox(QStringLiteral("ファイルが作成されていないか、または、"
                                            "テキストエディタの設定ができていません。\n\n"));
    return 1;
}

bool NetlistRun::Resolve(const model::EditorSettings& settings, ResolvedHierarchy& hierarchy,
                         RunWarnings& warnings) {
    const bool resolved =
        HierarchyResolver(settings, m_nFormat, m_log, &warnings).Resolve(m_top, hierarchy);
    for (const QString& line : warnings.labelClashes.LogLines())
        m_log.AddLine(line);
    warnings.labelClashes.ShowBox();
    return resolved;
}

void NetlistRun::WriteCells(QIODevice& file, const model::EditorSettings& settings,
                            ResolvedHierarchy& hierarchy) const {
    SubcircuitWriter writer(file, settings, m_nFormat);
    writer.WriteTopLevelHeader(m_top);
    for (ResolvedCell& cell : hierarchy.cells) {
        writer.WriteCell(cell, &cell == &hierarchy.cells.front());
        // This cell is written: what the run made for it goes.
        cell.instanceLines = TextBlocks();
    }
}

void NetlistRun::WriteSecondPassLine(QIODevice& file, const QString& line,
                                     const model::EditorSettings& settings) {
    if (m_nFormat == model::NetlistFormat::Verilog)
        WriteVerilogLine(file, line, 1);
    else if (IsFileDirective(line))
        WriteNetlistLine(file, line, 1);
    else
        WriteSpiceLine(file, line, 1, settings, m_keptBusRanges);
}

bool NetlistRun::SecondPass(const model::EditorSettings& settings, const QString& tmp1,
                            IntermediateFile& tmp2, const QString& globalNets,
                            RunWarnings& warnings) {
    TextLines::LineFile first;
    if (!first.Open(Path(tmp1)))
        return Fail(kNetlisterUnableToRead + tmp1);
    if (!tmp2.Create())
        return Fail(kNetlisterUnableToWrite + tmp2.Name() + Reason(tmp2.File()));
    QFile& second = tmp2.File();

    const bool merge = (m_nFormat == model::NetlistFormat::Spice && settings.bExpandGlobal == 1) ||
                       (m_nFormat == model::NetlistFormat::Cdl && settings.bExpandGlobalCDL == 1);
    const auto secondPassLine = [&](QByteArrayView bytes) {
        QString line = QString::fromUtf8(bytes);
        if (merge) {
            model::CWordList words;
            words.SetText(line);
            words.SplitWords();
            if (line.startsWith(QChar('x'), Qt::CaseInsensitive))
                line = MergeGlobalNets(globalNets, line, true);
            else if (line.startsWith(QLatin1String("%x"), Qt::CaseInsensitive))
                line.remove(0, 1);
            if (IsSubcircuitHeaderWord(words.GetWord(0)))
                line = MergeGlobalNets(globalNets, line, false);
        }
        WriteSecondPassLine(second, line, settings);
        return true;
    };
    if (!first.ForEachLine(secondPassLine))
        return Fail(kNetlisterUnableToRead + tmp1);

    switch (m_nFormat) {
    case model::NetlistFormat::Spice:
        if (settings.bExpandGlobal == 0 && !globalNets.isEmpty())
            WriteSecondPassLine(second, QStringLiteral(".GLOBAL ") + globalNets, settings);
        if (!settings.bNoDotEnd_Spice)
            WriteSecondPassLine(second, QStringLiteral(".END"), settings);
        break;
    case model::NetlistFormat::Cdl:
        if (settings.bExpandGlobalCDL == 0)
            WriteSecondPassLine(second, QStringLiteral("*.GLOBAL ") + globalNets, settings);
        WriteSecondPassLine(second, QStringLiteral(".END"), settings);
        break;
    case model::NetlistFormat::Verilog:
        WriteSecondPassLine(second, QStringLiteral("//"), settings);
        break;
    default:
        WriteSecondPassLine(second, QStringLiteral(".END"), settings);
        break;
    }
    for (const QString& range : std::exchange(m_keptBusRanges, {}))
        ReportMalformedBus(range, &warnings.busRanges);
    if (const QString failure = CloseChecked(second); !failure.isEmpty())
        return Fail(kUnableToOutput + tmp2.Name() + failure);
    return true;
}

int NetlistRun::PostProcess(const model::EditorSettings& settings, const QString& tmp3,
                            bool* reportErrors) {
    const QString report = m_strNetlistName + QStringLiteral(".err");
    const bool spice = m_nFormat == model::NetlistFormat::Spice;
    if (spice || m_nFormat == model::NetlistFormat::Cdl) {
        if (settings.bExpandParam) {
            m_log.AddLine(QString());
            m_log.AddLine(spice ? QStringLiteral("### BINNING 処理中 ###")
                                : QStringLiteral("### LIB/PARAM 処理中 ###"));
            m_log.AddLine(QString());
            m_log.Refresh();
        }
        // Relative names, as its messages show them: the simulation folder is current.
        CSpiceFileParamOperation operation;
        const int result =
            operation.Process(tmp3, m_strNetlistName, report,
                              {.lineWidth = settings.nNetListLineLength,
                               .expandParam = settings.bExpandParam != 0,
                               .binning = spice && settings.bExpandBinning != 0,
                               .renumberLevel = spice && settings.bReplaceMosLevelNumber != 0,
                               .eraseRange = spice && settings.bEraseLWBinningRange != 0});
        *reportErrors = result == 0;
        // The post-processor has named the file it could not write.
        return result == CSpiceFileParamOperation::kNetlistNotWritten ? 0 : 1;
    }
    // Through the checked writer, as the post-processor's netlists: a plain rename would
    // replace a write-protected netlist, a link, and the owner, mode and links of the old one.
    if (!platform::CheckedFile::writeCopy(Path(tmp3), NetlistPath()))
        return Fail(platform::CheckedFile::withLastFailure(kUnableToWrite + m_strNetlistName));
    return 1;
}

} // namespace netlist
