#pragma once

#include "model/EditorSettings.h"
#include "netlist/ui/NetSimControls.h"
#include "netlist/ui/SettingsDialog.h"

#include <span>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
namespace model {
class EditorProfile;
} // namespace model

namespace netlist {

// The SPICE netlist options. OK checks the line length, then stores every value in the
// settings and the profile; Cancel and a confirmed close box keep the old values.
class CDlgSpiceFormat : public SettingsDialog {
    Q_OBJECT
public:
    enum {
        IDD = 152,
        IDC_LINE_LENGTH = 1048,
        IDC_NO_DOT_END = 1052,
        IDC_GLOBAL_LINE = 1120,
        IDC_GLOBAL_EXPAND = 1121,
        IDC_NET_HEADER = 1046,
        IDC_BUS_BLANKET1 = 1001,
        IDC_BUS_BLANKET2 = 1002,
        IDC_EXPAND_PARAM = 1031,
        IDC_EXPAND_BINNING = 1032,
        IDC_LEVEL_NUMBER = 1033,
        IDC_ERASE_LW_RANGE = 1034,
        IDC_ADD_U = 1047,
        IDC_CAPA = 1049,
        IDC_CAPA_N = 1050,
        IDC_CAPA_LD = 1051,
        IDC_CAPA_WD = 1004,
    };

    CDlgSpiceFormat(model::EditorSettings& settings, model::EditorProfile& profile,
                    QWidget* parent = nullptr);

    // Stores and closes; with an invalid line length it shows why and stays open.
    void OnOK();
    // The controls and the fields they show.
    std::span<const NetSimControls::FieldControl> Fields() const { return m_fields; }

    // The options as the dialog shows them.
    model::EditorSettings m_options;

private:
    // The stored options into the members and the controls.
    void LoadSettings();
    // Towards the members (save) or the controls; false when the line length is refused,
    // which has shown its message.
    bool UpdateData(bool save);
    void ApplyEnableRules();
    void OnExpandChanged();

    model::EditorSettings& m_settings;
    model::EditorProfile& m_profile;
    QLineEdit* m_editLineLength;
    QCheckBox* m_checkNoDotEnd;
    QButtonGroup* m_groupGlobal;
    QLineEdit* m_editNetHeader;
    QLineEdit* m_editBlanket1;
    QLineEdit* m_editBlanket2;
    QCheckBox* m_checkExpandParam;
    QCheckBox* m_checkExpandBinning;
    QCheckBox* m_checkLevelNumber;
    QCheckBox* m_checkEraseRange;
    QCheckBox* m_checkAddU;
    QCheckBox* m_checkCapa;
    QCheckBox* m_checkCapaN;
    QLineEdit* m_editCapaLd;
    QLineEdit* m_editCapaWd;
    std::vector<NetSimControls::FieldControl> m_fields;
};

} // namespace netlist
