/*
 * Tests the message box layer. messageBox goes to the service installed by the innermost
 * ScopedMessageService, and with none installed it answers by itself. ScriptedMessages hands out
 * queued answers in order and records every request. A box that the script cannot answer is
 * recorded as unexpected and answered as the fallback would.
 */
#include "platform/core/Messages.h"
#include "platform/core/ScriptedMessages.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Answers leave the queue in order. The request keeps text, caption, buttons, icon and the default
// button index exactly as passed.
TEST(PlatformMessages, ScriptedAnswersInOrderAndRecordsEveryBox) {
    ScriptedMessages script{MsgAnswer::No, MsgAnswer::Retry};
    ScopedMessageService scope(script);
    EXPECT_EQ(messageBox("Save?", "cirvo", MsgButtons::YesNoCancel, MsgIcon::Question, 2),
              MsgAnswer::No);
    EXPECT_EQ(messageBox("Again?", {}, MsgButtons::RetryCancel), MsgAnswer::Retry);
    EXPECT_FALSE(script.hadUnexpected());
    EXPECT_EQ(script.pendingAnswers(), 0u);
    ASSERT_EQ(script.shown().size(), 2u);
    const MsgRequest& first = script.shown()[0];
    EXPECT_EQ(first.text, "Save?");
    EXPECT_EQ(first.caption, "cirvo");
    EXPECT_EQ(first.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(first.icon, MsgIcon::Question);
    EXPECT_EQ(first.defaultButton, 2);
    EXPECT_EQ(script.shownTexts(), (QStringList{"Save?", "Again?"}));
}

// Each of the three boxes counts as unexpected: Yes is not a button of an OK box, and the later
// boxes find the queue empty. Each is answered with its default button, except that RetryCancel
// gives Cancel. All three still appear in shown().
TEST(PlatformMessages, UnexpectedBoxesAreRecordedAndAnsweredSafely) {
    ScriptedMessages script{MsgAnswer::Yes};
    ScopedMessageService scope(script);
    // A scripted answer that is not a button of the box is a fault of the test script.
    EXPECT_EQ(messageBox("Only OK"), MsgAnswer::Ok);
    EXPECT_EQ(messageBox("Retry?", {}, MsgButtons::RetryCancel), MsgAnswer::Cancel);
    EXPECT_EQ(messageBox("Keep?", {}, MsgButtons::YesNo, MsgIcon::None, 1), MsgAnswer::No);
    EXPECT_TRUE(script.hadUnexpected());
    ASSERT_EQ(script.unexpected().size(), 3u);
    EXPECT_EQ(script.unexpected()[0].text, "Only OK");
    EXPECT_EQ(script.shown().size(), 3u);
}

// Scopes nest like a stack: each restores the service that was current when it was made, and after
// the outermost ends none is installed.
TEST(PlatformMessages, ScopedServiceRestoresThePreviousOne) {
    ScriptedMessages outer;
    ScriptedMessages inner;
    EXPECT_EQ(installedMessageService(), nullptr);
    {
        ScopedMessageService a(outer);
        {
            ScopedMessageService b(inner);
            EXPECT_EQ(&messages(), &inner);
        }
        EXPECT_EQ(&messages(), &outer);
    }
    EXPECT_EQ(installedMessageService(), nullptr);
}

// The default button is a zero-based index into the box's buttons. An index past the end, 7 here,
// falls back to the first button, and Retry is never the answer, so a box cannot loop forever
// without a user.
TEST(PlatformMessages, FallbackAnswersTheDefaultButtonButNeverRetry) {
    const struct {
        MsgButtons buttons;
        int defaultButton;
        MsgAnswer expected;
    } cases[] = {
        {MsgButtons::Ok, 0, MsgAnswer::Ok},
        {MsgButtons::OkCancel, 1, MsgAnswer::Cancel},
        {MsgButtons::YesNo, 0, MsgAnswer::Yes},
        {MsgButtons::YesNoCancel, 2, MsgAnswer::Cancel},
        {MsgButtons::YesNoCancel, 7, MsgAnswer::Yes},
        {MsgButtons::RetryCancel, 0, MsgAnswer::Cancel},
    };
    ASSERT_EQ(installedMessageService(), nullptr);
    for (const auto& c : cases)
        EXPECT_EQ(messageBox("fallback", {}, c.buttons, MsgIcon::None, c.defaultButton), c.expected)
            << int(c.buttons) << " " << c.defaultButton;
}

} // namespace
