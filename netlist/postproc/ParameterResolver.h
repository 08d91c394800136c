#pragma once
// The second reading of the parameter stage: built from what the first reading (ParamCollector)
// collected, it solves the global parameters and writes every statement back with its values,
// leaving to the simulator what only it can evaluate. resolveParameters makes both readings.

#include "netlist/postproc/AlgebricExpression.h"
#include "netlist/postproc/GlobalParams.h"
#include "netlist/postproc/LeftToSimulator.h"
#include "netlist/postproc/LineSink.h"
#include "netlist/postproc/LiveDefinitions.h"
#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/ParamCollector.h"
#include "netlist/postproc/ParamEntry.h"
#include "netlist/postproc/SimulatorStatements.h"
#include "netlist/postproc/SubcircuitScopes.h"
#include "netlist/postproc/UnsolvedGlobals.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace netlist {

class ParameterResolver {
public:
    // Solves the global parameters the first reading collected, for the statements resolved
    // next; the errors it finds are added to errors, the statements it leaves to the simulator
    // to left.
    ParameterResolver(CollectedParams collected, QStringList& errors, LeftToSimulator& left);
    ParameterResolver(const ParameterResolver&) = delete;
    ParameterResolver& operator=(const ParameterResolver&) = delete;

    // Passes on the resolved form of one line of the netlist unless it is empty.
    void ResolveLine(const QString& raw, const LineSink& output);
    // Passes on what the resolved lines leave to be written at the end: the definitions of
    // solved global parameters that expressions handed on read, unless a .end came first.
    void FinishResolving(const LineSink& output);

    // Expressions evaluated so far.
    qsizetype GetEvaluationCount() const {
        return m_globals.GetEvaluationCount() + m_evaluator.GetEvaluationCount();
    }

private:
    // namesMayBeResults: names nothing defines here may be results of the simulator's own, as
    // in a measurement; they are then left to it rather than reported.
    QString ResolveStatement(const QString& line, bool namesMayBeResults = false);
    // The entries of a .param statement left unsolved, as a live .param statement; empty when
    // all were solved.
    QString LiveParamStatement(const QString& line);
    // A .param statement inside a subcircuit: kept live, as its names are the subcircuit's.
    // expression: set when an entry's value is an expression rather than a number.
    QString LocalParamStatement(const QString& line, bool& expression);
    // The words of an element written bare, which may be parameter names, are kept live.
    void KeepBareNamesLive(const QString& line);
    static bool JoinsValues(const QString& line);
    // The expressions inside words, as in par('v(b)*k'), kept live.
    void KeepNamesInsideWordsLive(const QString& line);
    // A word with brace expressions inside it, as in 10n,{vv} or ({vcc/3},: each expression
    // that can be evaluated gives its value, the others stay as written, and left is set.
    QString ResolveBracesInsideWord(const QString& word, ValueReader reader, bool& left);
    // Turns the words whose expressions use names of the open subcircuits into words kept for
    // the simulator, and on a .subckt line (header) the defaults whose names have a value
    // outside; true when there was one.
    bool KeepSubcircuitExpressions(std::vector<ParamEntry>& entries, bool header);
    // The defaults of a .subckt line that ngspice reads only in braces or quotes, as written;
    // true when there was one.
    bool KeepDelimitedDefaults(const QString& line, std::vector<ParamEntry>& entries);
    // An instance's values that read a parameter of the called subcircuit or a word of the same
    // line are kept for the simulator, as written; true when there was one.
    bool KeepInstanceExpressions(std::vector<ParamEntry>& entries);
    // Keeps the param= expression of a measurement for the simulator, as written; true when
    // there was one.
    bool KeepMeasurementExpressions(std::vector<ParamEntry>& entries);
    // The statement's words left unsolved that the simulator cannot evaluate either: a name they
    // use is none of its words, a subcircuit's or a global parameter that can be evaluated.
    // anyValue: a value that is no number is one the simulator takes (a model card's, an
    // instance's, which only a use of it fails).
    std::vector<size_t> WordsSimulatorCannotSolve(const std::vector<ParamEntry>& entries,
                                                  size_t wordCount, bool anyValue);
    // A statement whose expressions are the simulator's, handed on as written.
    QString ResolveSimulatorStatement(const QString& line, SimulatorForm form);
    // Sorts the names the expression reads, but for local ones and key words: those nothing
    // defines are added to unknown, those left to the simulator to live (and kept live).
    void CheckNamesRead(QStringView expr, SimulatorForm form, bool laplace,
                        const QSet<QString>& formals, QStringList& unknown, QStringList& live);
    // Whether the simulator defines the name, as a parameter it evaluates or a name of its own.
    bool SimulatorDefines(QStringView name, SimulatorForm form, bool laplace);
    bool UsesLocalName(const QString& expr);
    // Lists the statement's failing words, the unsolved global parameters (copied behind its
    // words from the given indices, in list order) and the rebuilt line in m_lstErrors.
    void ReportUnsolved(const std::vector<ParamEntry>& entries, size_t wordCount,
                        const std::vector<size_t>& failing,
                        const std::vector<size_t>& copiedGlobals, const QString& rebuilt);
    // Turns the unquoted values that are no expression over known parameters into words kept
    // as written; returns how many.
    qsizetype KeepKeyWordsAsWritten(std::vector<ParamEntry>& entries);

    // The global parameters as the first reading collected them, then solved.
    GlobalParams m_globalParams;
    // Keys of the functions the netlist defines.
    QSet<QString> m_userFunctions;
    BareNames m_bareNames;
    SubcircuitScopes m_scopes;
    // Whether the unsolved global parameters have been listed with a failing statement.
    bool m_bGlobalsReported = false;
    // Set while the statements of a .control block are resolved: they are handed on untouched.
    bool m_bInControl = false;
    // Solves the global parameters and keeps the solved values as its variables: statements
    // look them up there instead of solving copies of them, with the same result.
    CAlgebricExpression m_globals;
    UnsolvedGlobals m_unsolved{m_globals, &m_userFunctions};
    CAlgebricExpression m_evaluator;
    // The .param definitions that stay live: where they stand, or written again.
    LiveDefinitions m_live{m_globalParams, m_globals};
    // Evaluates the brace expressions inside words over the solved values.
    CAlgebricExpression m_checker;
    QStringList& m_lstErrors;
    LeftToSimulator& m_left;
};

// Reads a netlist's statements for its parameters as the post-processor does: read(true, take)
// passes on at least the statements the first reading collects, read(false, take) every line;
// each is resolved with the values the first reading found and passed on to output, and what is
// left to be written at the end follows. Returns the number of expressions evaluated.
using StatementReading = std::function<void(bool collecting, const LineSink& take)>;
qsizetype resolveParameters(const StatementReading& read, const LineSink& output,
                            QStringList& errors, LeftToSimulator& left);

} // namespace netlist
