/*
 * Wraps IniDocument so that each call loads the file afresh and each change saves it at once; no
 * document is kept between calls.
 */
#include "platform/core/IniProfile.h"

namespace platform {

IniProfile::IniProfile(std::string path) : m_path(std::move(path)) {}

// An unreadable file reads as an empty one.
IniDocument IniProfile::loaded() const {
    IniDocument doc;
    // A failed load leaves the document empty, so reads then see defaults.
    doc.load(m_path);
    return doc;
}

std::string IniProfile::readString(const std::string& section, const std::string& key,
                                   const std::string& def) const {
    return loaded().readString(section, key, def);
}

int IniProfile::readInt(const std::string& section, const std::string& key, int def) const {
    return loaded().readInt(section, key, def);
}

bool IniProfile::writeString(const std::string& section, const std::string& key,
                             const std::string& value) {
    IniDocument doc;
    // A failed load stops the chain before save, so an unreadable file is never overwritten by the
    // empty document.
    return doc.load(m_path) && doc.writeString(section, key, value) && doc.save(m_path);
}

bool IniProfile::writeInt(const std::string& section, const std::string& key, int value) {
    return writeString(section, key, std::to_string(value));
}

bool IniProfile::deleteKey(const std::string& section, const std::string& key) {
    IniDocument doc;
    // When nothing was deleted, the call succeeds without saving.
    return doc.load(m_path) && (!doc.deleteKey(section, key) || doc.save(m_path));
}

bool IniProfile::deleteSection(const std::string& section) {
    IniDocument doc;
    return doc.load(m_path) && (!doc.deleteSection(section) || doc.save(m_path));
}

std::vector<std::string> IniProfile::sections() const {
    return loaded().sections();
}

std::vector<std::string> IniProfile::keys(const std::string& section) const {
    return loaded().keys(section);
}

} // namespace platform
