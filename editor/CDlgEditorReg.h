#pragma once

#include "platform/widgets/ModalDialog.h"

namespace model {
class EditorProfile;
struct EditorSettings;
} // namespace model

class QLineEdit;

namespace editor {

// Registers the external text editor ("Config" / "Editor").
class CDlgEditorReg : public platform::ModalDialog {
    Q_OBJECT
public:
    // The editor's path goes into settings and into profile; run shows the browse box.
    CDlgEditorReg(model::EditorSettings& settings, model::EditorProfile& profile, Runner run,
                  QWidget* parent = nullptr);

    void OnInitDialog() override;
    void accept() override;

private:
    void OnBrowse();

    model::EditorSettings& m_settings;
    model::EditorProfile& m_profile;
    Runner m_run;
    QLineEdit* m_pPath;
};

} // namespace editor
