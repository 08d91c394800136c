#include "OutputFile.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
mode_t CreationMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
} // namespace

OutputFile::~OutputFile() {
    Discard();
}

bool OutputFile::Create() {
    // A folder in the output's place would only fail at the final rename, after the other
    // outputs are in place.
    struct stat st {};
    if (::stat(m_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return false;
    std::vector<char> path(m_path.begin(), m_path.end());
    const std::string suffix = ".XXXXXX";
    path.insert(path.end(), suffix.begin(), suffix.end());
    path.push_back('\0');
    m_fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (m_fd < 0)
        return false;
    m_tempPath.assign(path.data());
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
        m_tempPath.clear();
    }
}
