/*
 * Applies option values to the live settings record and writes each one to the profile at once.
 * StoreSettings runs a SettingsStore over a list of pointer-to-member fields, and the store
 * remembers whether any write failed.
 */
#include "netlist/extcom/SettingsStore.h"

#include "model/EditorProfile.h"
#include "model/EditorSettings.h"

namespace netlist {

SettingsStore::SettingsStore(model::EditorSettings& settings, model::EditorProfile& profile)
    : m_settings(settings), m_profile(profile) {}

void SettingsStore::Set(QString model::EditorSettings::*field, const QString& value) {
    m_settings.*field = value;
    // The write is the left operand so it runs even after an earlier failure, and a single false
    // keeps m_bAllWritten false for the rest of the store's life.
    m_bAllWritten = m_profile.WriteSetting(m_settings, field) && m_bAllWritten;
}

void SettingsStore::Set(int model::EditorSettings::*field, int value) {
    m_settings.*field = value;
    m_bAllWritten = m_profile.WriteSetting(m_settings, field) && m_bAllWritten;
}

bool StoreSettings(std::span<const SettingMember> fields, const model::EditorSettings& options,
                   model::EditorSettings& settings, model::EditorProfile& profile) {
    SettingsStore store(settings, profile);
    for (const SettingMember& field : fields)
        std::visit([&](auto member) { store.Set(member, options.*member); }, field);
    return store.AllWritten();
}

} // namespace netlist
