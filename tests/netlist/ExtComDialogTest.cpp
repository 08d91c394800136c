/*
 * Drives the netlist option dialogs and the netlist-and-run dialog through their Qt widgets inside
 * one QApplication. Each test checks what a dialog shows, what it stores in the settings and the
 * profile file, and which messages it raises. The fixture gives each test a scoped application
 * context, a scripted message service whose answers are queued before a dialog asks, and a
 * temporary directory that holds the profile and the copied cells. Dialogs that would open further
 * windows get services that record the window's name or caption instead of showing it. Tests that
 * start an external program poll for the file it makes, and they are skipped when no touch program
 * can be found.
 */
#include "model/AppContext.h"
#include "model/CCircuit.h"
#include "model/CellLoader.h"
#include "model/CellSearch.h"
#include "model/EditorProfile.h"
#include "model/Keywords.h"
#include "netlist/extcom/CdlFormatOptions.h"
#include "netlist/extcom/ExtComSettings.h"
#include "netlist/extcom/SpiceFormatOptions.h"
#include "netlist/extcom/VerilogFormatOptions.h"
#include "netlist/ui/CDlgCdlFormat.h"
#include "netlist/ui/CDlgNetSim.h"
#include "netlist/ui/CDlgSpiceFormat.h"
#include "netlist/ui/CDlgVerilogFormat.h"
#include "netlist/ui/NetSimControls.h"
#include "platform/core/ScriptedMessages.h"
#include "tests/netlist/FoldedText.h"
#include "tests/support/DialogKeys.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/TestApplication.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <type_traits>

using netlist::CDlgCdlFormat;
using netlist::CDlgNetSim;
using netlist::CDlgSpiceFormat;
using netlist::CDlgVerilogFormat;
using netlist::ExtComSettings;
using platform::MsgAnswer;

namespace {

// The exact text that the scripted messages must record when a dialog is closed without its close
// button; the tests compare it verbatim, so any change to the dialogs' wording must be made here
// too.
const QString kDiscardQuestion = QStringLiteral(
    "設定保存のためには、「閉じる」ボタンで終了してください。\n設定を破棄してもよろしいですか？");

// Fields are constructed in declaration order, which the setup relies on: messages and m_dir exist
// before profile is built from a Scratch path, and m_messageScope is bound to messages only after
// messages has been constructed.
class ExtComDialogs : public ::testing::Test {
protected:
    // One QApplication serves the whole suite, since no widget can be made without one.
    static void SetUpTestSuite() { ensureApplication<QApplication>(); }

    // Installs messages as the message service for the fixture's lifetime, which is how shownTexts
    // sees the texts the dialogs raise.
    ExtComDialogs() : m_messageScope(messages) {}

    // Controls are looked up by an object name equal to their numeric id; a missing control is
    // reported as a non-fatal failure tagged with the id, and null comes back.
    template <class T> static T* Control(QWidget& dialog, int id) {
        T* control = dialog.findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    model::EditorSettings& settings() { return m_app.context().settings; }
    model::AppContext& context() { return m_app.context(); }
    // A path inside the per-test temporary directory; for example, Scratch("cells") gives
    // <tmp>/cells.
    QString Scratch(const QString& name) const { return m_dir.filePath(name); }
    // Empty both when the profile file was never written and when it exists with no content.
    QString ProfileText() const {
        QFile file(Scratch("cfg/cirvo.ini"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The fixture cell copied into a folder of the scratch tree, loaded as the document
    // holds it.
    model::CCircuit& LoadCell(const QString& folder) {
        QDir().mkpath(Scratch(folder));
        QFile::copy(QStringLiteral(TEST_DATA_DIR "/extcom/solo.trz"),
                    Scratch(folder + "/solo.trz"));
        // The caller is kept in the fixture for the rest of the test because the cell is loaded
        // through it; a second call replaces the first caller.
        m_caller = std::make_unique<model::CCircuit>();
        // Giving the caller a path inside the folder makes the cell search find solo next to the
        // file just copied there.
        model::CellSearch::SetPathName(*m_caller, Scratch(folder + "/_caller.trz"));
        model::CCircuit* cell = model::CellLoader::LoadCellTree(*m_caller, "solo", 1);
        cell->NormalizeWires(false);
        return *cell;
    }

    // The services never show a window: execDialog records the nested dialog's object name and
    // reports Rejected, and chooseFolder records its caption and answers with chosenFolder, which
    // starts empty.
    std::unique_ptr<CDlgNetSim> NetSim(model::CCircuit& top) {
        CDlgNetSim::Services services;
        services.execDialog = [this](QDialog& dialog) {
            opened << dialog.objectName();
            return int(QDialog::Rejected);
        };
        services.chooseFolder = [this](QWidget*, const QString& caption, const QString&) {
            opened << caption;
            return chosenFolder;
        };
        return std::make_unique<CDlgNetSim>(top, m_app.context(), profile, nullptr, services);
    }

    // Waits for a file that a started program makes; generous, since a loaded machine can take
    // seconds to start a process (two seconds used to fail there), and it returns at once.
    static bool Appears(const QString& path) {
        QElapsedTimer timer;
        timer.start();
        // Polls every 20 ms for up to 60000 ms; the final exists check decides the result, so a
        // file made during the last sleep still counts.
        while (!QFileInfo::exists(path) && timer.elapsed() < 60000)
            QThread::msleep(20);
        return QFileInfo::exists(path);
    }

    // Empty when no touch program is on the search path; the tests that start programs skip in
    // that case.
    static QString Touch() { return QStandardPaths::findExecutable("touch"); }

    platform::ScriptedMessages messages;
    QTemporaryDir m_dir;
    // Needs m_dir to be declared, and therefore constructed, before it.
    model::EditorProfile profile{Scratch("cfg/cirvo.ini")};
    // Names or captions of the windows the NetSim services were asked to open, in call order.
    QStringList opened;
    QString chosenFolder;

private:
    model::ScopedAppContext m_app;
    platform::ScopedMessageService m_messageScope;
    std::unique_ptr<model::CCircuit> m_caller;
};

} // namespace

TEST_F(ExtComDialogs, SpiceLineLengthIsCheckedBeforeAnythingIsStored) {
    // The bounds are inclusive: 49 and 257 fail the range check, 50 and 256 pass, and non-numeric
    // text gets a message of its own.
    const std::pair<QString, QString> cases[] = {
        {"49", "50 から 256 までの整数を入力してください。"},
        {"257", "50 から 256 までの整数を入力してください。"},
        {"wide", "正の整数を入力してください。"},
        {"50", ""},
        {"256", ""},
    };
    for (const auto& [text, message] : cases) {
        // Settings are reset for each case so that an accepted earlier case cannot leak into the
        // next one.
        settings() = model::EditorSettings();
        CDlgSpiceFormat dialog(settings(), profile);
        Control<QLineEdit>(dialog, CDlgSpiceFormat::IDC_NET_HEADER)->setText("x_");
        Control<QLineEdit>(dialog, CDlgSpiceFormat::IDC_LINE_LENGTH)->setText(text);
        dialog.show();
        // The button named 1 is the one that accepts and stores, as the Accepted result below
        // shows.
        Control<QPushButton>(dialog, 1)->click();
        if (message.isEmpty()) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << text.toStdString();
            EXPECT_EQ(settings().nNetListLineLength, text.toInt());
            EXPECT_EQ(profile.ReadSettings(), settings());
        } else {
            EXPECT_TRUE(dialog.isVisible()) << text.toStdString();
            EXPECT_EQ(messages.shownTexts(), QStringList{message});
            EXPECT_EQ(settings(), model::EditorSettings());
            EXPECT_EQ(profile.ReadSettings(), model::EditorSettings());
            // Removes any profile file that was written, so the next case's ReadSettings starts
            // from defaults.
            QFile::remove(profile.Path());
        }
        // Fresh scripted messages, so each case's shownTexts holds only its own message.
        messages = platform::ScriptedMessages();
    }
}

TEST_F(ExtComDialogs, SpiceBinningBoxesFollowParameterExpansionAndKeepTheirTicks) {
    settings().bExpandParam = 1;
    settings().bExpandBinning = 1;
    settings().bReplaceMosLevelNumber = 1;
    CDlgSpiceFormat dialog(settings(), profile);
    auto* param = Control<QCheckBox>(dialog, CDlgSpiceFormat::IDC_EXPAND_PARAM);
    auto* binning = Control<QCheckBox>(dialog, CDlgSpiceFormat::IDC_EXPAND_BINNING);
    auto* level = Control<QCheckBox>(dialog, CDlgSpiceFormat::IDC_LEVEL_NUMBER);
    auto* range = Control<QCheckBox>(dialog, CDlgSpiceFormat::IDC_ERASE_LW_RANGE);
    const auto enabled = [&] {
        return std::vector<bool>{binning->isEnabled(), level->isEnabled(), range->isEnabled()};
    };
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));

    // Unticking parameter expansion disables all three dependent boxes but leaves their ticks in
    // place.
    param->click();
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(binning->isChecked());
    EXPECT_TRUE(level->isChecked());

    // With binning unticked, turning parameter expansion back on enables only the binning box,
    // because the level and range boxes also depend on binning.
    binning->setChecked(false);
    param->click();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false}));
    binning->click();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));

    // Disabled boxes are stored as they are.
    param->click();
    // Parameter expansion is off at this point, yet binning and level still store the 1 they hold,
    // because a disabled box keeps its tick.
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(settings().bExpandParam, 0);
    EXPECT_EQ(settings().bExpandBinning, 1);
    EXPECT_EQ(settings().bReplaceMosLevelNumber, 1);
}

TEST_F(ExtComDialogs, OptionDialogsKeepEverythingOnCancelAndOnConfirmedCloseBox) {
    settings().CdlHeader = "*.SCALE METER";
    const model::EditorSettings before = settings();
    // Edits the two controls found by these raw object names, which both format dialogs have, so
    // each dialog holds unsaved changes.
    const auto edit = [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("1046")->setText("changed_");
        dialog.findChild<QRadioButton*>("1121")->setChecked(true);
    };
    {
        CDlgCdlFormat dialog(settings(), profile);
        EXPECT_EQ(Control<QPlainTextEdit>(dialog, CDlgCdlFormat::IDC_CDL_HEADER)->toPlainText(),
                  "*.SCALE METER");
        edit(dialog);
        dialog.show();
        // The button named 2 closes the CDL dialog and drops its edits without asking anything.
        Control<QPushButton>(dialog, 2)->click();
        EXPECT_FALSE(dialog.isVisible());
    }
    // Answers are consumed in order: the first close gets No and the dialog stays open, and the
    // second close gets Yes and the dialog goes.
    messages.answer(MsgAnswer::No);
    messages.answer(MsgAnswer::Yes);
    CDlgSpiceFormat dialog(settings(), profile);
    edit(dialog);
    dialog.show();
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(messages.shownTexts(), (QStringList{kDiscardQuestion, kDiscardQuestion}));
    EXPECT_EQ(messages.shown().front().defaultButton, 1);
    EXPECT_FALSE(messages.hadUnexpected());
    EXPECT_EQ(settings(), before);
    // Neither dialog wrote a profile file at all.
    EXPECT_FALSE(QFileInfo::exists(profile.Path()));
}

// Each control shows the option it stands for and OK stores it back unchanged, so that no
// control is bound to another option.
TEST_F(ExtComDialogs, FormatDialogsShowAndStoreEveryOptionAsItIs) {
    // Every value differs from its default, so a control bound to the wrong field would show or
    // store something different.
    model::EditorSettings& s = settings();
    s.SpiceNetHeader = "sn_";
    s.SpiceBusBlanket1 = "<";
    s.SpiceBusBlanket2 = ">";
    s.bCapa = 1;
    s.Capa_ld = "2u";
    s.Capa_wd = "0.1u";
    s.bAddU_Spice = 1;
    s.bNoDotEnd_Spice = 1;
    s.nNetListLineLength = 99;
    s.bExpandGlobal = 1;
    s.CdlNetHeader = "cn_";
    s.CdlBusBlanket1 = "(";
    s.CdlBusBlanket2 = ")";
    s.bAddU_Cdl = 1;
    s.CdlHeader = "*.SCALE METER";
    s.bExpandGlobalCDL = 1;
    const model::EditorSettings before = s;
    {
        CDlgSpiceFormat dialog(s, profile);
        EXPECT_EQ(Control<QLineEdit>(dialog, CDlgSpiceFormat::IDC_NET_HEADER)->text(), "sn_");
        EXPECT_EQ(Control<QLineEdit>(dialog, CDlgSpiceFormat::IDC_BUS_BLANKET2)->text(), ">");
        EXPECT_EQ(Control<QLineEdit>(dialog, CDlgSpiceFormat::IDC_CAPA_WD)->text(), "0.1u");
        EXPECT_EQ(Control<QLineEdit>(dialog, CDlgSpiceFormat::IDC_LINE_LENGTH)->text(), "99");
        EXPECT_TRUE(Control<QCheckBox>(dialog, CDlgSpiceFormat::IDC_CAPA)->isChecked());
        EXPECT_FALSE(Control<QCheckBox>(dialog, CDlgSpiceFormat::IDC_CAPA_N)->isChecked());
        EXPECT_TRUE(Control<QRadioButton>(dialog, CDlgSpiceFormat::IDC_GLOBAL_EXPAND)->isChecked());
        // OK with nothing edited must store the shown values back unchanged.
        Control<QPushButton>(dialog, 1)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    {
        CDlgCdlFormat dialog(s, profile);
        EXPECT_EQ(Control<QLineEdit>(dialog, CDlgCdlFormat::IDC_NET_HEADER)->text(), "cn_");
        EXPECT_EQ(Control<QLineEdit>(dialog, CDlgCdlFormat::IDC_BUS_BLANKET1)->text(), "(");
        EXPECT_TRUE(Control<QCheckBox>(dialog, CDlgCdlFormat::IDC_ADD_U)->isChecked());
        Control<QPushButton>(dialog, 1)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // The settings in memory are still identical after both OK clicks.
    EXPECT_EQ(s, before);
    model::EditorSettings read = profile.ReadSettings();
    // The two dialogs store their own options only.
    read.NetlistType = s.NetlistType;
    EXPECT_EQ(read, s);
    // A dialog that raised any message while loading or storing these values fails here, with the
    // texts joined in the failure output.
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join("|").toStdString();
}

// A control the binder did not know (a spin box, a combo box) used to be bound all the same and
// passed over without a word: its option was neither shown nor stored.
TEST(ExtComDialogFields, OnlyAControlThatShowsAndTakesItsFieldBinds) {
    using netlist::NetSimControls::FieldControl;
    using Number = int model::EditorSettings::*;
    using Text = QString model::EditorSettings::*;
    // Checked at compile time: a FieldControl can be built only from widget and member pointer
    // pairs that the binder can both show and store, that is int for tick boxes, button groups and
    // line edits, and QString for line and plain-text edits.
    static_assert(std::is_constructible_v<FieldControl, QCheckBox*, Number>);
    static_assert(std::is_constructible_v<FieldControl, QButtonGroup*, Number>);
    static_assert(std::is_constructible_v<FieldControl, QLineEdit*, Number>);
    static_assert(std::is_constructible_v<FieldControl, QLineEdit*, Text>);
    static_assert(std::is_constructible_v<FieldControl, QPlainTextEdit*, Text>);
    // Every other pairing must fail to compile, including a lone radio button, whose int is
    // reached only through a button group.
    static_assert(!std::is_constructible_v<FieldControl, QSpinBox*, Number>);
    static_assert(!std::is_constructible_v<FieldControl, QComboBox*, Number>);
    static_assert(!std::is_constructible_v<FieldControl, QRadioButton*, Number>);
    static_assert(!std::is_constructible_v<FieldControl, QCheckBox*, Text>);
    static_assert(!std::is_constructible_v<FieldControl, QPlainTextEdit*, Number>);
}

namespace {

// The profile key of a field, as section/key.
std::string KeyOf(const model::SettingMember& field) {
    // Linear search of the profile key table by member; a member without a key gets the fallback
    // text, so the failure output stays readable.
    for (const model::SettingKey& key : model::SettingKeys())
        if (key.member == field)
            return std::string(key.section) + "/" + key.key;
    return "a field the profile does not keep";
}

// Each of the format's fields is bound to exactly one control, and no other field is.
void ExpectEveryFieldBound(std::span<const netlist::NetSimControls::FieldControl> controls,
                           const std::vector<model::SettingMember>& fields) {
    // Counts the controls bound to one field, so that both zero and two controls for the same
    // field fail.
    const auto bound = [controls](const model::SettingMember& field) {
        return std::count_if(controls.begin(), controls.end(),
                             [&field](const auto& control) { return control.field == field; });
    };
    for (const model::SettingMember& field : fields)
        EXPECT_EQ(bound(field), 1) << KeyOf(field);
    // The reverse check catches a control bound to a field that is outside the format's own list.
    for (const auto& control : controls)
        EXPECT_NE(std::find(fields.begin(), fields.end(), control.field), fields.end())
            << KeyOf(control.field) << " is shown but not stored";
}

} // namespace

// A field whose row was missing from its dialog's field table was shown by a control that
// neither showed nor stored its value, and no test noticed.
TEST_F(ExtComDialogs, EveryFormatOptionIsBoundToAControlOfItsDialog) {
    // Guards against an empty SPICE field list, which would let the checks below pass with nothing
    // checked.
    EXPECT_FALSE(netlist::SpiceFormatOptions::Fields().empty());
    // Each dialog is a temporary that lives until the end of the full expression, so the span over
    // its Fields stays valid while it is checked.
    ExpectEveryFieldBound(CDlgSpiceFormat(settings(), profile).Fields(),
                          netlist::SpiceFormatOptions::Fields());
    ExpectEveryFieldBound(CDlgCdlFormat(settings(), profile).Fields(),
                          netlist::CdlFormatOptions::Fields());
    ExpectEveryFieldBound(CDlgVerilogFormat(settings(), profile).Fields(),
                          netlist::VerilogFormatOptions::Fields());
}

TEST_F(ExtComDialogs, CdlHeaderKeepsItsLineBreaks) {
    CDlgCdlFormat dialog(settings(), profile);
    // A two-line header entered in the plain-text edit must reach CdlHeader with its newline kept.
    Control<QPlainTextEdit>(dialog, CDlgCdlFormat::IDC_CDL_HEADER)
        ->setPlainText("*.SCALE METER\n*.PARAM vdd=1.8");
    // Ticking the global expansion radio must store 1 into bExpandGlobalCDL.
    Control<QRadioButton>(dialog, CDlgCdlFormat::IDC_GLOBAL_EXPAND)->setChecked(true);
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(settings().CdlHeader, "*.SCALE METER\n*.PARAM vdd=1.8");
    EXPECT_EQ(settings().bExpandGlobalCDL, 1);
}

TEST_F(ExtComDialogs, SettingsDialogsStoreOnEnterAndKeepEverythingOnEscape) {
    model::CCircuit& top = LoadCell("cells");
    // Each factory builds a fresh dialog for every key, so one run cannot affect the next.
    const std::function<std::unique_ptr<netlist::SettingsDialog>()> dialogs[] = {
        [&] { return NetSim(top); },
        [&] { return std::make_unique<CDlgSpiceFormat>(settings(), profile); },
        [&] { return std::make_unique<CDlgCdlFormat>(settings(), profile); },
        [&] { return std::make_unique<CDlgVerilogFormat>(settings(), profile); },
    };
    for (const auto& make : dialogs) {
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            const bool stored = key == Qt::Key_Return;
            const std::unique_ptr<netlist::SettingsDialog> dialog = make();
            SCOPED_TRACE(dialog->objectName().toStdString() + (stored ? " Enter" : " Escape"));
            // Return must accept and report IDOK, and Escape must cancel and report IDCANCEL.
            EXPECT_EQ(dialog->DoModal(pressKey(key)),
                      stored ? CDlgNetSim::IDOK : CDlgNetSim::IDCANCEL);
            // Only an accepted dialog writes the profile; removing the file afterwards lets the
            // next run start without one.
            EXPECT_EQ(QFileInfo::exists(profile.Path()), stored);
            QFile::remove(profile.Path());
        }
    }
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join("|").toStdString();
}

TEST_F(ExtComDialogs, NetSimOpensFromTheProfileWithConsoleBoxesGatingKeepWindow) {
    // The profile values are written before the dialog is built, so that the dialog reads them
    // when it is constructed.
    profile.WriteString("ExtCom", "SimDir", "$0sim");
    profile.WriteString("ExtCom", "ExtCom1", "ngspice $2");
    profile.WriteInt("ExtCom", "Ret1", 1);
    profile.WriteInt("ExtCom", "Dos2", 1);
    profile.WriteInt("ExtCom", "PreNet3", 1);
    // Verilog is set as the stored format to show that the dialog does not preselect it.
    settings().NetlistType = model::NetlistFormat::Verilog;
    model::CCircuit& top = LoadCell("cells");
    auto dialog = NetSim(top);

    // The schematic folder is the folder the cell was loaded from, with a trailing slash.
    EXPECT_EQ(Control<QLineEdit>(*dialog, CDlgNetSim::IDC_SCHEMATIC_DIR)->text(),
              Scratch("cells") + "/");
    EXPECT_EQ(Control<QLineEdit>(*dialog, CDlgNetSim::IDC_SIM_DIR)->text(), "$0sim");
    EXPECT_EQ(Control<QLineEdit>(*dialog, CDlgNetSim::IDC_SCHEMATIC_NAME)->text(), "solo");
    EXPECT_EQ(Control<QLineEdit>(*dialog, CDlgNetSim::IDC_NETLIST_NAME)->text(), "solo.sp");
    // The stored format never preselects one.
    EXPECT_TRUE(Control<QRadioButton>(*dialog, CDlgNetSim::IDC_FORMAT_SPICE)->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(*dialog, CDlgNetSim::IDC_FORMAT_EDIF2)->isEnabled());
    EXPECT_EQ(Control<QLineEdit>(*dialog, 1036)->text(), "ngspice $2");
    EXPECT_TRUE(Control<QCheckBox>(*dialog, 1051)->isChecked());

    // keep1 starts ticked but disabled and keep2 starts enabled; one click on each of the boxes
    // named 1063 and 1064 turns the gating of its keep box the other way.
    auto* keep1 = Control<QCheckBox>(*dialog, 1043);
    auto* keep2 = Control<QCheckBox>(*dialog, 1044);
    EXPECT_TRUE(keep1->isChecked());
    EXPECT_FALSE(keep1->isEnabled());
    EXPECT_TRUE(keep2->isEnabled());
    Control<QCheckBox>(*dialog, 1063)->click();
    EXPECT_TRUE(keep1->isEnabled());
    Control<QCheckBox>(*dialog, 1064)->click();
    EXPECT_FALSE(keep2->isEnabled());
}

TEST_F(ExtComDialogs, NetSimFormatSetsTheNameAndChoosesTheOptionsDialog) {
    model::CCircuit& top = LoadCell("cells");
    auto dialog = NetSim(top);
    auto* name = Control<QLineEdit>(*dialog, CDlgNetSim::IDC_NETLIST_NAME);
    // Each format radio replaces a typed netlist name with the cell name plus that format's
    // extension, and the options button then asks for exactly one nested dialog, recorded by its
    // object name.
    const std::tuple<int, QString, QString> cases[] = {
        {CDlgNetSim::IDC_FORMAT_CDL, "solo.cdl", "153"},
        {CDlgNetSim::IDC_FORMAT_VERILOG, "solo.v", "155"},
        {CDlgNetSim::IDC_FORMAT_SPICE, "solo.sp", "152"},
    };
    for (const auto& [radio, netlistName, optionsDialog] : cases) {
        name->setText("typed.net");
        Control<QRadioButton>(*dialog, radio)->click();
        EXPECT_EQ(name->text(), netlistName);
        opened.clear();
        Control<QPushButton>(*dialog, CDlgNetSim::IDC_FORMAT_OPTIONS)->click();
        EXPECT_EQ(opened, QStringList{optionsDialog});
    }
    // Edif2 is set directly because its radio is disabled; the options button then opens nothing
    // and shows a message instead.
    dialog->m_nFormat = model::NetlistFormat::Edif2;
    opened.clear();
    Control<QPushButton>(*dialog, CDlgNetSim::IDC_FORMAT_OPTIONS)->click();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(messages.shownTexts(),
              QStringList{"この出力フォーマットには、詳細設定項目はありません"});
}

TEST_F(ExtComDialogs, NetSimStoresOnlyThroughItsCloseButton) {
    model::CCircuit& top = LoadCell("cells");
    {
        auto dialog = NetSim(top);
        Control<QLineEdit>(*dialog, 1001)->setText("not stored");
        dialog->show();
        // Yes confirms the discard, so the close goes through and the typed text is dropped.
        messages.answer(MsgAnswer::Yes);
        dialog->close();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(messages.shownTexts(), QStringList{kDiscardQuestion});
    }
    // The profile file is still absent or empty.
    EXPECT_TRUE(ProfileText().isEmpty());

    auto dialog = NetSim(top);
    Control<QLineEdit>(*dialog, CDlgNetSim::IDC_SIM_DIR)->setText("$0run");
    Control<QLineEdit>(*dialog, 1001)->setText("\"$0my tool\" -i $2");
    Control<QCheckBox>(*dialog, 1050)->setChecked(true);
    // click fires the clicked signal as well as toggled, which setChecked alone does not.
    Control<QCheckBox>(*dialog, 1064)->click();
    Control<QCheckBox>(*dialog, 1044)->setChecked(true);
    Control<QRadioButton>(*dialog, CDlgNetSim::IDC_FORMAT_CDL)->click();
    // Only this close button stores; the whole command table is read back and compared below.
    Control<QPushButton>(*dialog, CDlgNetSim::IDC_CLOSE)->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    ExtComSettings expected;
    expected.simDir = "$0run";
    // Command slot 1 holds the typed line and three flags, each set to 1.
    expected.commands[1] = {"\"$0my tool\" -i $2", 1, 1, 1};
    EXPECT_EQ(ExtComSettings::Read(profile), expected);
    EXPECT_EQ(settings().NetlistType, model::NetlistFormat::Cdl);
    // The chosen format is written both to the settings and to Config/NetlistType in the profile;
    // -1 is only the default that the read falls back to.
    EXPECT_EQ(profile.ReadInt("Config", "NetlistType", -1), model::NetlistFormat::Cdl);
}

TEST_F(ExtComDialogs, NetSimBrowsesTheSimulationFolder) {
    model::CCircuit& top = LoadCell("cells");
    auto dialog = NetSim(top);
    auto* simDir = Control<QLineEdit>(*dialog, CDlgNetSim::IDC_SIM_DIR);
    auto* netlistName = Control<QLineEdit>(*dialog, CDlgNetSim::IDC_NETLIST_NAME);
    netlistName->setText("typed.sp");
    // While the chooser still answers with an empty folder, the field ends up showing $0.
    Control<QPushButton>(*dialog, CDlgNetSim::IDC_BROWSE_SIM_DIR)->click();
    EXPECT_EQ(simDir->text(), "$0");
    // A chosen absolute folder is written into the field as it stands.
    chosenFolder = Scratch("run");
    Control<QPushButton>(*dialog, CDlgNetSim::IDC_BROWSE_SIM_DIR)->click();
    EXPECT_EQ(simDir->text(), Scratch("run"));
    // What was typed elsewhere survives the chooser.
    EXPECT_EQ(netlistName->text(), "typed.sp");
    // opened records the chooser's caption on every call; only the first one is checked.
    EXPECT_EQ(opened.value(0), "シミュレーション実行ディレクトリ選択");
}

TEST_F(ExtComDialogs, MakeNetlistWritesIntoTheSimulationFolderAndLogs) {
    model::CCircuit& top = LoadCell("cells");
    // The sim folder has to exist beforehand, and $0sim resolves to the cell's folder plus sim.
    QDir().mkpath(Scratch("cells/sim"));
    auto dialog = NetSim(top);
    Control<QLineEdit>(*dialog, CDlgNetSim::IDC_SIM_DIR)->setText("$0sim");
    Control<QPushButton>(*dialog, CDlgNetSim::IDC_MAKE_NETLIST)->click();
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join("|").toStdString();

    QFile netlistFile(Scratch("cells/sim/solo.sp"));
    ASSERT_TRUE(netlistFile.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(netlistFile.readAll());
    // The head line names the top cell and its file, and it is matched in the form FoldedAsWritten
    // gives for the SPICE format.
    const QString head = "* Top Level: solo (" + Scratch("cells/solo.trz") + ")\n";
    EXPECT_TRUE(text.contains(FoldedAsWritten(head, model::NetlistFormat::Spice)))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(".END\n")) << text.toStdString();
    auto* log = Control<QListWidget>(*dialog, CDlgNetSim::IDC_LOG);
    // The elapsed-time line is at the top of the log and the start line at the bottom, so the
    // newest entry comes first.
    ASSERT_GT(log->count(), 2);
    EXPECT_TRUE(log->item(0)->text().startsWith("要した時間は、"));
    EXPECT_TRUE(log->item(log->count() - 1)->text().startsWith("ネットリスト作成を開始しました。"));

    // A folder that does not exist stops the run with its message.
    Control<QLineEdit>(*dialog, CDlgNetSim::IDC_SIM_DIR)->setText("$0missing");
    // MakeNetlist returns 0 on this failure, and the message names the resolved folder.
    EXPECT_EQ(dialog->MakeNetlist(), 0);
    EXPECT_EQ(messages.shownTexts().value(0),
              "SIM ディレクトリ：" + Scratch("cells") + "/missing は無効です。");
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The filter stays installed for the counter's lifetime; Qt removes it when the counter is
    // destroyed.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    // Returning false lets every event through, so counting paints does not change what the widget
    // does.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST_F(ExtComDialogs, MakeNetlistOfAHierarchyLogsEveryCellWithoutAPaintPerCell) {
    // The log used to be repainted for every cell, which made netlisting from the dialog many
    // times slower than the run itself.
    constexpr int kBlocks = 300;
    // With 300 blocks, each in its own cell file, the limit of kBlocks / 10, which is 30 paints,
    // is far below one paint per cell.
    QDir().mkpath(Scratch("lib"));
    QDir().mkpath(Scratch("design"));
    // A failed ASSERT inside the lambda returns only from the lambda, so a failed write is
    // reported but the test goes on.
    const auto write = [this](const QString& name, const QByteArray& text) {
        QFile file(Scratch(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // A resistor symbol with two pins and an input port symbol, both placed in the library folder.
    write("lib/r.trz", "Symbol Property {20 -20} name {}\n"
                       "Symbol Terminal pin {0 -20} R0  -name {P}\n"
                       "Symbol Terminal pin {0 20} R0  -name {N}\n"
                       "Symbol Netlist {40 0} spice {R$name? $P $N 1k}\n");
    write("lib/input.trz", "Symbol Property {10 -10} name {}\n"
                           "Symbol Terminal pin {0 0} R0  -name {$name} -priority {input}\n"
                           "Symbol Netlist {0 20} primitive {*port}\n");
    // The top schematic places blk0 to blk299 side by side, 80 units apart; for example, blk2 sits
    // at x 160.
    QByteArray top;
    for (int i = 0; i < kBlocks; ++i) {
        write(QStringLiteral("design/blk%1.trz").arg(i),
              "Schema Icon input {0 -20} R0  -name {A}\nSchema Icon r {0 0} R0 \n"
              "Symbol Terminal input {-40 0} R0  -name {A}\n");
        top += "Schema Icon blk" + QByteArray::number(i) + " {" + QByteArray::number(i * 80) +
               " 0} R0 \n";
    }
    write("design/top.trz", top);
    // Registers the lib folder so that r and input resolve from there.
    context().libPathSets.Append(model::LibPathSet("lib", {Scratch("lib/")}));
    // This caller is local, unlike the one LoadCell keeps; it is declared before the dialog, so it
    // outlives it.
    model::CCircuit caller;
    model::CellSearch::SetPathName(caller, Scratch("design/_caller.trz"));
    model::CCircuit* cell = model::CellLoader::LoadCellTree(caller, "top", 1);
    cell->NormalizeWires(false);

    auto dialog = NetSim(*cell);
    dialog->show();
    // Handles the first paints before counting starts, so that only paints caused by the run are
    // counted.
    QApplication::processEvents();
    auto* log = Control<QListWidget>(*dialog, CDlgNetSim::IDC_LOG);
    PaintCounter counter(log->viewport());
    Control<QPushButton>(*dialog, CDlgNetSim::IDC_MAKE_NETLIST)->click();
    // Delivers any paints the run left pending, so deferred repaints are counted too.
    QApplication::processEvents();
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join("|").toStdString();
    EXPECT_LT(counter.paints, kBlocks / 10);

    QStringList lines;
    for (int row = 0; row < log->count(); ++row)
        lines << log->item(row)->text();
    EXPECT_TRUE(lines.first().startsWith("要した時間は、"));
    EXPECT_TRUE(lines.last().startsWith("ネットリスト作成を開始しました。"));
    EXPECT_TRUE(lines.filter("を処理中").isEmpty()) << "a cell's working line stayed";
    // Each block's file path must appear as exactly one whole log line.
    for (int i = 0; i < kBlocks; ++i)
        EXPECT_EQ(lines.count(Scratch(QStringLiteral("design/blk%1.trz").arg(i))), 1) << i;
    // Each line keeps the room its whole text needs.
    for (const int row : {0, 1, 5, int(log->count()) - 1}) {
        const QListWidgetItem* item = log->item(row);
        EXPECT_GE(log->visualItemRect(item).width(),
                  log->fontMetrics().horizontalAdvance(item->text()))
            << item->text().toStdString();
    }
}

TEST_F(ExtComDialogs, ARunLetsTheShownDialogRepaintButNotClose) {
    model::CCircuit& top = LoadCell("cells");
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden, as for a menu's external command");
        auto dialog = NetSim(top);
        dialog->setVisible(shown);
        // Only a shown dialog lets pending events run while its run goes on; a hidden one
        // keeps no other window from closing underneath it.
        bool ran = false;
        bool closed = true;
        // Queued with zero delay, the lambda runs only if MakeNetlist processes events; a close
        // attempted from it must be refused while the run goes on.
        QTimer::singleShot(0, dialog.get(), [&] {
            ran = true;
            closed = dialog->close();
        });
        // MakeNetlist returns 1 on success, whether or not the dialog is shown.
        EXPECT_EQ(dialog->MakeNetlist(), 1);
        EXPECT_EQ(ran, shown);
        if (shown) {
            EXPECT_FALSE(closed);
            EXPECT_TRUE(dialog->isVisible());
        }
        EXPECT_TRUE(messages.shownTexts().isEmpty())
            << messages.shownTexts().join("|").toStdString();
        // With the sim folder left unchanged, the netlist is written into the cell's own folder.
        EXPECT_TRUE(QFileInfo::exists(Scratch("cells/solo.sp")));
    }
}

TEST_F(ExtComDialogs, ExternalCommandGetsMacroValuesAsLiteralArguments) {
    if (Touch().isEmpty())
        GTEST_SKIP() << "touch is not installed";
    // Blanks, a separator and a command substitution in the folder must reach the program
    // as text.
    model::CCircuit& top = LoadCell("my cells;$(id)");
    // Both the cell folder and the sim folder contain a blank, and the cell folder also has a
    // separator and a command substitution.
    QDir().mkpath(Scratch("my cells;$(id)/sim 1"));
    auto dialog = NetSim(top);
    Control<QLineEdit>(*dialog, CDlgNetSim::IDC_SIM_DIR)->setText("$0sim 1");
    // The single quotes keep " made;`id`.txt" joined to $3/$1 as one argument, and $0x.txt becomes
    // the cell folder plus x.txt.
    Control<QLineEdit>(*dialog, 1036)->setText(Touch() + " $3/$1' made;`id`.txt' $0x.txt");
    Control<QPushButton>(*dialog, 1054)->click();
    // Both files appearing shows that the blank, the semicolon and the backquotes reached the
    // program as plain text.
    EXPECT_TRUE(Appears(Scratch("my cells;$(id)/sim 1/solo made;`id`.txt")));
    EXPECT_TRUE(Appears(Scratch("my cells;$(id)/x.txt")));
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join("|").toStdString();
}

TEST_F(ExtComDialogs, HiddenDialogRunsACommandAfterMakingTheNetlist) {
    if (Touch().isEmpty())
        GTEST_SKIP() << "touch is not installed";
    // The program is started in the simulation folder: a relative name lands there.
    ExtComSettings stored;
    // The stored command slots are indexed from 0 while RunExtCom takes a 1-based number, so slot
    // 2 runs as RunExtCom(3) and slot 3 as RunExtCom(4).
    stored.commands[2] = {Touch() + " $2.done", 1, 0, 0};
    stored.commands[3] = {"/nonexistent/program $2", 0, 0, 0};
    ASSERT_TRUE(stored.Write(profile));
    model::CCircuit& top = LoadCell("cells");
    auto dialog = NetSim(top);
    // The netlist is made first, and then touch runs in the cell folder with $2, the netlist name,
    // so solo.sp.done lands beside it.
    dialog->RunExtCom(3);
    EXPECT_TRUE(QFileInfo::exists(Scratch("cells/solo.sp")));
    EXPECT_TRUE(Appears(Scratch("cells/solo.sp.done")));
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join("|").toStdString();

    // A program that cannot be started produces the launch error message.
    dialog->RunExtCom(4);
    EXPECT_EQ(messages.shownTexts(),
              QStringList{"外部プログラムを起動中にエラーが発生しました\n\n"});
}

TEST_F(ExtComDialogs, ViewAsksForAnEditorThenOpensTheNetlistInTheSimulationFolder) {
    if (Touch().isEmpty())
        GTEST_SKIP() << "touch is not installed";
    model::CCircuit& top = LoadCell("cells");
    QDir().mkpath(Scratch("cells/sim"));
    CDlgNetSim::Services services;
    int registrations = 0;
    // The registration dialog stands in for the user choosing a program that makes the file.
    services.registerEditor = [&](QWidget*) {
        ++registrations;
        settings().Editor = Touch();
    };
    CDlgNetSim dialog(top, context(), profile, nullptr, services);
    Control<QLineEdit>(dialog, CDlgNetSim::IDC_SIM_DIR)->setText("$0sim");
    // With no editor registered, View shows the registration notice, calls the registration
    // service once and then starts the editor it set on the netlist; touch making the file stands
    // for a working editor.
    Control<QPushButton>(dialog, CDlgNetSim::IDC_VIEW)->click();
    EXPECT_EQ(registrations, 1);
    EXPECT_EQ(messages.shownTexts(),
              QStringList{"このコマンドによりテキストエディタを自動的に立ち上げるためには、\n"
                          "テキストエディタの登録をする必要があります。\n"});
    EXPECT_TRUE(Appears(Scratch("cells/sim/solo.sp")));

    // An editor that is set but cannot start causes no second registration; instead the second
    // message is shown.
    settings().Editor = "/nonexistent/editor";
    Control<QPushButton>(dialog, CDlgNetSim::IDC_VIEW)->click();
    EXPECT_EQ(registrations, 1);
    EXPECT_EQ(messages.shownTexts().value(1), "ファイルが作成されていないか、または、"
                                              "テキストエディタの設定ができていません。\n\n");
}
