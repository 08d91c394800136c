/*
 * Holds an INI file as sections of raw lines: each keeps its header line, a body that runs up to
 * its last key line, and a tail of the lines after that. Each section has a key index, and the
 * document has a section index; both map lowered names to the first occurrence. load() fills the
 * lines through DeviceLines and builds the indexes, text() joins the lines again and save() writes
 * them through CheckedFile. Every edit changes the line vectors and then brings the indexes back
 * in step, because erasing a line or a section shifts the positions they store.
 */
#include "platform/core/IniDocument.h"

#include "platform/core/CheckedFile.h"
#include "platform/core/DeviceBytes.h"
#include "platform/text/CNumber.h"
#include "platform/text/TextLineReader.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string_view>

namespace platform {

namespace {

// Only space and tab count as blanks; any other control character stays part of a name or value.
constexpr std::string_view whitespace = " \t";

// An all-blank or empty input gives an empty view; "  a b\t" gives "a b".
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(whitespace);
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(whitespace);
    return s.substr(first, last - first + 1);
}

// Index key of a section or key name: blanks around a name never count.
std::string lowered(std::string_view s) {
    // Only ASCII A-Z is lowered; UTF-8 bytes stay as they are, so non-ASCII names compare byte for
    // byte.
    std::string out(trimmed(s));
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return out;
}

// The name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
    const auto t = trimmed(line);
    if (t.empty() || t.front() != '[')
        return std::nullopt;
    // A header without ']' takes the rest of the line as its name ("[abc" gives "abc"), and text
    // after ']' is ignored ("[ a ]x" gives "a").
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
    // The checks run in this order, so "[a=b]" is a section and ";a=b" is a comment, not a key.
    if (sectionName(line) || isComment(line))
        return std::nullopt;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    // "=x" is a key line whose name is empty, not a line without a key.
    return trimmed(line.substr(0, eq));
}

std::string_view valueOf(std::string_view line) {
    // Only lines that keyName accepted reach here, so '=' is present. The quotes are stripped only
    // in a matching pair: "abc" loses them, but "abc' and a lone " are kept.
    auto v = trimmed(line.substr(line.find('=') + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

bool hasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// A ']' would end the header early when the file is read back.
bool isWritableSectionName(std::string_view s) {
    return !hasLineBreak(s) && s.find(']') == std::string_view::npos;
}

// A key starting with '[' or ';' would read back as a section or a comment, and a blank key could
// not be found again.
bool isWritableKeyName(std::string_view s) {
    const auto t = trimmed(s);
    return !t.empty() && !hasLineBreak(s) && s.find('=') == std::string_view::npos &&
           t.front() != '[' && t.front() != ';';
}

// A value read as GetPrivateProfileInt reads it: the C library's string-to-int, except that no
// blank before the number is passed over (the line's own blanks are gone already).
int parseProfileInt(std::string_view value) {
    // The caller ensures value is not empty. Because only space and tab were trimmed, a value
    // starting with a form feed, for example, reads 0.
    const char first = value.front();
    if (first == ' ' || (first >= '\t' && first <= '\r'))
        return 0;
    return scanInteger(value).clamped();
}

} // namespace

bool IniDocument::load(const std::string& path) {
    // The document is reset before any check, so every early return leaves an empty document; the
    // leading unnamed section always exists.
    m_sections.assign(1, Section{});
    m_index.clear();
    QFile file(QString::fromStdString(path));
    if (!file.exists())
        return true;
    // A device or a pipe holds no settings to keep: reading one could wait for a writer
    // forever, or never end.
    if (const QFileInfo info(file); !info.isFile() && !info.isDir())
        return true;
    // Only plain files and folders get this far.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    DeviceLines lines(file, TextLineReader::ByteOrderMark::Skip,
                      TextLineReader::FinalCarriageReturn::Drop);
    // Non-key lines collect in the tail, and a key line first moves the tail into the body. This
    // keeps the body ending at a key line.
    for (std::string_view line; lines.next(line);) {
        if (sectionName(line)) {
            m_sections.push_back(Section{std::string(line), {}, {}, {}});
            continue;
        }
        Section& s = m_sections.back();
        if (!keyName(line)) {
            s.tail.emplace_back(line);
            continue;
        }
        s.body.insert(s.body.end(), std::make_move_iterator(s.tail.begin()),
                      std::make_move_iterator(s.tail.end()));
        s.tail.clear();
        s.body.emplace_back(line);
        // try_emplace keeps the first occurrence, so in "a=1" followed by "A=2" the key a reads 1.
        // The later line is kept but not indexed.
        s.keys.try_emplace(lowered(*keyName(line)), s.body.size() - 1);
    }
    // m_index is still empty here, because indexSections has not run yet.
    if (lines.failed()) {
        // A file read only in part is no file read: nothing of it is kept.
        m_sections.assign(1, Section{});
        return false;
    }
    indexSections();
    return true;
}

bool IniDocument::save(const std::string& path) const {
    const std::string bytes = text();
    return CheckedFile::writeAll(path, QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

std::string IniDocument::text() const {
    // Every line, the last included, ends in '\n', so a file without a final line end gains one.
    // The leading section has no header to write.
    std::string out;
    const auto add = [&out](const std::string& line) {
        out += line;
        out += '\n';
    };
    for (const Section& s : m_sections) {
        if (!s.header.empty())
            add(s.header);
        std::for_each(s.body.begin(), s.body.end(), add);
        std::for_each(s.tail.begin(), s.tail.end(), add);
    }
    return out;
}

void IniDocument::indexKeys(Section& section) {
    // The index is rebuilt from scratch, because erasing a body line shifts every later position.
    section.keys.clear();
    for (size_t i = 0; i < section.body.size(); ++i) {
        if (const auto name = keyName(section.body[i]))
            section.keys.try_emplace(lowered(*name), i);
    }
}

void IniDocument::indexSections() {
    m_index.clear();
    // This starts at 1 because section 0 has no header, so keys before the first header can never
    // be reached by name. Every other header came from a line sectionName accepted, so the
    // dereference holds.
    for (size_t i = 1; i < m_sections.size(); ++i)
        m_index.try_emplace(lowered(*sectionName(m_sections[i].header)), i);
}

// The pointer is invalidated by any later insertion into or erasure from m_sections.
IniDocument::Section* IniDocument::find(const std::string& section) {
    const auto it = m_index.find(lowered(section));
    return it == m_index.end() ? nullptr : &m_sections[it->second];
}

const IniDocument::Section* IniDocument::find(const std::string& section) const {
    return const_cast<IniDocument*>(this)->find(section);
}

IniDocument::Section& IniDocument::appendSection(const std::string& name) {
    // A blank line between sections, unless the file is empty or already ends in one.
    const Section& last = m_sections.back();
    // The last line of the whole document is looked for in the tail first, then the body, then the
    // header; an empty document gets no blank line. For example, a file ending in "x=1" gets an
    // empty line before "[new]".
    const std::string* lastLine = !last.tail.empty()     ? &last.tail.back()
                                  : !last.body.empty()   ? &last.body.back()
                                  : !last.header.empty() ? &last.header
                                                         : nullptr;
    if (lastLine && !trimmed(*lastLine).empty())
        m_sections.back().tail.emplace_back();
    Section s;
    s.header = "[" + name + "]";
    // The index is set to size() before emplace_back, which is where the new section lands. Only
    // unknown names reach here, because writeString calls this only when find() failed.
    m_index.try_emplace(lowered(*sectionName(s.header)), m_sections.size());
    return m_sections.emplace_back(std::move(s));
}

std::optional<std::string> IniDocument::value(const std::string& section,
                                              const std::string& key) const {
    const Section* s = find(section);
    if (!s)
        return std::nullopt;
    const auto it = s->keys.find(lowered(key));
    if (it == s->keys.end())
        return std::nullopt;
    return std::string(valueOf(s->body[it->second]));
}

std::string IniDocument::readString(const std::string& section, const std::string& key,
                                    const std::string& def) const {
    return value(section, key).value_or(def);
}

int IniDocument::readInt(const std::string& section, const std::string& key, int def) const {
    const auto v = value(section, key);
    return !v || v->empty() ? def : parseProfileInt(*v);
}

bool IniDocument::writeString(const std::string& section, const std::string& key,
                              const std::string& value) {
    // All checks come before any change, so a refused write does not even add a section.
    if (!isWritableSectionName(section) || !isWritableKeyName(key) || hasLineBreak(value))
        return false;
    Section* s = find(section);
    if (!s)
        s = &appendSection(section);
    // For a new key, the index points at the line about to be pushed; an existing key keeps its
    // first line.
    const auto [it, added] = s->keys.try_emplace(lowered(key), s->body.size());
    if (!added) {
        std::string& line = s->body[it->second];
        // Everything through '=' is kept as written, and the rest is replaced by the raw value:
        // "Name = \"old\"" becomes "Name =new".
        line = line.substr(0, line.find('=') + 1) + value;
        return true;
    }
    // After the last key of the section, so blank lines or comments before the next
    // section stay where they are.
    s->body.push_back(std::string(trimmed(key)) + "=" + value);
    return true;
}

bool IniDocument::writeInt(const std::string& section, const std::string& key, int value) {
    return writeString(section, key, std::to_string(value));
}

bool IniDocument::deleteKey(const std::string& section, const std::string& key) {
    Section* s = find(section);
    if (!s)
        return false;
    const auto it = s->keys.find(lowered(key));
    if (it == s->keys.end())
        return false;
    // Only the first occurrence is removed. With "a=1" then "a=2", deleting a makes "a=2" visible
    // after the re-index.
    s->body.erase(s->body.begin() + std::ptrdiff_t(it->second));
    // Comments that stood between the removed key and the tail now follow the last key.
    while (!s->body.empty() && !keyName(s->body.back())) {
        s->tail.insert(s->tail.begin(), std::move(s->body.back()));
        s->body.pop_back();
    }
    indexKeys(*s);
    return true;
}

bool IniDocument::deleteSection(const std::string& section) {
    const auto it = m_index.find(lowered(section));
    if (it == m_index.end())
        return false;
    // Only the first section of that name goes, with its tail. A later duplicate then becomes the
    // indexed one.
    m_sections.erase(m_sections.begin() + std::ptrdiff_t(it->second));
    indexSections();
    return true;
}

std::vector<std::string> IniDocument::sections() const {
    std::vector<std::string> names;
    for (size_t i = 1; i < m_sections.size(); ++i) {
        const auto name = *sectionName(m_sections[i].header);
        // Duplicate sections are listed once, by their first occurrence, with blanks trimmed and
        // case as written.
        if (m_index.at(lowered(name)) == i)
            names.emplace_back(name);
    }
    return names;
}

std::vector<std::string> IniDocument::keys(const std::string& section) const {
    std::vector<std::string> names;
    const Section* s = find(section);
    if (!s)
        return names;
    for (size_t i = 0; i < s->body.size(); ++i) {
        const auto name = keyName(s->body[i]);
        // at() always finds the name, because every key line's lowered name was indexed by its
        // first occurrence.
        if (name && s->keys.at(lowered(*name)) == i)
            names.emplace_back(*name);
    }
    return names;
}

} // namespace platform
