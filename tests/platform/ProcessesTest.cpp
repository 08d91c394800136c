/*
 * Tests splitCommandLine, which splits a command line into words, and checks that the detached
 * start functions refuse a program they cannot start.
 */
#include "platform/core/Processes.h"

#include <gtest/gtest.h>

using platform::splitCommandLine;

namespace {

// Blanks and tabs split words, and either kind of quote groups text and is removed, even inside a
// word ("a'b c'd" gives one word). Empty quotes give an empty word, the other kind of quote is
// literal inside quotes, and an unclosed quote runs to the end.
TEST(PlatformProcesses, SplitsCommandLinesIntoWords) {
    const struct {
        const char* line;
        QStringList words;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"gedit", {"gedit"}},
        {"  sim  -b\ttop.sp ", {"sim", "-b", "top.sp"}},
        {"\"/opt/My Tools/sim\" -b", {"/opt/My Tools/sim", "-b"}},
        {"a'b c'd", {"ab cd"}},
        {"x \"\" y", {"x", "", "y"}},
        {"say \"it's\"", {"say", "it's"}},
        {"open \"unclosed quote", {"open", "unclosed quote"}},
        {"回路 図", {"回路", "図"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitCommandLine(QString::fromUtf8(c.line)), c.words) << c.line;
}

// An empty program, an editor command of blanks only, and a program path that does not exist each
// give false.
TEST(PlatformProcesses, RefusesToStartNothing) {
    EXPECT_FALSE(platform::startDetached({}, {}));
    EXPECT_FALSE(platform::openWithEditor("   ", "file.txt"));
    EXPECT_FALSE(platform::startDetached("/nonexistent/program-that-is-not-there", {}));
}

} // namespace
