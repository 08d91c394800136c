/*
 * Drives QtMessageService against real Qt message boxes: for each request a zero-delay timer finds
 * the box while the service waits on it, records its buttons, default button, icon, title and
 * text, and clicks a chosen button, and the answer the service returns is then compared. A second
 * test installs Qt's Japanese translation and checks the standard button labels. Both tests need a
 * QApplication to exist first.
 */
#include "platform/widgets/QtMessageService.h"
#include "platform/widgets/QtTranslations.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

using namespace platform;

namespace {

class PlatformQtMessageService : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureApplication<QApplication>(); }
};

// NoButton and NoIcon are the starting values, so a box without a default button, or one never
// found, leaves them in place for the comparison.
struct SeenBox {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
};

// Shows the request and, once the box is up, notes what it offers and clicks `click`.
SeenBox showAndClick(const MsgRequest& request, QMessageBox::StandardButton click,
                     MsgAnswer* answer) {
    SeenBox seen;
    // The lambda only runs once an event loop turns, which happens while service.show waits for an
    // answer, so it sees the box while it is visible; `seen` is captured by reference because show
    // does not return until a button is clicked.
    QTimer::singleShot(0, [&] {
        QMessageBox* box = nullptr;
        // Only a visible QMessageBox counts; if there are several, the last one in the list is
        // used.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
                box = b;
        }
        if (!box)
            return;
        seen.buttons = box->standardButtons();
        if (box->defaultButton())
            seen.defaultButton = box->standardButton(box->defaultButton());
        seen.icon = box->icon();
        seen.title = box->windowTitle();
        seen.text = box->text();
        // Each case's `click` is one of the buttons that case offers; clicking it ends the wait in
        // show and gives the answer.
        box->button(click)->click();
    });
    QtMessageService service;
    *answer = service.show(request);
    return seen;
}

TEST_F(PlatformQtMessageService, ShowsTheRequestedBoxAndMapsTheAnswer) {
    const struct {
        MsgRequest request;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton click;
        // In these cases the last field of the request picks the default button by position: 1
        // gives No, the second of Yes, No, Cancel, and 0 gives the first button.
        MsgAnswer answer;
    } cases[] = {
        {{"保存しますか？", "cirvo", MsgButtons::YesNoCancel, MsgIcon::Question, 1},
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::No,
         QMessageBox::Question,
         QMessageBox::Cancel,
         MsgAnswer::Cancel},
        {{"Missing file", "", MsgButtons::RetryCancel, MsgIcon::Warning, 0},
         QMessageBox::Retry | QMessageBox::Cancel,
         QMessageBox::Retry,
         QMessageBox::Warning,
         QMessageBox::Retry,
         MsgAnswer::Retry},
        {{"Done", "plovik", MsgButtons::Ok, MsgIcon::Error, 0},
         QMessageBox::Ok,
         QMessageBox::Ok,
         QMessageBox::Critical,
         QMessageBox::Ok,
         MsgAnswer::Ok},
        {{"Go?", "x", MsgButtons::YesNo, MsgIcon::None, 0},
         QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Yes,
         QMessageBox::NoIcon,
         QMessageBox::No,
         MsgAnswer::No},
    };
    for (const auto& c : cases) {
        MsgAnswer answer = MsgAnswer::Ok;
        const SeenBox seen = showAndClick(c.request, c.click, &answer);
        // Each failure is labelled with the request text, so a failing row can be told apart.
        const std::string label = c.request.text.toStdString();
        EXPECT_EQ(seen.buttons, c.buttons) << label;
        EXPECT_EQ(seen.defaultButton, c.defaultButton) << label;
        EXPECT_EQ(seen.icon, c.icon) << label;
        // The title must equal the caption, even when the caption is empty, as in the Retry case.
        EXPECT_EQ(seen.title, c.request.caption) << label;
        EXPECT_EQ(seen.text, c.request.text) << label;
        EXPECT_EQ(answer, c.answer) << label;
    }
}

} // namespace

namespace {

TEST(PlatformQtTranslations, MessageBoxAnswersSpeakJapanese) {
    ensureApplication<QApplication>();
    ASSERT_TRUE(platform::installQtJapanese(*QCoreApplication::instance()))
        << "Qt's Japanese translation (qt6-translations-l10n) is not installed";
    // The box is never shown; its buttons exist as soon as they are set.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    for (auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
        const QString text = box.button(button)->text();
        // A label passes if any code point is above 0x2FFF, which rules out Latin labels such as
        // "Yes" and "Cancel".
        EXPECT_TRUE(
            std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x2FFF; }))
            << text.toStdString() << " is not Japanese";
    }
}

} // namespace
