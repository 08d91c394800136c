#pragma once
// INI file with the semantics of the Windows private-profile functions: every read looks at
// the file, every write rewrites it at once (the rules are IniDocument's). Callers that read or
// write many keys in one go load an IniDocument instead and save it once.

#include "platform/core/IniDocument.h"

#include <string>
#include <vector>

namespace platform {

class IniProfile {
public:
    explicit IniProfile(std::string path);

    const std::string& path() const { return m_path; }

    // Each call reads the file, and each change rewrites it, as the IniDocument function of the
    // same name would; an unreadable file reads as an empty one.
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    int readInt(const std::string& section, const std::string& key, int def) const;

    // False when the file cannot be read back or written, or when the document refuses the
    // change. The old file then stays as it was.
    bool writeString(const std::string& section, const std::string& key, const std::string& value);
    bool writeInt(const std::string& section, const std::string& key, int value);
    // Deleting what is not there succeeds without touching the file.
    bool deleteKey(const std::string& section, const std::string& key);
    bool deleteSection(const std::string& section);

    std::vector<std::string> sections() const;
    std::vector<std::string> keys(const std::string& section) const;

private:
    IniDocument loaded() const;

    std::string m_path;
};

} // namespace platform
