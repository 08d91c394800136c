#pragma once
// Where ngspice looks up a name read inside a subcircuit: in the subcircuit's own parameters (its
// .subckt line's defaults and its body's .param statements), then in those of the instance that
// placed it, and so on up through the placing instances, and only then among the global
// parameters. An instance's values are read in the scope of the subcircuit it calls. A name
// that some placement may give a value is the simulator's there: only it knows which instance
// placed the cell (a departure the README lists). This class is the one place that rule is kept.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

namespace netlist {

class SubcircuitScopes {
public:
    // Forgets everything, for a first reading of the statements.
    void Clear();
    // Starts another reading from the first statement; what an earlier reading recorded stays,
    // so that a name declared late in a body, or by a subcircuit placed before it is defined,
    // counts from the first line on.
    void Restart();

    // A .subckt statement: its name=value words declare the subcircuit's parameters; a
    // subcircuit defined inside another is read in that one's scope.
    void Open(QStringView statement);
    // An .ends statement.
    void Close();
    // A name that a .param statement inside the open subcircuit defines.
    void Declare(QStringView name);
    // An element statement of the first reading: an instance inside the open subcircuit places
    // the subcircuit it calls there.
    void Place(QStringView statement);

    // Upper-case names of the parameters a .subckt statement declares with name=value words.
    static QSet<QString> HeaderNames(QStringView statement);
    // The subcircuit an instance statement (X...) calls: the last word before its first
    // name=value word; empty for a statement that is no instance.
    static QStringView InstanceCallee(QStringView statement);

    bool Inside() const { return !m_open.empty(); }
    // The upper-case name of the innermost open subcircuit; null outside every subcircuit.
    const QString* Innermost() const { return m_open.empty() ? nullptr : &m_open.back(); }
    // The statement whose names are asked about next; on an instance's line, the names its
    // values read are looked up in the called subcircuit's scope.
    void SetStatement(QStringView statement);
    bool ReadsInstance() const { return !m_callee.isEmpty(); }
    // Whether a placement may give the name read here a value of its own: the open subcircuit,
    // or one of the subcircuits whose instances place it, directly or through others, defines
    // it, or on an instance's line the called subcircuit does. Names are compared without
    // regard to case.
    bool IsLocal(QStringView name);
    // Whether a placement may give the name a value from outside the open subcircuit, which then
    // stands until the subcircuit's own definition of it is evaluated.
    bool IsGivenFromOutside(QStringView name);
    // Whether a default of the open subcircuit's .subckt line written as an expression is to
    // keep that form: ngspice gives the defaults written as numbers first, those written as
    // expressions after, and until then the name reads its global value (global) or one from
    // outside, where a number written in its place would be read.
    bool DefaultKeepsItsForm(QStringView name, bool global) {
        return global || IsGivenFromOutside(name);
    }
    // Whether an instance outside every subcircuit places the open subcircuit, directly or
    // through others: ngspice evaluates nothing of a subcircuit no instance makes. True outside
    // subcircuits.
    bool IsPlaced();

private:
    struct Subcircuit {
        // Upper-case names of its parameters.
        QSet<QString> declared;
        // Upper-case names of the subcircuits in which it is placed or defined, and a name of
        // its own for the netlist outside every subcircuit.
        QSet<QString> placers;
    };
    Subcircuit& Record(const QString& key) { return m_subcircuits[key]; }
    void Declare(const QString& key, Subcircuit& subcircuit);
    // Whether the subcircuit, or one that places it, directly or through others, declares the
    // name; ownNames: whether the subcircuit's own names count.
    bool ReachesDeclaration(const QString& subcircuit, const QString& name, bool ownNames);
    // Whether found holds for the subcircuit or one that places it, directly or through others;
    // found is given the name and the record, null for a name no .subckt line defines. The
    // answer is kept under answerKey.
    bool ReachesUp(const QString& subcircuit, const QString& answerKey,
                   const std::function<bool(const QString&, const Subcircuit*)>& found);

    // By upper-case name; definitions of the same name count as one.
    QHash<QString, Subcircuit> m_subcircuits;
    // Upper-case names that any subcircuit declares: most names read are none of them.
    QSet<QString> m_anyDeclared;
    // The open subcircuits by upper-case name, innermost last.
    std::vector<QString> m_open;
    // The subcircuit the instance statement being read calls, upper case; empty for another
    // statement.
    QString m_callee;
    // Answers already found, by subcircuit and name (with "+" in front where its own names did
    // not count, " outside" for whether it is placed).
    QHash<QString, QHash<QString, bool>> m_answers;
};

} // namespace netlist
