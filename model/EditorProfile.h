#pragma once

#include "model/EditorSettings.h"
#include "platform/core/IniProfile.h"
#include "platform/core/Messages.h"

#include <QString>

#include <span>
#include <string_view>
#include <vector>

namespace model {

// Where the profile keeps a field of the settings record.
struct SettingKey {
    const char* section;
    const char* key;
    SettingMember member;
    bool multiline = false; // stored with its line breaks escaped, one INI line
};

// Every field's key, grouped by section, each section's keys in the order its options dialog
// writes them; start-up reads them in this order too.
std::span<const SettingKey> SettingKeys();
// The fields of one section, in that order: the fields its options dialog stores.
std::vector<SettingMember> SectionFields(std::string_view section);

// The editor's settings file: sections "LibPath", "Config", "Spice", "Cdl", "Verilog" and
// those of the dialogs, in $XDG_CONFIG_HOME/Orvalis/cirvo.ini (default ~/.config).
class EditorProfile {
public:
    // The settings file of the user running the program.
    static QString DefaultPath();

    explicit EditorProfile(const QString& path = DefaultPath());

    QString Path() const;

    // Makes the file's folder when it is missing; false when it cannot be made.
    bool EnsureFolder();
    // Why the last write failed, in the system's words: that the folder could not be made,
    // else what the file's writer met. Empty when nothing says.
    QString WriteFailure() const;
    // The box that tells of settings that could not be stored, shown once in a run: every
    // later change would fail the same way.
    platform::OnceMessage& UnwrittenNotice() { return m_unwrittenNotice; }

    // Text is written so that it reads back exactly, surrounding blanks and quotes included.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    int ReadInt(const QString& section, const QString& key, int def) const;
    // The file's folder is created when missing. False when the value could not be stored
    // (unwritable file, line break in the value).
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInt(const QString& section, const QString& key, int value);

    // Every field from its profile value, defaults where a value is missing; taken as
    // stored, without range limits.
    EditorSettings ReadSettings() const;
    bool WriteSettings(const EditorSettings& settings);
    // Writes one field's profile value, as a dialog does when it changes that field.
    bool WriteSetting(const EditorSettings& settings, QString EditorSettings::*field);
    bool WriteSetting(const EditorSettings& settings, int EditorSettings::*field);

private:
    QString ReadValue(const QString& section, const QString& key, const QString& def) const;
    int ReadValue(const QString& section, const QString& key, int def) const;
    bool WriteValue(const QString& section, const QString& key, const QString& value);
    bool WriteValue(const QString& section, const QString& key, int value);
    template <class T> bool WriteField(const EditorSettings& settings, T EditorSettings::*field);

    platform::IniProfile m_ini;
    QString m_strFolderFailure;
    platform::OnceMessage m_unwrittenNotice;
};

} // namespace model
