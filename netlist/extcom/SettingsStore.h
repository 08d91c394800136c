#pragma once

#include "model/EditorSettings.h"

#include <QString>

#include <cstddef>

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

// One field of an option set and the setting it mirrors. An option set lists its fields once,
// in the order the profile receives them, and reads and stores them through that list, so a
// field cannot be read from one setting and stored into another.
template <class Options> class SettingField {
public:
    constexpr SettingField(QString Options::*option, QString model::EditorSettings::*setting)
        : m_text{option, setting} {}
    constexpr SettingField(int Options::*option, int model::EditorSettings::*setting)
        : m_number{option, setting} {}

    void Load(Options& options, const model::EditorSettings& settings) const {
        if (m_text.option)
            options.*m_text.option = settings.*m_text.setting;
        else
            options.*m_number.option = settings.*m_number.setting;
    }
    void Store(const Options& options, SettingsStore& store) const {
        if (m_text.option)
            store.Set(m_text.setting, options.*m_text.option);
        else
            store.Set(m_number.setting, options.*m_number.option);
    }

private:
    template <class T> struct Link {
        T Options::*option = nullptr;
        T model::EditorSettings::*setting = nullptr;
    };
    Link<QString> m_text;
    Link<int> m_number;
};

// The option set of the settings' current values.
template <class Options, std::size_t N>
Options LoadOptions(const SettingField<Options> (&fields)[N],
                    const model::EditorSettings& settings) {
    Options options;
    for (const SettingField<Options>& field : fields)
        field.Load(options, settings);
    return options;
}

// Sets every field in the settings and writes it to the profile, in the list's order. False
// when a value could not be written (the settings are set all the same).
template <class Options, std::size_t N>
bool StoreOptions(const SettingField<Options> (&fields)[N], const Options& options,
                  model::EditorSettings& settings, model::EditorProfile& profile) {
    SettingsStore store(settings, profile);
    for (const SettingField<Options>& field : fields)
        field.Store(options, store);
    return store.AllWritten();
}

} // namespace netlist
