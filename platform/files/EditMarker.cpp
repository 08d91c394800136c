#include "platform/files/EditMarker.h"

#include "platform/files/Accounts.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <dirent.h>
#include <fstream>
#include <limits.h>
#include <memory>
#include <pwd.h>
#include <sstream>
#include <unistd.h>

namespace platform {

namespace {

// The name a marker or its target carries for this host: the characters that part the marker's
// fields never appear in it.
std::string HostName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    std::string host = name;
    for (char& c : host)
        if (c == '#' || c == '/' || c == ':' || c == '@')
            c = '_';
    return host;
}

// When the process began, in clock ticks since boot; 0 when it cannot be read. Told apart from
// the process number, it tells a live program from a later one that got its number.
std::uint64_t ProcessStart(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return 0;
    // The command name in parentheses may hold blanks and parentheses of its own.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    // The fields after the name start with the third; the start time is the 22nd.
    for (int i = 3; i <= 22; ++i)
        if (!(fields >> field))
            return 0;
    std::uint64_t start = 0;
    std::from_chars(field.data(), field.data() + field.size(), start);
    return start;
}

struct MarkerTarget {
    FileEditor editor;
    std::uint64_t start = 0;
};

bool ParseNumber(const std::string& text, auto& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// "user@host:pid:start"; false for any other text.
bool ParseTarget(const std::string& text, MarkerTarget& target) {
    const std::size_t lastColon = text.rfind(':');
    if (lastColon == std::string::npos || lastColon == 0)
        return false;
    const std::size_t pidColon = text.rfind(':', lastColon - 1);
    const std::size_t at = text.rfind('@', pidColon);
    if (pidColon == std::string::npos || at == std::string::npos || at == 0)
        return false;
    target.editor.user = text.substr(0, at);
    target.editor.host = text.substr(at + 1, pidColon - at - 1);
    return ParseNumber(text.substr(pidColon + 1, lastColon - pidColon - 1), target.editor.pid) &&
           target.editor.pid > 0 && ParseNumber(text.substr(lastColon + 1), target.start) &&
           !target.editor.host.empty();
}

std::string ReadLink(const std::string& path) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0)
        return {};
    target.resize(std::size_t(length));
    return target;
}

// Whether the process the marker names on this host still runs: one of its number exists and,
// where both are known, began when the marker says.
bool StillRuns(const MarkerTarget& target) {
    if (::kill(target.editor.pid, 0) != 0 && errno != EPERM)
        return false;
    const std::uint64_t start = ProcessStart(target.editor.pid);
    return target.start == 0 || start == 0 || start == target.start;
}

struct SplitPath {
    std::string folder; // with its "/", or empty for the current folder
    std::string name;
};

SplitPath Split(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {{}, path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string MarkerPrefix(const std::string& fileName) {
    return "." + fileName + "#";
}

} // namespace

std::string EditMarker::MarkerPathOf(const std::string& path) {
    const SplitPath split = Split(path);
    return split.folder + MarkerPrefix(split.name) + HostName() + "#" + std::to_string(::getpid());
}

bool EditMarker::Place(const std::string& path) {
    Remove();
    const std::string marker = MarkerPathOf(path);
    const std::string target = accountName(::geteuid()) + "@" + HostName() + ":" +
                               std::to_string(::getpid()) + ":" +
                               std::to_string(ProcessStart(::getpid()));
    // A marker of this number left by an earlier process of this host is stale by now.
    ::unlink(marker.c_str());
    if (::symlink(target.c_str(), marker.c_str()) != 0)
        return false;
    m_marker = marker;
    m_target = target;
    return true;
}

void EditMarker::Remove() {
    // Only the very marker this process made: another program may have put its own there since.
    if (!m_marker.empty() && ReadLink(m_marker) == m_target)
        ::unlink(m_marker.c_str());
    m_marker.clear();
    m_target.clear();
}

std::vector<FileEditor> EditMarker::OthersEditing(const std::string& path) {
    const SplitPath split = Split(path);
    const std::string prefix = MarkerPrefix(split.name);
    const std::string folder = split.folder.empty() ? std::string("./") : split.folder;
    std::vector<FileEditor> editors;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return editors;
    const std::string host = HostName();
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string marker = folder + name;
        MarkerTarget target;
        if (!ParseTarget(ReadLink(marker), target))
            continue;
        if (target.editor.host == host) {
            if (target.editor.pid == ::getpid())
                continue;
            if (!StillRuns(target)) {
                ::unlink(marker.c_str());
                continue;
            }
        }
        editors.push_back(std::move(target.editor));
    }
    return editors;
}

} // namespace platform
