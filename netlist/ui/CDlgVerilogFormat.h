#pragma once

#include "model/EditorSettings.h"
#include "netlist/ui/NetSimControls.h"
#include "netlist/ui/SettingsDialog.h"

#include <span>
#include <vector>

class QCheckBox;
class QLineEdit;
namespace model {
class EditorProfile;
} // namespace model

namespace netlist {

// The options of the Verilog netlist: names in upper case and the header of generated
// instance names. OK stores both in the settings and the profile; Cancel and a confirmed
// close box keep them.
class CDlgVerilogFormat : public SettingsDialog {
    Q_OBJECT
public:
    enum { IDD = 155, IDC_UPPERCASE = 1063, IDC_INSTANCE_HEADER = 1046 };

    CDlgVerilogFormat(model::EditorSettings& settings, model::EditorProfile& profile,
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
    QCheckBox* m_checkUpperCase;
    QLineEdit* m_editInstanceHeader;
    std::vector<NetSimControls::FieldControl> m_fields;
    // The check box can show only on or off; a stored value other than 0 and 1 is kept
    // unless the box is changed.
    bool m_bShownChecked = false;
};

} // namespace netlist
