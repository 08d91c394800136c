#pragma once

#include <QString>

class EditorProfile;
struct EditorSettings;

namespace netlist {

// Stores option values the way the option dialogs do: each field is set in the settings and
// written to the profile at once; a failed write does not stop the others.
class SettingsStore {
public:
    SettingsStore(EditorSettings& settings, EditorProfile& profile);

    void Set(QString EditorSettings::*field, const QString& value);
    void Set(int EditorSettings::*field, int value);

    // False when any write to the profile failed.
    bool AllWritten() const { return m_bAllWritten; }

private:
    EditorSettings& m_settings;
    EditorProfile& m_profile;
    bool m_bAllWritten = true;
};

} // namespace netlist
