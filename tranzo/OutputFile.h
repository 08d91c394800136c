#pragma once

#include "platform/files/FileReplacement.h"

#include <string>

namespace tranzo {

// An output file written under a temporary name beside its final place and put in its place
// only when the whole run succeeded, so a failed run leaves neither a half-written file nor a
// damaged earlier one. An earlier file keeps its owner, mode and links; a link is followed.
class OutputFile {
public:
    // Makes SIGINT, SIGTERM, SIGHUP and the other signals that end a program by default remove
    // the temporaries of every unfinished output before they end it as they otherwise would;
    // signals ignored at start stay so. SIGXFSZ is ignored: a write past the file-size limit
    // fails instead, and the run cleans up as after any failed write.
    static void RemoveUnfinishedOnSignals();

    explicit OutputFile(std::string path) : m_path(path), m_file(std::move(path)) {}
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False when the temporary cannot be made, or when an existing file at the path may not
    // be written (a folder, a write-protected file): it is then left as it is.
    bool Create();
    // Moves the finished file to its name; false when that fails (the temporary is removed).
    bool Commit();
    int Fd() const { return m_file.fd(); }
    const std::string& Path() const { return m_path; }
    // Why Create or Commit failed, as the system or the writer tells it.
    std::string ErrorText() const {
        return m_error == m_file.error() ? m_file.errorMessage()
                                         : platform::FileReplacement::errorText(m_error);
    }

private:
    void Discard();

    std::string m_path;
    platform::FileReplacement m_file;
    int m_error = 0;
};

} // namespace tranzo
