/*
 * Tests that ModalDialog::DoModal, given a callable that stands in for the user, runs OnInitDialog
 * before the callable and turns the callable's return value into the dialog's result.
 */
#include "platform/widgets/ModalDialog.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

using namespace platform;

namespace {

// The constructor registers the line edit under id 1001, and OnInitDialog finds it again through
// Control and fills it.
class FilledDialog : public ModalDialog {
public:
    FilledDialog() { Named(new QLineEdit(this), 1001); }
    void OnInitDialog() override { Control<QLineEdit>(1001)->setText(QStringLiteral("filled")); }
};

// QDialog::Accepted and QDialog::Rejected become IDOK and IDCANCEL, and any other code, such as
// IDCANCEL itself or 752, comes back unchanged.
TEST(PlatformModalDialog, EndsWithOkCancelOrItsOwnResult) {
    ensureApplication<QApplication>();
    const struct {
        int ended;
        int result;
    } cases[] = {
        {QDialog::Accepted, ModalDialog::IDOK},
        {QDialog::Rejected, ModalDialog::IDCANCEL},
        {ModalDialog::IDCANCEL, ModalDialog::IDCANCEL},
        {752, 752},
    };
    for (const auto& c : cases) {
        FilledDialog dialog;
        QString shown;
        const int result = dialog.DoModal([&](QDialog&) {
            // The text read here shows OnInitDialog has already run when the callable is called.
            shown = dialog.Control<QLineEdit>(1001)->text();
            return c.ended;
        });
        EXPECT_EQ(result, c.result) << c.ended;
        EXPECT_EQ(shown, QStringLiteral("filled")) << "filled before it shows";
    }
}

} // namespace
