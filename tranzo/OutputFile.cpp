#include "tranzo/OutputFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tranzo {

namespace {

mode_t CreationMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Opening for writing, without truncating, asks the same permissions that writing in place
// would; replacing by rename only asks for the folder, and would pass over another user's
// write-protected file.
bool MayReplace(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    // ENXIO: a pipe without a reader, which is there to be written.
    return errno == ENOENT || errno == ENXIO;
}

// Temporaries of unfinished outputs (a run has three), for the signal handler, where only
// lock-free atomics are safe to read.
std::atomic<const char*> g_unfinished[8];
static_assert(std::atomic<const char*>::is_always_lock_free);

void AddUnfinished(const char* path) {
    for (auto& slot : g_unfinished) {
        const char* empty = nullptr;
        if (slot.compare_exchange_strong(empty, path))
            return;
    }
}

void DropUnfinished(const char* path) {
    for (auto& slot : g_unfinished) {
        const char* held = path;
        slot.compare_exchange_strong(held, nullptr);
    }
}

extern "C" void RemoveUnfinishedAndEnd(int signal) {
    for (auto& slot : g_unfinished) {
        if (const char* path = slot.load())
            ::unlink(path);
    }
    // The handler was reset to the default action on entry; the signal raised again ends the
    // program as it would have without the handler once the handler returns.
    ::raise(signal);
}

} // namespace

void OutputFile::RemoveUnfinishedOnSignals() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = RemoveUnfinishedAndEnd;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
}

OutputFile::~OutputFile() {
    Discard();
}

bool OutputFile::Create() {
    // Checked before anything is written: a folder in the output's place would only fail at
    // the final rename, after the other outputs are in place.
    if (!MayReplace(m_path))
        return false;
    std::vector<char> path(m_path.begin(), m_path.end());
    const std::string suffix = ".XXXXXX";
    path.insert(path.end(), suffix.begin(), suffix.end());
    path.push_back('\0');
    m_fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (m_fd < 0)
        return false;
    m_tempPath.assign(path.data());
    AddUnfinished(m_tempPath.c_str());
    // mkstemp makes the file private; the finished output gets the usual permissions.
    ::fchmod(m_fd, CreationMode());
    return true;
}

bool OutputFile::Commit() {
    if (m_fd < 0)
        return false;
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (!closed || std::rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        Discard();
        return false;
    }
    DropUnfinished(m_tempPath.c_str());
    m_tempPath.clear();
    return true;
}

void OutputFile::Discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        DropUnfinished(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

} // namespace tranzo
