#pragma once
// The statements whose text belongs to the simulator: their expressions are handed on as written,
// for the simulator to evaluate (the definitions of the solved parameters they read are written
// again before the end), rather than normalised word by word and given values.

#include <QSet>
#include <QString>
#include <QStringView>

namespace netlist {

enum class SimulatorForm {
    // An ordinary statement: normalised and resolved word by word.
    None,
    // .meas and the output and initial-condition statements: their v(a,b) and i(vx) must stay as
    // written; names they use may be the simulator's own results.
    Output,
    // .func: its formal arguments are local to its body.
    Function,
    // .if and .elseif: the condition is an expression.
    Condition,
    // A B source, or an E, F, G or H source with VALUE, TABLE, LAPLACE, POLY or FREQ: its
    // expressions are the simulator's.
    ControlledSource,
};

// What a statement is, read once from its first word (and for a source from its key words), so
// that every stage of the post-processor tells statements apart by the same rules. Blanks and
// tabs may stand before it.
enum class StatementKind {
    Empty,
    Comment,
    Param, // .param and .params
    Subckt,
    Ends,
    Func,
    If,
    ElseIf,
    EndIf,
    ControlBlock,    // .control
    EndControlBlock, // .endc
    Include,         // .include and .inc: name a file
    Library,         // .lib: names a file and a section, or heads a section
    EndLibrary,      // .endl
    Measure,         // .meas and .measure
    Output,          // .print, .plot, .save, .probe, .four, .net, .ic and .nodeset
    Model,           // .model
    ControlledSource,
    DigitalInstance,    // an XSPICE "a" instance
    Alterparam,         // a command of a .control block that changes a parameter
    End,                // .end: ngspice reads nothing behind it
    CsParam,            // .csparam: its values are parameters to ngspice, as an instance's are
    Command,            // any other dot statement
    SubcircuitInstance, // an X line
    Transistor,         // an M line
    Other,              // any other element, or a continuation line
};

StatementKind statementKind(QStringView statement);
// Whether statements of the kind begin with a dot; the others are elements, comments and
// commands of a .control block.
bool isDotStatement(StatementKind kind);

// The form of a statement of that kind.
SimulatorForm simulatorForm(StatementKind kind);
// The form of a statement, read from its kind.
SimulatorForm simulatorForm(QStringView statement);

// Names the simulator defines itself for the expressions of netlist statements; in controlled
// sources also its constants and, in a LAPLACE expression, the Laplace variable.
bool isSimulatorName(QStringView name, SimulatorForm form, bool laplace);

// Whether the statement is a B source, whose whole text after the nodes is an expression.
bool isBehaviouralSource(QStringView statement);
// Whether a controlled source's statement holds a LAPLACE expression.
bool hasLaplace(QStringView statement);

// The name and the formal arguments of a .func statement, as written: .func name(a,b) body.
struct FunctionHead {
    QStringView name;
    QSet<QString> formals; // keys (nameKey)
    // Where the body begins; -1 when the statement has no argument list.
    qsizetype bodyBegin = -1;
};
FunctionHead functionHead(QStringView statement);

// A dot statement without the blanks before it; any other line as it stands.
QString withoutIndent(const QString& line);

} // namespace netlist
