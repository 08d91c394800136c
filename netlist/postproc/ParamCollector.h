#pragma once
// The first reading of the parameter stage: what the netlist defines and how its names are read,
// gathered from its statements before any is resolved. Its result is the value the second
// reading, ParameterResolver, is built from.

#include "netlist/postproc/BareNames.h"
#include "netlist/postproc/GlobalParams.h"
#include "netlist/postproc/SimulatorStatements.h"
#include "netlist/postproc/SubcircuitScopes.h"

#include <QSet>
#include <QString>

namespace netlist {

struct CollectedParams {
    // The .param assignments outside subcircuits, in netlist order.
    GlobalParams globals;
    // Keys (nameKey) of the functions the netlist defines with .func.
    QSet<QString> userFunctions;
    // Keys of the global parameters whose values only the simulator knows: those a .param inside
    // a .if block defines, those alterparam in a .control block changes, those a behavioural
    // source reads, those of a .param statement ngspice reads its own way, and vcc, which the
    // simulator's automatic digital bridges read.
    QSet<QString> heldNames;
    // Keys of the names the conditions of .if and .elseif read.
    QSet<QString> conditionNames;
    BareNames bareNames;
    // Which subcircuits place which, and the names each one declares.
    SubcircuitScopes scopes;
};

class ParamCollector {
public:
    // Whether collecting reads statements of the kind; those of the other kinds may be passed
    // over unbuilt.
    static bool IsCollected(StatementKind kind);
    // A statement of the netlist, its continuation lines joined.
    void Take(const QString& statement);
    // What the statements taken define; the collector is left as new.
    CollectedParams Result();

private:
    // What collecting does with a statement of a kind, given the statement normalised; null for
    // the kinds it does not read. The one list of those kinds.
    using Collector = void (ParamCollector::*)(const QString& line);
    static Collector CollectorOf(StatementKind kind);
    void CollectParamWords(const QString& line);
    void OpenScope(const QString& line);
    void CloseScope(const QString& line);
    void CollectFunctionName(const QString& line);
    void OpenIfBlock(const QString& line);
    void CollectConditionNames(const QString& line);
    void CloseIfBlock(const QString& line);
    void HoldDigitalSupply(const QString& line);
    void HoldAlteredName(const QString& line);
    // Holds the global parameters a behavioural source's expressions name.
    void HoldBehaviouralNames(const QString& line);
    void CollectElement(const QString& line);
    void CollectBareNames(const QString& line);
    void PassControlBlock(const QString& line);

    CollectedParams m_collected;
    // The depth of the open .if blocks.
    int m_ifDepth = 0;
    // Set within a .control block: its script's words are no values.
    bool m_inControl = false;
};

} // namespace netlist
