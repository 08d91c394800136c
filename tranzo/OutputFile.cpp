#include "tranzo/OutputFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace tranzo {

namespace {

// Opening for writing, without truncating, asks the same permissions that writing in place
// would; replacing by rename only asks for the folder, and would pass over another user's
// write-protected file. 0, or why the file may not be replaced.
int ReplaceError(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    // ENXIO: a pipe without a reader, which is there to be written.
    return errno == ENOENT || errno == ENXIO ? 0 : errno;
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
    // Every signal that ends a process by default and comes from outside it: a user, a shell,
    // a timer, a lost console reader or a processor-time limit.
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2,
                             SIGXCPU, SIGVTALRM, SIGPROF}) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = RemoveUnfinishedAndEnd;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
    // Past a file-size limit the write then fails with EFBIG, and the run ends as after any
    // failed write, removing what it made, instead of being killed with its temporaries left.
    ::signal(SIGXFSZ, SIG_IGN);
}

OutputFile::~OutputFile() {
    Discard();
}

bool OutputFile::Create() {
    // Checked before anything is written: a folder in the output's place would only fail at
    // the final rename, after the other outputs are in place.
    m_error = ReplaceError(m_path);
    if (m_error != 0)
        return false;
    if (!m_file.open()) {
        m_error = m_file.error();
        return false;
    }
    AddUnfinished(m_file.temporaryPath().c_str());
    return true;
}

bool OutputFile::Commit() {
    // The name stays known to the signal handler until the file is in place.
    const char* temporary = m_file.temporaryPath().c_str();
    const bool committed = m_file.commit();
    m_error = m_file.error();
    DropUnfinished(temporary);
    return committed;
}

void OutputFile::Discard() {
    DropUnfinished(m_file.temporaryPath().c_str());
    m_file.discard();
}

} // namespace tranzo
