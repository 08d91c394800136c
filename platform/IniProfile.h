#pragma once
// INI file with the semantics of the Windows private-profile functions: every read looks at
// the file, every write rewrites it at once. Names compare case-insensitively (ASCII), the
// first occurrence of a section or key wins, new keys go to the end of their section and new
// sections to the end of the file, and comments and unknown lines survive a rewrite.
// Text is UTF-8; a leading BOM and CR before LF are accepted on reading, LF is written.

#include <string>
#include <vector>

namespace platform {

class IniProfile {
public:
    explicit IniProfile(std::string path);

    const std::string& path() const { return m_path; }

    // Surrounding whitespace is trimmed, and one pair of matching quotes ('...' or "...")
    // around the value is removed.
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    // Leading decimal digits with an optional sign; a value that is not a number reads 0,
    // an empty or missing value reads def. Out-of-range values saturate.
    int readInt(const std::string& section, const std::string& key, int def) const;

    // False when the file cannot be read back or written, or when a name or value would break
    // the line structure (line breaks, '=' in a key, ']' in a section name). The old file then
    // stays as it was.
    bool writeString(const std::string& section, const std::string& key, const std::string& value);
    bool writeInt(const std::string& section, const std::string& key, int value);
    // Deleting what is not there succeeds without touching the file.
    bool deleteKey(const std::string& section, const std::string& key);
    bool deleteSection(const std::string& section);

    std::vector<std::string> sections() const;
    std::vector<std::string> keys(const std::string& section) const;

private:
    struct Document;

    bool load(Document& doc) const;
    bool save(const Document& doc) const;

    std::string m_path;
};

} // namespace platform
