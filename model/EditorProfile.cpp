/*
 * Stores the editor settings record in an INI file through a table that maps each field to a
 * section and key. ReadSettings and WriteSettings walk that table, dispatching on whether the
 * member is text or an integer. Multi-line fields have their line breaks escaped, and text is
 * quoted when the INI reader would trim or unquote it. Every write first makes sure the file's
 * folder exists and keeps the reason if it cannot. WriteFailure reports that reason ahead of the
 * writer's own last failure.
 */
#include "model/EditorProfile.h"

#include "platform/core/CheckedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <filesystem>
#include <system_error>
#include <variant>

namespace model {

namespace {

// Grouped by section; the defaults are those of EditorSettings.
const std::array<SettingKey, 25> kFields{{
    {"Config", "Editor", &EditorSettings::Editor},
    {"Config", "NetlistType", &EditorSettings::NetlistType},
    {"Spice", "NetHeader", &EditorSettings::SpiceNetHeader},
    {"Spice", "BusBlanket1", &EditorSettings::SpiceBusBlanket1},
    {"Spice", "BusBlanket2", &EditorSettings::SpiceBusBlanket2},
    {"Spice", "bCapa", &EditorSettings::bCapa},
    {"Spice", "bCapaN", &EditorSettings::bCapaN},
    {"Spice", "Capa_ld", &EditorSettings::Capa_ld},
    {"Spice", "Capa_wd", &EditorSettings::Capa_wd},
    {"Spice", "bAddU_Spice", &EditorSettings::bAddU_Spice},
    {"Spice", "bNoDotEnd_Spice", &EditorSettings::bNoDotEnd_Spice},
    {"Spice", "nNetListLineLength", &EditorSettings::nNetListLineLength},
    {"Spice", "bExpandParam", &EditorSettings::bExpandParam},
    {"Spice", "bExpandBinning", &EditorSettings::bExpandBinning},
    {"Spice", "bEraseLWBinningRange", &EditorSettings::bEraseLWBinningRange},
    {"Spice", "bReplaceMosLevelNumber", &EditorSettings::bReplaceMosLevelNumber},
    {"Spice", "bExpandGlobal", &EditorSettings::bExpandGlobal},
    {"Cdl", "NetHeader", &EditorSettings::CdlNetHeader},
    {"Cdl", "BusBlanket1", &EditorSettings::CdlBusBlanket1},
    {"Cdl", "BusBlanket2", &EditorSettings::CdlBusBlanket2},
    {"Cdl", "bAddU_Cdl", &EditorSettings::bAddU_Cdl},
    {"Cdl", "CdlHeader", &EditorSettings::CdlHeader, true},
    {"Cdl", "bExpandGlobalCDL", &EditorSettings::bExpandGlobalCDL},
    {"Verilog", "bNodeUpperCase", &EditorSettings::bNodeUpperCase},
    {"Verilog", "InstanceHeader", &EditorSettings::InstanceHeader},
}};

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

// The INI reader trims blanks and drops one pair of enclosing quotes; a value that either
// would change goes into one more pair of quotes, so it reads back as written.
std::string Protected(const QString& value) {
    std::string s = value.toStdString();
    // Only a leading or trailing space or tab counts. For example, " net_" is written inside an
    // extra pair of quotes, which the reader removes, so the blank is kept.
    const bool padded = !s.empty() && (s.front() == ' ' || s.front() == '\t' || s.back() == ' ' ||
                                       s.back() == '\t');
    // A lone quote character is not a pair. 'x' is written as "'x'", so one pair survives the
    // reader's unquoting. The empty string is written as it is.
    const bool quoted = s.size() >= 2 && IsQuote(s.front()) && s.back() == s.front();
    return padded || quoted ? '"' + s + '"' : s;
}

// A multi-line text keeps its line breaks as \n and \r (and a backslash as \\), since an INI
// value is one line.
QString EscapeLineBreaks(const QString& text) {
    QString out;
    out.reserve(text.size());
    // Backslashes are doubled, so a literal backslash followed by n in the text cannot be read
    // back as a line break.
    for (QChar c : text) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

QString UnescapeLineBreaks(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A lone backslash at the very end is kept as it is. Otherwise i is advanced past the
        // escape letter.
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text[++i];
        if (next == u'n')
            out += u'\n';
        else if (next == u'r')
            out += u'\r';
        else if (next == u'\\')
            out += u'\\';
        else {
            // An unknown escape such as backslash-t keeps both the backslash and the letter.
            out += c;
            out += next;
        }
    }
    return out;
}

QString Stored(const SettingKey& f, const QString& value) {
    // Only fields flagged multiline in the table (CdlHeader) are escaped. The int overloads pass
    // values through so that the generic visitors compile for both member types.
    return f.multiline ? EscapeLineBreaks(value) : value;
}

int Stored(const SettingKey&, int value) {
    return value;
}

QString Loaded(const SettingKey& f, const QString& value) {
    return f.multiline ? UnescapeLineBreaks(value) : value;
}

int Loaded(const SettingKey&, int value) {
    return value;
}

} // namespace

std::span<const SettingKey> SettingKeys() {
    // The span views the static table, so it stays valid for the whole run.
    return kFields;
}

std::vector<SettingMember> SectionFields(std::string_view section) {
    std::vector<SettingMember> fields;
    // Linear scan in table order; an unknown section gives an empty list. Comparing string_view
    // with const char* compares contents.
    for (const SettingKey& f : kFields)
        if (section == f.section)
            fields.push_back(f.member);
    return fields;
}

QString EditorProfile::DefaultPath() {
    // Relative values are ignored, as the XDG base-directory rules ask.
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME=conf, being relative, falls back to the home folder's .config as well.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Orvalis/cirvo.ini");
}

EditorProfile::EditorProfile(const QString& path) : m_ini(path.toStdString()) {}

QString EditorProfile::Path() const {
    return QString::fromStdString(m_ini.path());
}

QString EditorProfile::ReadString(const QString& section, const QString& key,
                                  const QString& def) const {
    return QString::fromStdString(
        m_ini.readString(section.toStdString(), key.toStdString(), def.toStdString()));
}

int EditorProfile::ReadInt(const QString& section, const QString& key, int def) const {
    return m_ini.readInt(section.toStdString(), key.toStdString(), def);
}

bool EditorProfile::EnsureFolder() {
    // The folder's own reason is kept: the writer would only meet a missing folder.
    std::error_code error;
    // With an error_code this overload does not throw, and an existing folder is not an error.
    std::filesystem::create_directories(
        QFile::encodeName(QFileInfo(Path()).absolutePath()).toStdString(), error);
    // Clearing the reason on success lets WriteFailure fall back to the writer's own failure.
    m_strFolderFailure = error ? QString::fromLocal8Bit(error.message()) : QString();
    return !error;
}

QString EditorProfile::WriteFailure() const {
    return m_strFolderFailure.isEmpty() ? platform::CheckedFile::lastFailure() : m_strFolderFailure;
}

bool EditorProfile::WriteString(const QString& section, const QString& key, const QString& value) {
    // When the folder cannot be made, the value is not attempted. Only text values go through
    // Protected.
    return EnsureFolder() &&
           m_ini.writeString(section.toStdString(), key.toStdString(), Protected(value));
}

bool EditorProfile::WriteInt(const QString& section, const QString& key, int value) {
    return EnsureFolder() && m_ini.writeInt(section.toStdString(), key.toStdString(), value);
}

QString EditorProfile::ReadValue(const QString& section, const QString& key,
                                 const QString& def) const {
    return ReadString(section, key, def);
}

int EditorProfile::ReadValue(const QString& section, const QString& key, int def) const {
    return ReadInt(section, key, def);
}

bool EditorProfile::WriteValue(const QString& section, const QString& key, const QString& value) {
    return WriteString(section, key, value);
}

bool EditorProfile::WriteValue(const QString& section, const QString& key, int value) {
    return WriteInt(section, key, value);
}

EditorSettings EditorProfile::ReadSettings() const {
    EditorSettings s;
    for (const SettingKey& f : kFields)
        std::visit(
            [&](auto member) {
                // The field's default, in stored form, is the read default, so a missing key
                // leaves it unchanged after Loaded reverses the escaping. A missing Capa_ld yields
                // "1.0u". The member's type picks the text or the int ReadValue.
                s.*member = Loaded(f, ReadValue(QString::fromLatin1(f.section),
                                                QString::fromLatin1(f.key), Stored(f, s.*member)));
            },
            f.member);
    return s;
}

bool EditorProfile::WriteSettings(const EditorSettings& settings) {
    bool ok = true;
    // Keeping ok on the right of && means every field is still written after a failure. The result
    // is false if any write failed.
    for (const SettingKey& f : kFields)
        ok =
            std::visit([&](auto member) { return WriteSetting(settings, member); }, f.member) && ok;
    return ok;
}

template <class T>
bool EditorProfile::WriteField(const EditorSettings& settings, T EditorSettings::*field) {
    for (const SettingKey& f : kFields)
        if (f.member == decltype(f.member)(field))
            return WriteValue(QString::fromLatin1(f.section), QString::fromLatin1(f.key),
                              Stored(f, settings.*field));
    return false;
}

bool EditorProfile::WriteSetting(const EditorSettings& settings, QString EditorSettings::*field) {
    return WriteField(settings, field);
}

bool EditorProfile::WriteSetting(const EditorSettings& settings, int EditorSettings::*field) {
    return WriteField(settings, field);
}

} // namespace model
