#pragma once

#include <string>

namespace tranzo {

// A private scratch file (mkstemp) that one pass writes and the next reads back. Its name is
// removed as soon as it is open, so nothing is left behind however the run ends.
class WorkingFile {
public:
    WorkingFile() = default;
    ~WorkingFile();
    WorkingFile(const WorkingFile&) = delete;
    WorkingFile& operator=(const WorkingFile&) = delete;

    // Creates the file in $TMPDIR (or /tmp); false when that fails.
    bool Create();
    // Positions the file at its start for reading it back.
    bool Rewind();
    // Drops the contents once the next pass has read them, so that the pages they held serve
    // the files still to be written.
    void Empty();
    int Fd() const { return m_fd; }
    // The name template the file was made from, for messages.
    const std::string& Name() const { return m_name; }

private:
    int m_fd = -1;
    std::string m_name;
};

} // namespace tranzo
