#pragma once

#include "netlist/extcom/ExtComMacros.h"
#include "netlist/extcom/ExtComSettings.h"
#include "netlist/ui/SettingsDialog.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
namespace model {
class AppContext;
class CCircuit;
class EditorProfile;
} // namespace model

namespace netlist {

// The netlist-and-external-command dialog of a cell: makes the netlist of the cell and every
// cell below it in the simulation folder, and starts the five external commands.
//
// Modal use: construct it for the document's top cell and show it modal; "閉じる" stores the
// settings in the profile. Hidden use (an external-command menu item): construct it without
// showing it, call RunExtCom(n), destroy it.
class CDlgNetSim : public SettingsDialog {
    Q_OBJECT
public:
    enum {
        IDD = 154,
        IDC_SCHEMATIC_DIR = 1062,
        IDC_SIM_DIR = 1028,
        IDC_BROWSE_SIM_DIR = 1048,
        IDC_SCHEMATIC_NAME = 1059,
        IDC_NETLIST_NAME = 1060,
        IDC_FORMAT_SPICE = 1120,
        IDC_FORMAT_CDL = 1121,
        IDC_FORMAT_VERILOG = 1122,
        IDC_FORMAT_EDIF2 = 1123,
        IDC_FORMAT_OPTIONS = 1010,
        IDC_MAKE_NETLIST = 1009,
        IDC_VIEW = 1015,
        IDC_LOG = 1014,
        IDC_CLOSE = 1061,
    };
    // Per command 1 … 5.
    static constexpr std::array<int, 5> kPreNetIds{1049, 1050, 1051, 1052, 1053};
    static constexpr std::array<int, 5> kCommandIds{1036, 1001, 1003, 1002, 1004};
    static constexpr std::array<int, 5> kBrowseIds{1038, 1039, 1040, 1041, 1042};
    static constexpr std::array<int, 5> kDosIds{1063, 1064, 1065, 1066, 1067};
    static constexpr std::array<int, 5> kRetIds{1043, 1044, 1045, 1046, 1047};
    static constexpr std::array<int, 5> kRunIds{1054, 1055, 1056, 1057, 1058};

    // What the dialog asks of the editor around it. Each has a plain default; the editor puts
    // in its own folder chooser, editor registration and modal dialog runner.
    struct Services {
        // The chosen folder, or empty when the user cancelled.
        std::function<QString(QWidget* parent, const QString& caption, const QString& initial)>
            chooseFolder;
        // A file path, or empty when the user cancelled.
        std::function<QString(QWidget* parent)> chooseFile;
        // Lets the user register the text editor (profile "Config" / "Editor" and the
        // settings' Editor).
        std::function<void(QWidget* parent)> registerEditor;
        // Runs the options dialogs modal; left empty, they run on their own.
        platform::ModalDialog::Runner execDialog;
    };

    // Opens for top (a saved cell): its folder as "$0", its name as "$1", the name + ".sp" as
    // "$2", SPICE selected, the "ExtCom" values read from profile. context must be the
    // installed app() context, whose settings the netlist run uses.
    CDlgNetSim(model::CCircuit& top, model::AppContext& context, model::EditorProfile& profile,
               QWidget* parent = nullptr, Services services = {});
    ~CDlgNetSim() override;

    // Runs the netlist; nonzero when the run reached its end.
    int MakeNetlist();
    void RunCommand(const QString& commandLine, int keepWindow, int makeNetlist, int console);
    // Command n (1 … 5) with the members as they are, for the hidden dialog.
    void RunExtCom(int n);

    void OnFormatChanged();
    void OnFormatOptions();
    void OnMakeNetlist();
    void OnView();
    void OnBrowseSimDir();
    void OnBrowseExtCom(int n);
    void OnRunExtCom(int n);
    void OnDosChanged(int n);
    void OnCloseButton();

    // Towards the members (save) or the controls.
    void UpdateData(bool save);

    model::CCircuit& m_top;
    QString m_strSchematicDir;
    QString m_strSchematicName;
    QString m_strNetlistName;
    int m_nFormat = 0;
    // The "ExtCom" values: simulation folder and the five commands.
    ExtComSettings m_extCom;

protected:
    // Refused while a run goes on: the run lets the windows repaint, and closing would ask
    // its question in the middle of it.
    void closeEvent(QCloseEvent* event) override;

private:
    class ListLog;

    // The "ExtCom" values of the profile into the members and the controls.
    void LoadSettings();
    void BuildControls();
    void BrowseCommandFile(QLineEdit* edit);
    void ApplyDosEnables();
    ExtComMacros Macros() const;
    // Where the "View" button looks for the netlist: the simulation folder as the run
    // resolves it.
    QString NetlistPathForView() const;

    model::AppContext& m_context;
    model::EditorProfile& m_profile;
    Services m_services;
    std::unique_ptr<ListLog> m_log;
    bool m_bRunning = false;

    QLineEdit* m_editSchematicDir;
    QLineEdit* m_editSimDir;
    QLineEdit* m_editSchematicName;
    QLineEdit* m_editNetlistName;
    QButtonGroup* m_groupFormat;
    QListWidget* m_lbLog;
    std::array<QCheckBox*, 5> m_checkPreNet;
    std::array<QLineEdit*, 5> m_editExtCom;
    std::array<QCheckBox*, 5> m_checkDos;
    std::array<QCheckBox*, 5> m_btnRet;
};

} // namespace netlist
