/*
 * Creates anonymous scratch files. mkostemp makes a unique close-on-exec file under $TMPDIR, or
 * under /tmp when that is unset or empty. The name is unlinked at once, so only the descriptor
 * keeps the file until the destructor closes it.
 */
#include "tranzo/WorkingFile.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace tranzo {

WorkingFile::~WorkingFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool WorkingFile::Create() {
    const char* dir = std::getenv("TMPDIR");
    std::string folder = (dir && *dir) ? dir : "/tmp";
    if (folder.back() != '/')
        folder += '/';
    m_name = folder + "tranzoXXXXXX";
    std::vector<char> path(m_name.begin(), m_name.end());
    path.push_back('\0');
    m_fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (m_fd < 0)
        return false;
    // m_name keeps the path with the X's filled in by mkostemp, for messages.
    m_name.assign(path.data());
    ::unlink(path.data());
    return true;
}

void WorkingFile::Empty() {
    // A file that cannot be emptied only keeps its pages until the run ends.
    (void)::ftruncate(m_fd, 0);
}

bool WorkingFile::Rewind() {
    return ::lseek(m_fd, 0, SEEK_SET) == 0;
}

} // namespace tranzo
