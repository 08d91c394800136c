#pragma once

#include <QString>

namespace model {
class EditorProfile;
struct EditorSettings;
} // namespace model

namespace netlist {

// Stores option values the way the option dialogs do: each field is set in the settings and
// written to the profile at once; a failed write does not stop the others.
class SettingsStore {
public:
    SettingsStore(model::EditorSettings& settings, model::EditorProfile& profile);

    void Set(QString model::EditorSettings::*field, const QString& value);
    void Set(int model::EditorSettings::*field, int value);

    // False when any write to the profile failed.
    bool AllWritten() const { return m_bAllWritten; }

private:
    model::EditorSettings& m_settings;
    model::EditorProfile& m_profile;
    bool m_bAllWritten = true;
};

} // namespace netlist
