/*
 * Checks the macro helpers that external commands are built from. ReplaceMacro substitutes values
 * into text, ExtComMacros resolves the simulation folder from its own values, and ExtComLaunch
 * splits a command line into a program, its arguments and a working folder, keeping each macro
 * value as one literal argument.
 */
#include "netlist/extcom/ExtComMacros.h"
#include "netlist/extcom/ExtComLaunch.h"
#include "tests/support/QtPrinting.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

using netlist::ExtComLaunch;
using netlist::ExtComMacros;
using netlist::ReplaceMacro;

TEST(ExtComMacros, ReplacementEndsAndCatchesJoinedMacros) {
    struct Case {
        QString text, macro, value, expected;
    };
    // Each case gives the text, the macro, its value and the expected result of the substitution.
    const Case cases[] = {
        {"$0a$0", "$0", "/c/", "/c/a/c/"},
        {"none", "$0", "/c/", "none"},
        // Removing one occurrence joins "$" and "0" into a new one.
        {"$$00", "$0", "", ""},
        // A value holding the macro goes in once; the replacement must not run forever.
        {"$0/x", "$0", "/has$0/", "/has$0//x"},
        {"$1$1", "$1", "a$1", "a$1a$1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceMacro(c.text, c.macro, c.value), c.expected) << c.text.toStdString();
}

TEST(ExtComMacros, SimulationFolderResolvesItsOwnMacros) {
    // "$0sim_$1/$2.d" resolves to /cells/, then sim_, then top, then /, then top.sp, then .d.
    const ExtComMacros m{"/cells/", "top", "top.sp", "$0sim_$1/$2.d"};
    EXPECT_EQ(m.SimFolder(), "/cells/sim_top/top.sp.d");
    // "$3" inside the folder is not one of its macros.
    EXPECT_EQ((ExtComMacros{"/c/", "t", "n", "$3"}.SimFolder()), "$3");
}

TEST(ExtComMacros, EveryMacroValueStaysOneLiteralArgument) {
    struct Case {
        QString commandLine;
        ExtComMacros macros;
        QString program;
        QStringList args;
    };
    // The fourth value is the folder template; "$0" makes the working folder the cell folder
    // itself.
    const ExtComMacros plain{"/cells/", "top", "top.sp", "$0"};
    // Holds blanks, quotes, a pipe, a redirection and shell substitutions, all of which must
    // arrive unchanged as a single argument.
    const QString hostile = "a b;rm -rf x $(id) `id` \"q\" 'r' | > &";
    const Case cases[] = {
        {"$0tools/sim -b $2", plain, "/cells/tools/sim", {"-b", "top.sp"}},
        {"sim $3/$1.log",
         {"/my cells/", "top", "top.sp", "$0run"},
         "sim",
         {"/my cells/run/top.log"}},
        {"sim -i $2 -o \"$1 out.raw\"",
         {"/c/", "top", hostile, "$0"},
         "sim",
         {"-i", hostile, "-o", "top out.raw"}},
        {"'$0my tool' $1", {"/x y/", hostile, "n", "$0"}, "/x y/my tool", {hostile}},
        {"$0", {"/a;b$(c)/", "t", "n", "$0"}, "/a;b$(c)/", {}},
        // A value that holds a macro replaced before it is taken literally.
        {"echo $1 $2", {"/c/", "$0", "$1", "$0"}, "echo", {"$0", "$1"}},
        {"   ", plain, "", {}},
    };
    // Every launch also runs in the resolved simulation folder, for example /my cells/run in the
    // second case, and a blank command line gives an empty program with no arguments.
    for (const Case& c : cases) {
        const ExtComLaunch launch = ExtComLaunch::Build(c.commandLine, c.macros);
        EXPECT_EQ(launch.program, c.program) << c.commandLine.toStdString();
        EXPECT_EQ(launch.args, c.args) << c.commandLine.toStdString();
        EXPECT_EQ(launch.workDir, c.macros.SimFolder()) << c.commandLine.toStdString();
    }
}
