// Where ngspice looks up a name read in a subcircuit: through the instances that place it.

#include "netlist/postproc/SubcircuitScopes.h"

#include <QStringList>

#include <gtest/gtest.h>

using netlist::SubcircuitScopes;

namespace {

// Reads the statements as the first reading of the parameter stage does; a line "? name"
// instead asks, at that point of the second reading, whether the name is local there, "> name"
// whether a placement gives it from outside the open subcircuit, and "@" whether the open
// subcircuit is placed. Returns the answers.
QString readTwice(const QStringList& lines) {
    SubcircuitScopes scopes;
    scopes.Clear();
    QString answers;
    // The lines are read twice. The first reading skips question lines and records declarations
    // and placements; the second records nothing new and only answers. A placement written after
    // the subcircuit it places therefore still counts, as Xi does before inner in the first case.
    for (const bool asking : {false, true}) {
        for (const QString& line : lines) {
            if (line.startsWith(u'?') || line.startsWith(u'>') || line.startsWith(u'@')) {
                if (!asking)
                    continue;
                // An "@" line answers IsPlaced; the other two kinds of question replace that
                // answer.
                bool yes = scopes.IsPlaced();
                if (line.startsWith(u'?'))
                    yes = scopes.IsLocal(line.sliced(2));
                else if (line.startsWith(u'>'))
                    yes = scopes.IsGivenFromOutside(line.sliced(2));
                answers += yes ? u'y' : u'n';
                continue;
            }
            // Each statement goes to SetStatement in both readings, and a question asks about the
            // last one given. In the sixth case "? rl" follows the X0 line, whose values read
            // leaf's names, and after R1 rl is no longer local. Open and Close also run in both
            // readings so that the second sees the same open subcircuit. For ".param k=1" the
            // slice from 7 up to the "=" at 8 gives "k".
            scopes.SetStatement(line);
            if (line.startsWith(u".subckt"))
                scopes.Open(line);
            else if (line.startsWith(u".ends"))
                scopes.Close();
            else if (line.startsWith(u".param") && !asking)
                scopes.Declare(line.sliced(7, line.indexOf(u'=') - 7));
            else if (!asking)
                scopes.Place(line);
        }
        // Restart comes after each reading, and what the first reading recorded is still asked of
        // in the second.
        scopes.Restart();
    }
    return answers;
}

} // namespace

TEST(PostprocScopes, ANameIsLocalWhereSomePlacementMayGiveItAValue) {
    struct Case {
        const char* title;
        QStringList lines;
        QString answers;
    };
    const Case cases[] = {
        {"a name the placing subcircuit declares, placed before its definition",
         {".subckt outer a ps=3", "Xi a inner", ".ends", ".subckt inner a", "? ps", "? PS", "? q",
          ".ends", "? ps"},
         "yynn"},
        {"a subcircuit placed at the top only",
         {".subckt inner a", "? ps", ".ends", "X1 a inner"},
         "n"},
        {"two levels up, through a body .param",
         {".subckt top a", ".param k=1", "Xm a mid", ".ends", ".subckt mid a", "Xl a leaf", ".ends",
          ".subckt leaf a", "? k", ".ends"},
         "y"},
        {"subcircuits placing each other end the look",
         {".subckt a1 n", "Xb n b1", ".ends", ".subckt b1 n", "Xa n a1", "? z", ".ends"},
         "n"},
        {"a subcircuit defined inside another",
         {".subckt outer a w=1", ".subckt inner b", "? w", ".ends", ".ends"},
         "y"},
        {"an instance's values read the called subcircuit's names",
         {".subckt leaf a k=1 rl=5", ".param l=7", ".ends", "X0 n0 leaf k={rl*2}", "? rl", "? l",
          "? k", "? zz", "R1 a 0 1", "? rl"},
         "yyynn"},
        {"a default's name given from outside, or only by the subcircuit itself",
         {".subckt divider a l=10u", "Xr a 0 res3", ".ends", ".subckt res3 1 2 r_length=l", "> l",
          "> r_length", "? r_length", ".ends"},
         "yny"},
        {"subcircuits placed from outside every subcircuit, directly or through others",
         {"@", ".subckt leaf a", "@", ".ends", ".subckt spare a", "Xl a leaf", "@", ".ends",
          ".subckt mid a", "Xl a leaf", "@", ".ends", "X1 n mid"},
         "yyny"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readTwice(c.lines), c.answers) << c.title;
}

// The callee is the word before the first value or "params:", even when a value holds blanks, as
// in the s2 case. A line that is no instance gives an empty name.
TEST(PostprocScopes, AnInstanceCallsTheWordBeforeItsValues) {
    const std::pair<const char*, const char*> cases[] = {
        {"X1 a b sub p=1", "sub"}, {"X1 a b sub params: p=1", "sub"},
        {"x1 a b sub", "sub"},     {"Xc a s2 vdd=max( pd,1 )*10 pd=t", "s2"},
        {"R1 a b 1k", ""},         {".subckt sub a p=1", ""},
    };
    for (const auto& [line, callee] : cases)
        EXPECT_EQ(SubcircuitScopes::InstanceCallee(QString::fromUtf8(line)).toString(),
                  QString::fromUtf8(callee))
            << line;
}
