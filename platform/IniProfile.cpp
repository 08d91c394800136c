/*
 * A profile of [section] headers, key=value lines and ';' comments, with names matched without
 * regard to ASCII case. Every call loads the whole file into a Document of lines, and every change
 * edits those lines and saves them all through replaceFile, so nothing is cached and untouched
 * lines keep their place and text. Lookups, writes and deletes use the first section of a name and
 * the first key within it.
 */
#include "platform/IniProfile.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

struct IniProfile::Document {
    std::vector<std::string> lines;
};

namespace {

// Only spaces and tabs are trimmed; other whitespace stays part of a name or value.
constexpr std::string_view whitespace = " \t";

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(whitespace);
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(whitespace);
    return s.substr(first, last - first + 1);
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Names compare without regard to ASCII case, so [Net] and [NET] are one section; other bytes must
// match exactly.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

// The name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
    const auto t = trimmed(line);
    if (t.empty() || t.front() != '[')
        return std::nullopt;
    // "[ Net ]" gives "Net"; a header without ']' such as "[Net" takes the rest of the line, and
    // text after ']' is ignored.
    const auto close = t.find(']');
    return trimmed(
        t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

bool isComment(std::string_view line) {
    const auto t = trimmed(line);
    return !t.empty() && t.front() == ';';
}

// Key of a "key=value" line, or nothing for sections, comments and lines without '='.
std::optional<std::string_view> keyName(std::string_view line) {
    // Sections and comments are tested first, so "[a=b]" and ";a=b" are not keys.
    if (sectionName(line) || isComment(line))
        return std::nullopt;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return trimmed(line.substr(0, eq));
}

std::string_view valueOf(std::string_view line) {
    // Only called on lines findKey returned, which hold '='; "k = 'a b' " gives a b, while a lone
    // quote stays.
    auto v = trimmed(line.substr(line.find('=') + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

// Line range [header, end) of the first section with this name.
struct SectionRange {
    size_t header = 0;
    size_t end = 0;
};

std::optional<SectionRange> findSection(const std::vector<std::string>& lines,
                                        std::string_view section) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i]);
        if (!name || !sameName(*name, section))
            continue;
        // The section ends at the next header, so comments and blank lines before it belong to it;
        // a later section of the same name is never reached.
        size_t end = i + 1;
        while (end < lines.size() && !sectionName(lines[end]))
            ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::optional<size_t> findKey(const std::vector<std::string>& lines, const SectionRange& range,
                              std::string_view key) {
    for (size_t i = range.header + 1; i < range.end; ++i) {
        const auto name = keyName(lines[i]);
        if (name && sameName(*name, key))
            return i;
    }
    return std::nullopt;
}

void appendUnique(std::vector<std::string>& names, std::string_view name) {
    for (const auto& n : names) {
        if (sameName(n, name))
            return;
    }
    names.emplace_back(name);
}

bool hasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

bool isWritableSectionName(std::string_view s) {
    return !hasLineBreak(s) && s.find(']') == std::string_view::npos;
}

// A key starting with '[' or ';' would read back as a header or comment, and an '=' would split
// it.
bool isWritableKeyName(std::string_view s) {
    const auto t = trimmed(s);
    return !t.empty() && !hasLineBreak(s) && s.find('=') == std::string_view::npos &&
           t.front() != '[' && t.front() != ';';
}

mode_t modeForNewFile() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        // Zero bytes written counts as a failure, since a short file must not replace the old one.
        if (n <= 0)
            return false;
        text.remove_prefix(size_t(n));
    }
    return true;
}

// Writes beside the old file and renames over it, so a failed write (full disk, no rights)
// leaves the old file whole. A symbolic link is followed and stays a link.
bool replaceFile(const std::string& path, std::string_view text) {
    std::error_code ec;
    std::filesystem::path target = path;
    if (std::filesystem::is_symlink(target, ec)) {
        target = std::filesystem::weakly_canonical(target, ec);
        if (ec)
            return false;
    }
    struct stat old {};
    // The new file keeps the old one's permission bits; a new file gets the umask's usual ones.
    const mode_t mode =
        ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : modeForNewFile();
    std::string temp = target.string() + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    // The data is synced before the rename, and close is checked even after an earlier failure.
    bool ok = writeAll(fd, text) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

} // namespace

IniProfile::IniProfile(std::string path) : m_path(std::move(path)) {}

bool IniProfile::load(Document& doc) const {
    doc.lines.clear();
    QFile file(QString::fromStdString(m_path));
    // A missing file is an empty profile, not an error, so the first write can create it.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    std::string_view rest(bytes.constData(), size_t(bytes.size()));
    // A UTF-8 byte order mark at the start is dropped, so it does not become part of the first
    // section name or key.
    if (rest.starts_with("\xEF\xBB\xBF"))
        rest.remove_prefix(3);
    while (!rest.empty()) {
        const auto nl = rest.find('\n');
        auto line = rest.substr(0, nl);
        // CRLF and LF lines both load: "a\r\nb\n" gives a and b, and a final newline adds no empty
        // line.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        doc.lines.emplace_back(line);
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
    }
    return true;
}

bool IniProfile::save(const Document& doc) const {
    // Every line is written with LF, so a file with CRLF lines comes back with LF ends and without
    // its byte order mark.
    std::string text;
    for (const auto& line : doc.lines) {
        text += line;
        text += '\n';
    }
    return replaceFile(m_path, text);
}

std::string IniProfile::readString(const std::string& section, const std::string& key,
                                   const std::string& def) const {
    Document doc;
    if (!load(doc))
        return def;
    const auto range = findSection(doc.lines, section);
    if (!range)
        return def;
    const auto at = findKey(doc.lines, *range, key);
    if (!at)
        return def;
    return std::string(valueOf(doc.lines[*at]));
}

int IniProfile::readInt(const std::string& section, const std::string& key, int def) const {
    // Loaded lines never contain '\n', so "\n" cannot be a stored value and marks a missing key.
    static const std::string missing = "\n";
    const std::string value = readString(section, key, missing);
    // An empty value falls back to def, but a value without leading digits such as "abc" gives 0.
    if (value == missing || value.empty())
        return def;
    std::string_view digits = value;
    bool negative = false;
    if (digits.front() == '+' || digits.front() == '-') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    long long magnitude = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            break;
        // Capped at 2^32 so the sum cannot overflow; "99999999999" caps there and clamps to
        // INT_MAX, and "-5x" reads -5.
        magnitude = std::min<long long>(magnitude * 10 + (c - '0'), 1LL << 32);
    }
    const long long n = negative ? -magnitude : magnitude;
    return int(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

bool IniProfile::writeString(const std::string& section, const std::string& key,
                             const std::string& value) {
    // Names and values that could not be read back as written are refused before the file is
    // touched.
    if (!isWritableSectionName(section) || !isWritableKeyName(key) || hasLineBreak(value))
        return false;
    Document doc;
    if (!load(doc))
        return false;
    auto& lines = doc.lines;
    const std::string entry = std::string(trimmed(key)) + "=" + value;
    const auto range = findSection(lines, section);
    if (!range) {
        if (!lines.empty() && !trimmed(lines.back()).empty())
            lines.emplace_back();
        lines.push_back("[" + section + "]");
        lines.push_back(entry);
        return save(doc);
    }
    if (const auto at = findKey(lines, *range, key)) {
        const auto& old = lines[*at];
        // Keeps the text up to '=' as it is: "Width = 3" set to 5 becomes "Width =5".
        lines[*at] = old.substr(0, old.find('=') + 1) + value;
        return save(doc);
    }
    // After the last key of the section, so blank lines or comments before the next
    // section stay where they are.
    size_t insertAt = range->header + 1;
    for (size_t i = range->header + 1; i < range->end; ++i) {
        if (keyName(lines[i]))
            insertAt = i + 1;
    }
    // With no key in the section, the entry goes right after the header.
    lines.insert(lines.begin() + std::ptrdiff_t(insertAt), entry);
    return save(doc);
}

bool IniProfile::writeInt(const std::string& section, const std::string& key, int value) {
    return writeString(section, key, std::to_string(value));
}

bool IniProfile::deleteKey(const std::string& section, const std::string& key) {
    Document doc;
    if (!load(doc))
        return false;
    const auto range = findSection(doc.lines, section);
    // A missing section or key counts as deleted: true, and the file is not rewritten.
    if (!range)
        return true;
    const auto at = findKey(doc.lines, *range, key);
    if (!at)
        return true;
    doc.lines.erase(doc.lines.begin() + std::ptrdiff_t(*at));
    return save(doc);
}

bool IniProfile::deleteSection(const std::string& section) {
    Document doc;
    if (!load(doc))
        return false;
    const auto range = findSection(doc.lines, section);
    if (!range)
        return true;
    // Removes the header and everything up to the next header, comments and blank lines included;
    // only the first section of the name goes.
    doc.lines.erase(doc.lines.begin() + std::ptrdiff_t(range->header),
                    doc.lines.begin() + std::ptrdiff_t(range->end));
    return save(doc);
}

std::vector<std::string> IniProfile::sections() const {
    Document doc;
    std::vector<std::string> names;
    if (!load(doc))
        return names;
    for (const auto& line : doc.lines) {
        if (const auto name = sectionName(line))
            appendUnique(names, *name);
    }
    return names;
}

std::vector<std::string> IniProfile::keys(const std::string& section) const {
    Document doc;
    std::vector<std::string> names;
    if (!load(doc))
        return names;
    const auto range = findSection(doc.lines, section);
    if (!range)
        return names;
    for (size_t i = range->header + 1; i < range->end; ++i) {
        if (const auto name = keyName(doc.lines[i]))
            appendUnique(names, *name);
    }
    return names;
}

} // namespace platform
