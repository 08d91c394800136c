/*
 * Checks that an object installed with setSystemInfo answers every systemInfo() query in place of
 * the real one, and that installing nullptr brings back the very same real object.
 */
#include "platform/core/SystemInfo.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(PlatformSystemInfo, InstalledInfoReplacesTheRealOneUntilRemoved) {
    SystemInfo& real = systemInfo();
    EXPECT_FALSE(real.userName().isEmpty());
    EXPECT_TRUE(real.now().isValid());

    const QDateTime stamp(QDate(2024, 2, 29), QTime(23, 59, 58));
    FixedSystemInfo fixed(stamp, "tester", "bench");
    setSystemInfo(&fixed);
    EXPECT_EQ(systemInfo().now(), stamp);
    EXPECT_EQ(systemInfo().userName(), "tester");
    EXPECT_EQ(systemInfo().hostName(), "bench");
    setSystemInfo(nullptr);
    EXPECT_EQ(&systemInfo(), &real);
}

} // namespace
