/*
 * Tests the editor's netlist commands on a copy of the example design. The simulation dialog
 * writes a SPICE netlist and stores its folder in the profile. An external command netlists first
 * without a dialog. SPICE and Verilog imports turn a chosen file into an open cell. Each dialog
 * that reaches m_answerDialog is answered there, and NetlistCommands::SetImportFileChooser
 * replaces the file chooser. The import tests are parameterised by ImportCase, so each runs once
 * per format.
 */
#include "tests/editor/EditorTestSupport.h"

#include "editor/CCirvoDoc.h"
#include "editor/NetlistCommands.h"
#include "model/CCircuit.h"
#include "netlist/ui/CDlgNetSim.h"
#include "netlist/ui/DlgSpiceNetRead.h"
#include "netlist/ui/DlgVerilogNetRead.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace editor {

namespace {

// The example design copied into the temporary folder, the example library as the current
// library set, and a simulation folder of its own.
class EditorNetlist : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        CopyExampleDesign();
        model::LibPathSets& sets = m_app->Context().libPathSets;
        sets.Clear();
        // The set is cleared first so it holds only the example library, which the inv and nand2
        // subcircuit checks rely on.
        sets.Append(model::LibPathSet({}, {QStringLiteral(EXAMPLES_DIR "/cirvo/lib/")}));
    }

    void TearDown() override {
        // An empty chooser is put back after each test, because the import test's chooser captures
        // its locals by reference and would otherwise outlive them.
        NetlistCommands::SetImportFileChooser({});
        EditorTest::TearDown();
    }

    // Folder() is joined without a separator elsewhere, so it ends in one, and "/top.sp" is then
    // added to this path.
    QString SimFolder() const { return Folder() + QStringLiteral("sim"); }

    CCirvoDoc* OpenTop() {
        return m_app->OpenDocumentFile(Folder() + QStringLiteral("design/top.trz"));
    }

    // Dialogs that reach the runner, by class name.
    QStringList m_shownDialogs;
};

// Controls are found by an object name equal to the decimal control id, so id 1001 is looked up as
// "1001"; the result is null if there is no match.
template <class Widget> Widget* Control(QDialog& dialog, int id) {
    return dialog.findChild<Widget*>(QString::number(id));
}

TEST_F(EditorNetlist, DialogMakesSpiceNetlistInChosenSimulationFolderAndKeepsIt) {
    m_answerDialog = [this](QDialog& dialog) {
        m_shownDialogs << dialog.metaObject()->className();
        // Any other dialog is still recorded before it is rejected, so the check on m_shownDialogs
        // reports it.
        if (!qobject_cast<netlist::CDlgNetSim*>(&dialog))
            return int(QDialog::Rejected);
        Control<QLineEdit>(dialog, netlist::CDlgNetSim::IDC_SIM_DIR)->setText(SimFolder());
        Control<QPushButton>(dialog, netlist::CDlgNetSim::IDC_MAKE_NETLIST)->click();
        // Close ends the dialog, so the returned code is whatever Close set rather than a fixed
        // value.
        Control<QPushButton>(dialog, netlist::CDlgNetSim::IDC_CLOSE)->click();
        return dialog.result();
    };
    CCirvoDoc* doc = OpenTop();
    ASSERT_NE(doc, nullptr);

    doc->OnNetSim();

    EXPECT_EQ(m_shownDialogs, QStringList{QStringLiteral("netlist::CDlgNetSim")});
    const QString netlist = ReadText(SimFolder() + QStringLiteral("/top.sp"));
    EXPECT_TRUE(netlist.contains(QStringLiteral(".subckt inv"), Qt::CaseInsensitive))
        << netlist.toStdString();
    EXPECT_TRUE(netlist.contains(QStringLiteral(".subckt nand2"), Qt::CaseInsensitive))
        << netlist.toStdString();
    // The editor's profile received the dialog's settings: the menu's enablement reads them.
    EXPECT_EQ(m_app->Profile().ReadString(QStringLiteral("ExtCom"), QStringLiteral("SimDir"), {}),
              SimFolder());
    EXPECT_FALSE(m_messages.hadUnexpected())
        << m_messages.shownTexts().join(QChar(0x0a)).toStdString();
}

TEST_F(EditorNetlist, ExternalCommandMakesNetlistFirstWithoutShowingTheDialog) {
    model::EditorProfile& profile = m_app->Profile();
    // SimDir decides where top.sp lands, ExtCom2 enables command 2 and PreNet2 set to 1 asks for a
    // netlist before it runs.
    profile.WriteString(QStringLiteral("ExtCom"), QStringLiteral("SimDir"), SimFolder());
    profile.WriteString(QStringLiteral("ExtCom"), QStringLiteral("ExtCom2"),
                        QStringLiteral("true"));
    profile.WriteInt(QStringLiteral("ExtCom"), QStringLiteral("PreNet2"), 1);
    m_answerDialog = [this](QDialog& dialog) {
        m_shownDialogs << dialog.metaObject()->className();
        return int(QDialog::Rejected);
    };
    CCirvoDoc* doc = OpenTop();
    ASSERT_NE(doc, nullptr);
    // Without this guard, an unavailable command would also show no dialog and the test would
    // prove nothing.
    ASSERT_TRUE(doc->EnableExtCom(2));

    doc->ExecExtCom(2);

    EXPECT_TRUE(m_shownDialogs.isEmpty()) << m_shownDialogs.join(' ').toStdString();
    EXPECT_TRUE(QFileInfo::exists(SimFolder() + QStringLiteral("/top.sp")));
    EXPECT_FALSE(m_messages.hadUnexpected())
        << m_messages.shownTexts().join(QChar(0x0a)).toStdString();
}

// command is invoked on a fresh document, filterPattern must appear in the chooser's filter,
// pressOk answers dialogs, and cellFile is the cell expected under Folder().
struct ImportCase {
    const char* name;
    void (CCirvoDoc::*command)();
    const char* fileName;
    const char* text;
    const char* filterPattern;
    std::function<int(QDialog&)> pressOk;
    const char* cellFile;
};

class EditorNetlistImport : public EditorNetlist,
                            public ::testing::WithParamInterface<ImportCase> {};

TEST_P(EditorNetlistImport, ChosenNetlistBecomesAnOpenCell) {
    const ImportCase& c = GetParam();
    const QString source = Folder() + QString::fromUtf8(c.fileName);
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text);
    }
    QString filterSeen;
    NetlistCommands::SetImportFileChooser([&](QWidget*, const QString& filter) {
        filterSeen = filter;
        return source;
    });
    m_answerDialog = c.pressOk;
    CCirvoDoc* doc = m_app->NewDocument();
    ASSERT_NE(doc, nullptr);

    (doc->*c.command)();

    EXPECT_TRUE(filterSeen.contains(QString::fromUtf8(c.filterPattern)))
        << filterSeen.toStdString();
    const QString cell = Folder() + QString::fromUtf8(c.cellFile);
    ASSERT_TRUE(QFileInfo::exists(cell));
    CCirvoDoc* opened = m_app->FindDocument(cell);
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened->m_pCircuit, nullptr);
    // The cell is named after the file's complete base name, so buf.trz gives buf.
    EXPECT_EQ(opened->m_pCircuit->m_strCellName, QFileInfo(cell).completeBaseName());
}

TEST_P(EditorNetlistImport, CancelledFileChoiceImportsNothing) {
    const ImportCase& c = GetParam();
    // An empty path acts as a cancelled choice, after which no dialog, document or message may
    // appear.
    NetlistCommands::SetImportFileChooser([](QWidget*, const QString&) { return QString(); });
    bool dialogShown = false;
    m_answerDialog = [&](QDialog&) {
        dialogShown = true;
        return int(QDialog::Rejected);
    };
    CCirvoDoc* doc = m_app->NewDocument();
    ASSERT_NE(doc, nullptr);

    (doc->*c.command)();

    EXPECT_FALSE(dialogShown);
    // Only the document made by NewDocument remains.
    EXPECT_EQ(m_app->Documents().size(), 1u);
    EXPECT_TRUE(m_messages.shown().empty());
}

// Only the SPICE read dialog is accepted, through OnOkButton, and its own result is returned.
int AcceptSpice(QDialog& dialog) {
    auto* import = qobject_cast<netlist::DlgSpiceNetRead*>(&dialog);
    if (!import)
        return int(QDialog::Rejected);
    import->OnOkButton();
    return dialog.result();
}

int AcceptVerilog(QDialog& dialog) {
    auto* chooser = qobject_cast<netlist::DlgVerilogNetRead*>(&dialog);
    if (!chooser)
        return int(QDialog::Rejected);
    chooser->OnClickedOk();
    return dialog.result();
}

// The name field becomes the test suffix, so each test appears once as Spice and once as Verilog.
INSTANTIATE_TEST_SUITE_P(
    Commands, EditorNetlistImport,
    ::testing::Values(
        ImportCase{"Spice", &CCirvoDoc::OnImportSpice, "buf.sp",
                   ".subckt buf a y vdd gnd\nm1 y a gnd gnd nch\nm2 y a vdd vdd pch\n.ends\n",
                   "*.sp* *.cdl*", AcceptSpice, "buf.trz"},
        ImportCase{"Verilog", &CCirvoDoc::OnImportVerilog, "pair.v",
                   "module pair(a, y);\ninput a;\noutput y;\nbuf b0(y, a);\nendmodule\n",
                   "*.v* *.V*", AcceptVerilog, "pair.trz"}),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return info.param.name; });

} // namespace

} // namespace editor
