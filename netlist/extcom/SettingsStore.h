#pragma once

#include "model/EditorSettings.h"

#include <QString>

#include <span>

namespace model {
class EditorProfile;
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

using model::SettingMember;

// Sets each listed field of settings to its value in options and writes it to the profile, in
// the list's order. False when a value could not be written (the settings are set all the
// same).
bool StoreSettings(std::span<const SettingMember> fields, const model::EditorSettings& options,
                   model::EditorSettings& settings, model::EditorProfile& profile);

} // namespace netlist
