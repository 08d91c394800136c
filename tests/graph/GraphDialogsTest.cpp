/*
 * Exercises the viewer's Qt dialogs by finding child widgets through their object names, changing
 * them, and reading back what each dialog reports. The font dialog's face, size and colour, the
 * about box's contents, the area dialog's tab order and number checks, and DecimalField's parsing
 * under a comma locale are covered. Error boxes go to a ScriptedMessages service that answers them
 * and records each one.
 */
#include "graph/widgets/CDlgXgFont.h"
#include "graph/widgets/CDlgXgXY.h"
#include "graph/widgets/DecimalField.h"
#include "graph/widgets/ViewerShell.h"
#include "platform/core/ScriptedMessages.h"
#include "tests/support/DecimalCommaLocale.h"
#include "tests/support/TestApplication.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <clocale>

namespace graph {

namespace {

TEST(GraphViewFontDialog, KeepsTheFaceAndSizeAndAddsTheColour) {
    platform::Font arial;
    arial.height = -12;
    arial.face = "Arial";
    arial.escapement = 2700;
    CDlgXgFont dialog(arial);
    // Choosing colour entry 9 must come back as the colour value checked below, next to the
    // untouched font fields.
    dialog.findChild<QComboBox*>("color")->setCurrentIndex(9);
    platform::Font chosen = dialog.ChosenFont();
    EXPECT_EQ(chosen.face, "Arial"); // an untouched face keeps its own name
    EXPECT_EQ(chosen.escapement, 2700);
    EXPECT_EQ(dialog.ChosenColor(), 0x0000FFu);
    // The size survives the round trip through points.
    dialog.findChild<QSpinBox*>("size")->setValue(dialog.findChild<QSpinBox*>("size")->value());
    EXPECT_EQ(dialog.ChosenFont().height, -12 * dialog.logicalDpiY() / 96);
    // Changing only the size used to rename the face to the local family standing in for it.
    dialog.findChild<QSpinBox*>("size")->setValue(20);
    EXPECT_EQ(dialog.ChosenFont().face, "Arial");
}

TEST(ViewerAboutBox, NamesTheProgramItsVersionAndPurpose) {
    // Checks the object name, the window title, exactly two non-empty label texts, a label
    // carrying a pixmap, and a single button named "1".
    CDlgViewerAbout dialog({"Kurvel", "Spice3 RAW 波形表示", QStyle::SP_ComputerIcon});
    EXPECT_EQ(dialog.objectName(), "100");
    EXPECT_EQ(dialog.windowTitle(), "ﾊﾞｰｼﾞｮﾝ情報(Kurvel)");
    QStringList texts;
    bool icon = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            texts << label->text();
        // Any one label with a pixmap is enough to count as showing an icon.
        icon = icon || !label->pixmap().isNull();
    }
    EXPECT_EQ(texts, (QStringList{"Kurvel Version 1.0", "Spice3 RAW 波形表示"}));
    EXPECT_TRUE(icon) << "a program without an icon of its own shows the stand-in";
    EXPECT_EQ(dialog.findChildren<QPushButton*>().size(), 1);
    EXPECT_NE(dialog.findChild<QPushButton*>("1"), nullptr);
}

// Tab used to follow the fields' exchange order (XDIV first), not the order shown.
TEST(GraphViewAreaDialog, TabFollowsTheFieldsAsShown) {
    CDlgXgXY dialog;
    QStringList order;
    QWidget* w = dialog.findChild<QLineEdit*>("1009");
    // Starting from the X-minimum edit, each step follows the focus chain and skips widgets that
    // are not line edits, collecting the names of the first eight edits reached.
    for (int i = 0; i < 8; ++i, w = w->nextInFocusChain()) {
        while (!qobject_cast<QLineEdit*>(w))
            w = w->nextInFocusChain();
        order << w->objectName();
    }
    EXPECT_EQ(order, (QStringList{"1009", "1010", "1002", "1003", "1004", "1005", "1006", "1007"}));
}

TEST(GraphViewAreaDialog, RefusesTextThatIsNotADecimalNumber) {
    platform::ScriptedMessages messages;
    platform::ScopedMessageService scoped(messages);
    // Hex, NaN, infinity, a decimal comma and empty text must each be refused. Each refusal shows
    // exactly one message, so five texts give five messages.
    for (const char* text : {"0x10", "nan", "inf", "1,5", ""}) {
        SCOPED_TRACE(text);
        // An Ok answer is queued before each accept so the error box it raises is answered.
        messages.answer(platform::MsgAnswer::Ok);
        CDlgXgXY dialog;
        dialog.m_dXMin = 3;
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
            edit->setText("1");
        dialog.findChild<QLineEdit*>("1009")->setText(text);
        dialog.accept();
        EXPECT_EQ(dialog.result(), 0);
        // A refused accept must not write any field, so the marker value 3 survives.
        EXPECT_EQ(dialog.m_dXMin, 3);
    }
    EXPECT_EQ(messages.shown().size(), 5u);
    CDlgXgXY dialog;
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        edit->setText(" -2.5e-3 ");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_dXMin, -2.5e-3);
    EXPECT_FALSE(messages.hadUnexpected());
}

TEST(GraphViewAreaDialog, NumbersStayDecimalPointsUnderACommaLocale) {
    DecimalCommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << DecimalCommaLocale::missingNote;
    // The German Qt locale is set on top of the comma C locale, so both layers would use a comma
    // if DecimalField followed them.
    QLocale::setDefault(QLocale(QLocale::German));
    QLineEdit edit;
    DecimalField::Show(&edit, 1.5e-9);
    EXPECT_EQ(edit.text(), "1.5e-09");
    edit.setText("2.25");
    EXPECT_EQ(DecimalField::ReadDouble(&edit), 2.25);
    // The default is reset so that later tests format numbers with the C locale again.
    QLocale::setDefault(QLocale::c());
}

} // namespace

} // namespace graph
