#pragma once
// An INI file held in memory: read once, changed key by key, written once. The rules are those
// of the Windows private-profile functions: names compare case-insensitively (ASCII) and
// without surrounding blanks, the first occurrence of a section or key wins, new keys go after
// the last key of their section and new sections to the end, and comments and unknown lines
// survive. Lookups go through an index, so
// files with tens of thousands of keys stay fast.
// Text is UTF-8; a leading BOM and CR before LF are accepted on reading, LF is written.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class IniDocument {
public:
    // Replaces the content by the file's. A missing file gives an empty document; false when
    // the file exists but cannot be read (the document is then empty).
    bool load(const std::string& path);
    // Writes through the checked writer, so a failed write (full disk, no rights) leaves the
    // old file whole. A symbolic link is followed and stays a link; the file keeps its owner,
    // mode and links.
    bool save(const std::string& path) const;

    std::string text() const;

    // The value with surrounding whitespace and one pair of matching quotes ('...' or "...")
    // removed; nothing when the section or key is missing.
    std::optional<std::string> value(const std::string& section, const std::string& key) const;
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    // Leading decimal digits with an optional sign; a value that is not a number reads 0,
    // an empty or missing value reads def. Out-of-range values saturate.
    int readInt(const std::string& section, const std::string& key, int def) const;

    // False, and nothing changed, when a name or value would break the line structure (line
    // breaks, '=' in a key, ']' in a section name).
    bool writeString(const std::string& section, const std::string& key, const std::string& value);
    bool writeInt(const std::string& section, const std::string& key, int value);
    // True when something was removed.
    bool deleteKey(const std::string& section, const std::string& key);
    bool deleteSection(const std::string& section);

    std::vector<std::string> sections() const;
    std::vector<std::string> keys(const std::string& section) const;

private:
    struct Section {
        std::string header; // the "[name]" line as read; empty for the lines before the first
        std::vector<std::string> body; // up to and including the last key line
        std::vector<std::string> tail; // blank lines and comments after the last key
        std::unordered_map<std::string, std::size_t> keys; // lower-case name -> body line
    };

    static void indexKeys(Section& section);
    void indexSections();
    Section* find(const std::string& section);
    const Section* find(const std::string& section) const;
    Section& appendSection(const std::string& name);

    std::vector<Section> m_sections = std::vector<Section>(1); // [0]: lines before any header
    std::unordered_map<std::string, std::size_t> m_index;      // lower-case name -> first section
};

} // namespace platform
