/*
 * Drives the netlist-import dialogs and the Verilog-format dialog directly inside a QApplication.
 * Controls are found by object names equal to their numeric ids and then clicked or edited, and
 * message boxes take answers queued on the fixture's m_boxes. The choosers must propose an output
 * path in the input's folder, ask before replacing an existing file, and react to Enter and
 * Escape. The Verilog options dialog must write to settings and profile only when confirmed. The
 * SPICE dialog must edit kinds, order and mode in the SpiceSubcktImport it was given.
 */
#include "tests/netlist/ImportSupport.h"

#include "model/EditorProfile.h"
#include "model/EditorSettings.h"
#include "netlist/extcom/VerilogFormatOptions.h"
#include "netlist/import/SpiceSubcktImport.h"
#include "netlist/ui/CDlgVerilogFormat.h"
#include "netlist/ui/DlgSpiceNetRead.h"
#include "netlist/ui/DlgVerilogNetRead.h"
#include "tests/support/DialogKeys.h"
#include "tests/support/TestApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using netlist::CDlgVerilogFormat;
using netlist::DlgSpiceNetRead;
using netlist::DlgVerilogNetRead;
using netlist::SpiceSubcktImport;
using platform::MsgAnswer;
namespace Kind = netlist::TerminalKind;

namespace {

class ImportDialogs : public ImportTest {
protected:
    // Widgets need a QApplication, so one is ensured once for the suite before any test builds a
    // dialog.
    static void SetUpTestSuite() { ensureApplication<QApplication>(); }

    // A control that is missing records a failure naming its id, and nullptr is then returned to
    // the caller.
    template <class T> static T* Control(QWidget& dialog, int id) {
        T* control = dialog.findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
};

} // namespace

// OnInitDialog selects the first module and proposes "<module>.trz" in the folder of the Verilog
// path. Choosing another row replaces whatever the user typed with that module's name.
TEST_F(ImportDialogs, VerilogChooserProposesThePathOfTheChosenModule) {
    DlgVerilogNetRead dialog;
    dialog.m_aModuleNames = {"top", "sub"};
    dialog.m_strVerilogPath = m_dir.path() + "/a.v";
    dialog.OnInitDialog();
    auto* list = Control<QListWidget>(dialog, DlgVerilogNetRead::IDC_MODULE_LIST);
    auto* path = Control<QLineEdit>(dialog, DlgVerilogNetRead::IDC_OUTPUT_PATH);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(path->text(), Scratch("top.trz"));

    path->setText("/typed/by/user.trz");
    list->setCurrentRow(1);
    EXPECT_EQ(dialog.m_nSelectedModule, 1);
    EXPECT_EQ(path->text(), Scratch("sub.trz"));

    // An existing file is replaced only after Yes.
    writeBytes(Scratch("sub.trz"), "old");
    m_boxes.answer(MsgAnswer::No);
    // Button id 1 confirms; because the file exists it asks first, and the answer No leaves the
    // dialog Rejected.
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    m_boxes.answer(MsgAnswer::Yes);
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strOutputPath, Scratch("sub.trz"));
    // No box appeared beyond those the queued answers covered.
    EXPECT_FALSE(m_boxes.hadUnexpected());
}

// Choose runs each chooser with a key hook. Return takes the default button and accepts the entry
// selected with its proposed path; Escape cancels.
TEST_F(ImportDialogs, ChoosersTakeEnterForTheirDefaultButtonAndEscapeForCancel) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        const bool chosen = key == Qt::Key_Return;
        SCOPED_TRACE(chosen ? "Enter" : "Escape");
        SpiceSubcktImport import;
        import.m_strSpicePath = m_dir.path() + "/several.sp";
        ASSERT_EQ(import.ReadSpiceSubckts(ImportData("several.sp")), 1);
        import.SelectSubckt(1);
        EXPECT_EQ(DlgSpiceNetRead::Choose(import, nullptr, pressKey(key)), chosen);
        // The proposed path is set on the import whether the choice was accepted or cancelled.
        EXPECT_EQ(import.m_strOutPath, Scratch("amp.trz"));

        const auto module = DlgVerilogNetRead::Choose({"top", "sub"}, m_dir.path() + "/a.v",
                                                      nullptr, pressKey(key));
        // The Verilog chooser returns the chosen module index and path, or no value on cancel.
        ASSERT_EQ(module.has_value(), chosen);
        if (module) {
            EXPECT_EQ(module->module, 0);
            EXPECT_EQ(module->outputPath, Scratch("top.trz"));
        }
    }
    EXPECT_FALSE(m_boxes.hadUnexpected());
}

TEST_F(ImportDialogs, VerilogOptionsAreStoredOnOkOnly) {
    model::EditorProfile profile(Scratch("cirvo.ini"));
    model::EditorSettings settings;
    settings.bNodeUpperCase = 2;
    settings.InstanceHeader = "U";

    {
        CDlgVerilogFormat dialog(settings, profile);
        Control<QCheckBox>(dialog, CDlgVerilogFormat::IDC_UPPERCASE)->setChecked(true);
        Control<QLineEdit>(dialog, CDlgVerilogFormat::IDC_INSTANCE_HEADER)->setText("I");
        // Button id 2 cancels, so the edits above must reach neither settings nor the profile
        // file.
        Control<QPushButton>(dialog, 2)->click();
    }
    EXPECT_EQ(settings.bNodeUpperCase, 2);
    EXPECT_FALSE(QFile::exists(profile.Path()));

    // Confirming without changes rewrites the values held, an unusual flag included.
    {
        CDlgVerilogFormat dialog(settings, profile);
        // A stored value of 2 shows as an unchecked box.
        EXPECT_FALSE(Control<QCheckBox>(dialog, CDlgVerilogFormat::IDC_UPPERCASE)->isChecked());
        Control<QPushButton>(dialog, 1)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // The untouched box writes back the held 2 rather than 0 for its unchecked state.
    EXPECT_EQ(profile.ReadInt("Verilog", "bNodeUpperCase", -1), 2);
    EXPECT_EQ(profile.ReadString("Verilog", "InstanceHeader", "-"), "U");

    {
        CDlgVerilogFormat dialog(settings, profile);
        Control<QCheckBox>(dialog, CDlgVerilogFormat::IDC_UPPERCASE)->setChecked(true);
        // Spaces around the typed header are kept, not trimmed, through both settings and the
        // file.
        Control<QLineEdit>(dialog, CDlgVerilogFormat::IDC_INSTANCE_HEADER)->setText(" INST ");
        Control<QPushButton>(dialog, 1)->click();
    }
    // A checked box stores 1.
    EXPECT_EQ(settings.bNodeUpperCase, 1);
    EXPECT_EQ(settings.InstanceHeader, " INST ");
    const model::EditorSettings reread = profile.ReadSettings();
    EXPECT_EQ(reread.bNodeUpperCase, 1);
    EXPECT_EQ(reread.InstanceHeader, " INST ");
}

// Closing with an edit pending asks Yes/No with default button index 1. No keeps the dialog open
// with the edit intact; Yes closes it as Rejected and stores nothing.
TEST_F(ImportDialogs, VerilogOptionsCloseBoxAsksBeforeDiscarding) {
    model::EditorProfile profile(Scratch("cirvo.ini"));
    model::EditorSettings settings;
    CDlgVerilogFormat dialog(settings, profile);
    dialog.show();
    Control<QLineEdit>(dialog, CDlgVerilogFormat::IDC_INSTANCE_HEADER)->setText("X");

    m_boxes.answer(MsgAnswer::No);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Control<QLineEdit>(dialog, CDlgVerilogFormat::IDC_INSTANCE_HEADER)->text(), "X");
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(m_boxes.shown()[0].defaultButton, 1);

    m_boxes.answer(MsgAnswer::Yes);
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // "U" is the InstanceHeader of a fresh EditorSettings, so the discarded "X" never reached
    // settings.
    EXPECT_EQ(settings.InstanceHeader, "U");
    EXPECT_FALSE(QFile::exists(profile.Path()));
    EXPECT_FALSE(m_boxes.hadUnexpected());
}

// Store works without a window. Its profile sits in a subfolder that does not yet exist, and the
// asserted success implies the folder was created.
TEST_F(ImportDialogs, VerilogOptionsRoundTripWithoutWindow) {
    model::EditorProfile profile(Scratch("sub/cirvo.ini"));
    model::EditorSettings settings;
    model::EditorSettings options;
    options.bNodeUpperCase = 1;
    options.InstanceHeader = "'q'";
    ASSERT_TRUE(netlist::VerilogFormatOptions::Store(options, settings, profile));
    const model::EditorSettings reread = profile.ReadSettings();
    EXPECT_EQ(reread.bNodeUpperCase, 1);
    EXPECT_EQ(reread.InstanceHeader, "'q'");
    // Store also updated settings, so the file read back equals that record whole.
    EXPECT_EQ(reread, settings);
}

TEST_F(ImportDialogs, SpiceDialogEditsTheTableAndKeepsTheMode) {
    SpiceSubcktImport import;
    import.m_strSpicePath = m_dir.path() + "/several.sp";
    ASSERT_EQ(import.ReadSpiceSubckts(ImportData("several.sp")), 1);
    import.SelectSubckt(0);
    DlgSpiceNetRead dialog(import);
    auto* subckts = Control<QListWidget>(dialog, DlgSpiceNetRead::IDC_SUBCKTS);
    auto* table = Control<QTableWidget>(dialog, DlgSpiceNetRead::IDC_TERMINALS);
    auto* up = Control<QPushButton>(dialog, DlgSpiceNetRead::IDC_UP);
    auto* down = Control<QPushButton>(dialog, DlgSpiceNetRead::IDC_DOWN);
    ASSERT_EQ(subckts->count(), 3);
    EXPECT_EQ(subckts->item(1)->text(), "amp");
    ASSERT_EQ(table->rowCount(), 12);
    EXPECT_EQ(table->horizontalHeaderItem(3)->text(), "ouput");
    EXPECT_FALSE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled());

    // "Y" (row 3) made an output; a click on "#" only selects.
    dialog.OnTerminalClick(3, 3);
    EXPECT_EQ(import.m_aTermKinds[3], Kind::Output);
    // The new kind's column shows the mark, and column 2, where Y's earlier Input kind showed, is
    // cleared.
    EXPECT_EQ(table->item(3, 3)->text(), "○");
    EXPECT_EQ(table->item(3, 2)->text(), "");
    dialog.OnTerminalClick(0, 0);
    // Row 0 is a Global "vdd" whose kind the "#" click leaves alone; selecting the top row
    // disables Up and enables Down.
    EXPECT_EQ(import.m_aTermKinds[0], Kind::Global);
    EXPECT_EQ(dialog.SelectedRow(), 0);
    EXPECT_FALSE(up->isEnabled());
    EXPECT_TRUE(down->isEnabled());
    // Down moves the selected row and the selection together, so "vdd" is now row 1.
    down->click();
    EXPECT_EQ(dialog.SelectedRow(), 1);
    EXPECT_EQ(table->item(1, 1)->text(), "vdd");
    // The ascending sort brings "A" to the top.
    Control<QPushButton>(dialog, DlgSpiceNetRead::IDC_SORT_ASC)->click();
    EXPECT_EQ(table->item(0, 1)->text(), "A");
    EXPECT_EQ(table->item(0, 0)->text(), "1");

    // Cite mode sets m_nSymbolMode to 1, disables the terminal table and enables the field for the
    // cited symbol's path.
    Control<QRadioButton>(dialog, DlgSpiceNetRead::IDC_CITE)->click();
    EXPECT_EQ(import.m_nSymbolMode, 1);
    EXPECT_FALSE(table->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>(dialog, DlgSpiceNetRead::IDC_CITED_PATH)->isEnabled());

    // Another subcircuit rebuilds the table and the path; the mode stays.
    Control<QLineEdit>(dialog, DlgSpiceNetRead::IDC_OUT_PATH)->setText("/typed.trz");
    subckts->setCurrentRow(1);
    // The table now holds amp's seven rows: its two global-net rows and five pins.
    EXPECT_EQ(table->rowCount(), 7);
    EXPECT_EQ(import.m_nSymbolMode, 1);
    EXPECT_EQ(Control<QLineEdit>(dialog, DlgSpiceNetRead::IDC_OUT_PATH)->text(),
              Scratch("amp.trz"));

    writeBytes(Scratch("amp.trz"), "old");
    m_boxes.answer(MsgAnswer::No);
    // As in the Verilog chooser, the existing file makes OK ask first; No rejects and Yes accepts.
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    m_boxes.answer(MsgAnswer::Yes);
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(m_boxes.hadUnexpected());
}
