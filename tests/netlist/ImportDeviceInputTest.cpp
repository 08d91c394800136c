#include "netlist/import/VerilogNetlistReader.h"
#include "platform/core/ReadFaultText.h"
#include "platform/core/ScriptedMessages.h"
#include "tests/support/StreamByteLimit.h"

#include <gtest/gtest.h>

// A device chosen as the Verilog file used to be read without end, until std::bad_alloc ended
// cirvo with every unsaved cell.
TEST(ImportDeviceInput, VerilogReaderSaysWhyADeviceGivesNoModule) {
    const ScopedStreamByteLimit soon;
    platform::ScriptedMessages boxes{platform::MsgAnswer::Ok};
    platform::ScopedMessageService scoped(boxes);
    netlist::VerilogNetlistReader reader;
    EXPECT_EQ(reader.SplitStatements("/dev/zero"), 0);
    EXPECT_TRUE(reader.OpenFailed());
    EXPECT_EQ(boxes.shownTexts(), QStringList{"Cannot Read /dev/zero\n" +
                                              platform::readFaultText(platform::ReadFault::NoEnd)});
}
