#pragma once
// Puts new bytes in a file's place so that a failure at any point leaves the old file as it
// was. The bytes go to a temporary file beside the file; once they are all on the disk the
// temporary is renamed over it. Where a rename would take the file from its owner or group, or
// split it from its other hard links, the new bytes are instead copied into the file itself,
// after its old bytes have been secured in a second temporary file, from which they are put
// back if that copy fails.
//
// A symbolic link is followed and stays a link; an existing file keeps its owner, group and
// mode. An existing file this process may not write is refused, as writing it in place would
// be: renaming over it would otherwise bypass the protection its owner set.

#include <cstddef>
#include <string>
#include <sys/stat.h>

namespace platform {

// path with its last name cut (never inside a UTF-8 character) so that suffixBytes more still
// make a name its folder can hold.
std::string pathCutToFit(const std::string& path, std::size_t suffixBytes);

class FileReplacement {
public:
    explicit FileReplacement(std::string path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Creates the temporary file to write the new bytes into. False, with error(), when the
    // file is a folder, may not be written or no file can be made beside it.
    bool open();
    // The temporary file, open for writing; -1 when not open.
    int fd() const { return m_fd; }
    const std::string& temporaryPath() const { return m_tempPath; }

    // Puts the bytes written to fd() in the file's place and syncs what a power cut could
    // lose. False, with error(), when anything failed; the file then keeps its old bytes, with
    // two exceptions: when only the final folder sync failed (the new bytes are in place, not
    // known to be on the disk), and when old bytes could not be put back after a failed copy
    // into the file; they are then kept in oldBytesKeptIn().
    bool commit();
    // Drops the temporary; the file stays as it was. So does the destructor before commit().
    void discard();

    // The errno of the first failure, 0 when there was none.
    int error() const { return m_error; }
    const std::string& oldBytesKeptIn() const { return m_keptOldBytes; }

private:
    bool fail(int error);
    bool commitByRename();
    bool commitInPlace();
    bool keepIdentity(const struct stat& old);

    std::string m_path;
    std::string m_tempPath;
    std::string m_keptOldBytes;
    int m_fd = -1;
    int m_error = 0;
    bool m_inPlace = false;
};

} // namespace platform
