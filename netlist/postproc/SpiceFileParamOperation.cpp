#include "netlist/postproc/SpiceFileParamOperation.h"

#include "model/EditorSettings.h"
#include "netlist/postproc/NetlistReportWriter.h"
#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/ParamCollector.h"
#include "netlist/postproc/ParameterResolver.h"
#include "netlist/postproc/SimulatorStatements.h"
#include "netlist/postproc/StatementJoiner.h"
#include "netlist/postproc/WrappedNetlistFile.h"
#include "platform/core/CheckedFile.h"

#include <QFile>

namespace netlist {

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
            NetlistReportWriter::AnnounceUnwritten(outputPath);
            return kNetlistNotWritten;
        }
        QFile::remove(inputPath);
        return kProcessSucceeded;
    }

    // Read as ngspice reads with no compatibility mode (ltpsa and the others are not followed:
    // README, "What it does not do"). The netlist is read twice rather than held: first for its
    // .param statements, then, with their values known, for the statements that are resolved and
    // written out one by one.
    bool netlistWritten = true;
    if (options.binning) {
        // Binning needs every model card before it replaces a model name.
        m_lstLinesA.clear();
        const LineSink append = [this](const QString& line) { m_lstLinesA.append(line); };
        ResolveNetlist(inputPath, append);
        m_lstLinesB.clear();
        m_binning.BuildBinningMap(m_lstLinesA, m_lstLinesB, options.renumberLevel,
                                  options.eraseRange);
        m_lstLinesA.clear();
        m_binning.ReplaceModelNames(m_lstLinesB, m_lstLinesA);
        netlistWritten = WriteNetlist(m_lstLinesA, outputPath) != 0;
    } else {
        WrappedNetlistFile netlist(outputPath, m_nLineWidth);
        const LineSink write = [&netlist](const QString& line) { netlist.Write(line); };
        ResolveNetlist(inputPath, write);
        netlistWritten = netlist.Close();
        if (!netlistWritten)
            NetlistReportWriter::AnnounceUnwritten(outputPath);
    }
    // The report is still written: it may hold what the user needs to see.

    int result = kProcessSucceeded;
    switch (m_report.WriteReport(reportPath)) {
    case NetlistReportWriter::ReportResult::NotCreated:
        NetlistReportWriter::AnnounceUnwritten(reportPath);
        break;
    case NetlistReportWriter::ReportResult::Incomplete:
        // The errors were announced; a partly written report must not hide them.
        NetlistReportWriter::AnnounceUnwritten(reportPath);
        result = m_lstErrors.isEmpty() ? kProcessSucceeded : kProcessFoundErrors;
        break;
    case NetlistReportWriter::ReportResult::Written:
        result = m_lstErrors.isEmpty() ? kProcessSucceeded : kProcessFoundErrors;
        break;
    }
    m_lstLinesA.clear();
    m_lstLinesB.clear();
    return netlistWritten ? result : kNetlistNotWritten;
}

void CSpiceFileParamOperation::WriteCommentBox(QStringList& output, const QString& text,
                                               int bannerSwitch) const {
    appendCommentBox(output, text, bannerSwitch, m_nLineWidth);
}

int CSpiceFileParamOperation::WriteNetlist(const QStringList& lines,
                                           const QString& outputPath) const {
    return NetlistReportWriter::WriteNetlist(lines, outputPath, m_nLineWidth);
}

int CSpiceFileParamOperation::ReadSpiceFile(QStringList& output, const QString& fileName,
                                            const QString& section, int depth) {
    return m_reader.ReadSpiceFile(output, fileName, section, depth);
}

int CSpiceFileParamOperation::ReadSpiceFile(const LineSink& output, const QString& fileName,
                                            const QString& section, int depth) {
    return m_reader.ReadSpiceFile(output, fileName, section, depth);
}

void CSpiceFileParamOperation::ResolveNetlist(const QString& inputPath, const LineSink& output) {
    m_nEvaluations += resolveParameters(
        [&](bool collecting, const LineSink& take) { ReadStatements(inputPath, collecting, take); },
        output, m_lstErrors, m_leftToSimulator);
}

void CSpiceFileParamOperation::ResolveParams(const QStringList& statements,
                                             const LineSink& output) {
    m_nEvaluations += resolveParameters(
        [&statements](bool, const LineSink& take) {
            for (const QString& statement : statements)
                take(statement);
        },
        output, m_lstErrors, m_leftToSimulator);
}

void CSpiceFileParamOperation::ReadStatements(const QString& inputPath, bool collecting,
                                              const LineSink& output) {
    StatementJoiner joiner(output, collecting ? &ParamCollector::IsCollected : nullptr);
    // The reading for the first reading comes first and is recorded; the reading of all
    // statements replays it.
    m_reader.ReadNetlist(inputPath, !collecting,
                         [&joiner](const QString& line) { joiner.Take(line); });
    joiner.Finish();
}

void CSpiceFileParamOperation::NormaliseStatements(const QStringList& input,
                                                   QStringList& output) const {
    StatementJoiner::NormaliseStatements(input, output);
}

QString CSpiceFileParamOperation::NormaliseStatement(const QString& statement) {
    return StatementJoiner::NormaliseStatement(statement);
}

} // namespace netlist
