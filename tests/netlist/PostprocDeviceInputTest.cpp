#include "tests/netlist/PostprocTestSupport.h"

#include "netlist/postproc/SpiceFileParamOperation.h"
#include "platform/core/ScriptedMessages.h"
#include "tests/support/StreamByteLimit.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using netlist::CSpiceFileParamOperation;
using namespace postproc_test;

// A device named by .include or .lib used to be read without end, until std::bad_alloc ended
// cirvo with every unsaved cell; it is an unreadable file now, kept and listed as one, with the
// bound it went past (only "FAIL to Read" was listed, which told nothing of why).
TEST(PostprocDeviceInput, DeviceIncludesAreListedAsUnreadable) {
    QTemporaryDir dir;
    ScopedCurrentDir cd(dir.path());
    writeBytes("top.sp", ".include '/dev/zero'\n.lib /dev/urandom tt\nR1 a b 1\n");
    const ScopedStreamByteLimit soon;
    platform::ScriptedMessages answers;
    platform::ScopedMessageService scoped(answers);
    CSpiceFileParamOperation op;
    QStringList out;
    ASSERT_EQ(op.ReadSpiceFile(out, "top.sp", {}, 0), 1);
    const QString bound = QStringLiteral(" (a device or pipe that had not ended after 1 MB)");
    EXPECT_EQ(op.GetErrors(), QStringList({"Error: FAIL to Read in '/dev/zero'" + bound,
                                           "FAIL to Read /dev/urandom" + bound}));
    EXPECT_TRUE(out.contains("R1 a b 1"));
    EXPECT_FALSE(answers.hadUnexpected());
}
