#pragma once

#include "model/EditorSettings.h"
#include "netlist/ui/NetSimControls.h"
#include "netlist/ui/SettingsDialog.h"

#include <span>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
namespace model {
class EditorProfile;
} // namespace model

namespace netlist {

// The CDL netlist options. OK stores every value in the settings and the profile; Cancel and a
// confirmed close box keep the old values.
class CDlgCdlFormat : public SettingsDialog {
    Q_OBJECT
public:
    enum {
        IDD = 153,
        IDC_ADD_U = 1047,
        IDC_GLOBAL_LINE = 1120,
        IDC_GLOBAL_EXPAND = 1121,
        IDC_NET_HEADER = 1046,
        IDC_BUS_BLANKET1 = 1001,
        IDC_BUS_BLANKET2 = 1002,
        IDC_CDL_HEADER = 1048,
    };

    CDlgCdlFormat(model::EditorSettings& settings, model::EditorProfile& profile,
                  QWidget* parent = nullptr);

    void OnOK();
    // The controls and the fields they show.
    std::span<const NetSimControls::FieldControl> Fields() const { return m_fields; }

    // The options as the dialog shows them.
    model::EditorSettings m_options;

private:
    // The stored options into the members and the controls.
    void LoadSettings();
    void UpdateData(bool save);

    model::EditorSettings& m_settings;
    model::EditorProfile& m_profile;
    QCheckBox* m_checkAddU;
    QButtonGroup* m_groupGlobal;
    QLineEdit* m_editNetHeader;
    QLineEdit* m_editBlanket1;
    QLineEdit* m_editBlanket2;
    QPlainTextEdit* m_editCdlHeader;
    std::vector<NetSimControls::FieldControl> m_fields;
};

} // namespace netlist
