/*
 * Checks how ParseShellCommand turns program arguments into a kind, a file and a printer. The
 * options are matched without regard to case and may start with "/" or "-". A request that lacks
 * its file or printer gives Invalid with both fields empty, and an unknown option such as /print
 * is taken as the file to open.
 */
#include "platform/core/ShellCommand.h"

#include <gtest/gtest.h>

namespace {

using platform::ShellCommand;

TEST(PlatformShellCommand, StandardRequests) {
    const struct {
        QStringList arguments;
        ShellCommand::Kind kind;
        QString file;
        QString printer;
    } cases[] = {
        {{}, ShellCommand::Nothing, {}, {}},
        {{"a.raw"}, ShellCommand::Open, "a.raw", {}},
        {{"/p", "a.raw"}, ShellCommand::Print, "a.raw", {}},
        {{"-P", "a b.txt"}, ShellCommand::Print, "a b.txt", {}},
        {{"/pt", "a.raw", "Office Laser"}, ShellCommand::PrintTo, "a.raw", "Office Laser"},
        {{"/PT", "a.raw", "lp", "driver", "port"}, ShellCommand::PrintTo, "a.raw", "lp"},
        {{"/p"}, ShellCommand::Invalid, {}, {}},
        {{"/pt", "a.raw"}, ShellCommand::Invalid, {}, {}},
        {{"/print", "a.raw"}, ShellCommand::Open, "/print", {}},
    };
    for (const auto& c : cases) {
        const ShellCommand command = platform::ParseShellCommand(c.arguments);
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(command.kind, c.kind);
        EXPECT_EQ(command.file, c.file);
        EXPECT_EQ(command.printer, c.printer);
        // printsAndEnds is true for exactly the two print kinds.
        EXPECT_EQ(command.printsAndEnds(),
                  c.kind == ShellCommand::Print || c.kind == ShellCommand::PrintTo);
    }
}

} // namespace
