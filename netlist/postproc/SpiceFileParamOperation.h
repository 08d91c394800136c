#pragma once
// Post-processor of SPICE and CDL netlists: expands .include and .lib sections, evaluates .param
// expressions, optionally replaces MOS model names by their binned models, writes the netlist
// wrapped at a line width and a ".err" report of the run. It runs its stages in turn, each a
// class of its own: NetlistReader, StatementJoiner, ParamCollector and ParameterResolver,
// ModelBinning and NetlistReportWriter.

#include "netlist/postproc/LeftToSimulator.h"
#include "netlist/postproc/LineSink.h"
#include "netlist/postproc/ModelBinning.h"
#include "netlist/postproc/NetlistReader.h"
#include "netlist/postproc/NetlistReportWriter.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace netlist {

class CSpiceFileParamOperation {
public:
    using LineSink = netlist::LineSink;

    static constexpr int kDefaultLineWidth = 80;
    static constexpr qsizetype kDefaultInclusionLineBudget =
        NetlistReader::kDefaultInclusionLineBudget;
    static constexpr int kMaxIncludeDepth = NetlistReader::kMaxIncludeDepth;
    static constexpr qsizetype kMaxLeftListed = LeftToSimulator::kMaxListed;

    CSpiceFileParamOperation() = default;
    virtual ~CSpiceFileParamOperation() = default;
    CSpiceFileParamOperation(const CSpiceFileParamOperation&) = delete;
    CSpiceFileParamOperation& operator=(const CSpiceFileParamOperation&) = delete;

    // Process's result when the final netlist could not be written, or the input not put in
    // its place; an earlier netlist then stays as it was.
    static constexpr int kNetlistNotWritten = -1;
    // Process's other results: the netlist was written and no error was collected (an
    // unwritable report, announced, does not change it), or errors were collected and announced.
    static constexpr int kProcessSucceeded = 1;
    static constexpr int kProcessFoundErrors = 0;

    // What a run does. Without expandParam the input is only copied to the output; binning and
    // its two steps on the model cards take effect with it alone.
    struct Options {
        int lineWidth = kDefaultLineWidth;
        // Expand .include and .lib, evaluate .param expressions and fold the lines.
        bool expandParam = false;
        // Replace MOS model names by their binned models.
        bool binning = false;
        bool renumberLevel = false;
        // Remove the length and width range parameters from the binned model cards.
        bool eraseRange = false;
    };

    // Returns kProcessFoundErrors when the report was written and errors were collected,
    // kNetlistNotWritten when the netlist could not be written, else kProcessSucceeded.
    int Process(const QString& inputPath, const QString& outputPath, const QString& reportPath,
                const Options& options);

    void WriteCommentBox(QStringList& output, const QString& text, int bannerSwitch) const;
    int WriteNetlist(const QStringList& lines, const QString& outputPath) const;

    // Reading and statement normalisation.
    int ReadSpiceFile(QStringList& output, const QString& fileName, const QString& section,
                      int depth);
    int ReadSpiceFile(const LineSink& output, const QString& fileName, const QString& section,
                      int depth);
    void NormaliseStatements(const QStringList& input, QStringList& output) const;
    static QString NormaliseStatement(const QString& statement);

    // Parameters: the statements read, collected and resolved as a run does; each line resolved
    // is passed on to output.
    void ResolveParams(const QStringList& statements, const LineSink& output);

    // Model binning.
    int BuildBinningMap(const QStringList& input, QStringList& output, bool renumberLevel,
                        bool eraseRange) {
        return m_binning.BuildBinningMap(input, output, renumberLevel, eraseRange);
    }
    int ReplaceModelNames(const QStringList& input, QStringList& output) {
        return m_binning.ReplaceModelNames(input, output);
    }

    void SetLineWidth(int width);
    int GetLineWidth() const { return m_nLineWidth; }
    void SetInclusionLineBudget(qsizetype lines) { m_reader.SetInclusionLineBudget(lines); }

    // The MOS model cards the binning map has read, in netlist order.
    const std::vector<std::unique_ptr<CBinningParam>>& GetModels() const {
        return m_binning.GetModels();
    }
    const QStringList& GetListing() const { return m_lstListing; }
    const QStringList& GetErrors() const { return m_lstErrors; }
    // Expressions evaluated by the parameter stage so far.
    qsizetype GetEvaluationCount() const { return m_nEvaluations; }

private:
    // Reads the netlist with its inclusions and resolves its parameters, passing each line
    // resolved on to output.
    void ResolveNetlist(const QString& inputPath, const LineSink& output);
    // Reads the netlist with its inclusions and passes on its comment lines and statements;
    // when collecting, statements the parameters' first reading does not read are passed over
    // unbuilt.
    void ReadStatements(const QString& inputPath, bool collecting, const LineSink& output);

    int m_nLineWidth = kDefaultLineWidth;
    QStringList m_lstListing;
    QStringList m_lstErrors;
    QStringList m_lstLinesA;
    QStringList m_lstLinesB;
    LeftToSimulator m_leftToSimulator;
    qsizetype m_nEvaluations = 0;
    ModelBinning m_binning{m_lstListing, m_lstErrors, m_nLineWidth};
    NetlistReader m_reader{m_lstErrors, m_nLineWidth};
    NetlistReportWriter m_report{m_lstErrors, m_leftToSimulator, m_lstListing};
};

} // namespace netlist
