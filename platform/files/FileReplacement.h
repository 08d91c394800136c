#pragma once
// Puts new bytes in a file's place so that a failure at any point leaves the old file as it
// was. The bytes go to a temporary file beside the file; once they are all on the disk the
// temporary is renamed over it. Where a rename would take the file from its owner or group,
// split it from its other hard links, or the folder takes no new file, the new bytes are
// instead copied into the file itself (from a temporary in the private folder, $TMPDIR or
// /tmp, when not beside it). Before that copy the old bytes are kept, complete and synced (and
// only then given the name), in name + ".before-save" beside the file (or in the private folder
// when its folder takes no new file; "-2", "-3" ... follow the name while an earlier copy is
// there). They are put back from it if the copy fails, and it is removed once the new bytes are in
// the file and synced: a save cut short leaves it for the user. The copy goes only into the very
// file that was checked at open(), never through a link or another file put at its name since,
// and under a lock that another saver of the file, through any of its names, waits for, for a
// bounded time (SaveLock); a save that cannot be locked is refused. A file that is a mount point of
// its own, where no rename reaches, is written in place too. A folder whose files cannot be removed
// again (append-only, immutable) gets no temporary.
//
// A chain of symbolic links is followed and stays as it is; a link to a file not made yet gets
// that file made. An existing file keeps its owner, group and mode. An existing file this
// process may not write is refused, as writing it in place would be: renaming over it would
// otherwise bypass the protection its owner set. A device or a pipe is written directly, never
// replaced: a pipe only while a program reads it (ENXIO otherwise, without waiting); a disk or
// a socket is refused (ENOTSUP). Every file this writer makes is made exclusively, never
// through a link.

#include <cstddef>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

class SaveLock;

// path with its last name cut (never inside a UTF-8 character) so that suffixBytes more still
// make a name its folder can hold.
std::string pathCutToFit(const std::string& path, std::size_t suffixBytes);

// True when a file made in folder could not be removed again: an append-only or immutable
// folder (chattr +a, +i) takes new names but gives none back, so no temporary goes there.
bool keepsEveryEntry(const std::string& folder);

class FileReplacement {
public:
    explicit FileReplacement(std::string path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Creates the temporary file to write the new bytes into. False, with error(), when the
    // file is a folder, may not be written or no file can be made beside it.
    bool open();
    // The temporary file (the device or pipe itself when written directly), open for writing;
    // -1 when not open.
    int fd() const { return m_fd; }
    // write(2) to fd(); a pipe whose reader has gone fails with EPIPE, without a signal.
    ssize_t write(const void* bytes, std::size_t size);
    const std::string& temporaryPath() const { return m_tempPath; }

    // Puts the bytes written to fd() in the file's place and syncs what a power cut could
    // lose. False, with error(), when anything failed; the file then keeps its old bytes, with
    // two exceptions: when only the final folder sync failed (the new bytes are in place, not
    // known to be on the disk), and when old bytes could not be put back after a failed copy
    // into the file; they are then kept in oldBytesKeptIn(). A device or pipe written directly
    // has taken the bytes as they were written: commit() only closes it.
    bool commit();
    // Drops the temporary; the file stays as it was. So does the destructor before commit().
    void discard();

    // The errno of the first failure, 0 when there was none.
    int error() const { return m_error; }
    // What a failure with error means for a file being saved, for a message: the system's
    // own text, or what this writer found where that would mislead.
    static std::string errorText(int error);
    // errorText(error()), followed by what the writer knows more: who holds the file when
    // another program is saving it, why it could not be locked.
    std::string errorMessage() const;
    const std::string& oldBytesKeptIn() const { return m_keptOldBytes; }

private:
    bool fail(int error);
    bool openDirect(const struct stat& old);
    bool commitDirect();
    bool commitByRename();
    bool commitInPlace();
    int openCheckedFile(SaveLock& lock);
    int keepOldCopy(int file, std::string& oldPath);
    bool keepIdentity(const struct stat& old);

    std::string m_path;
    std::string m_tempPath;
    std::string m_keptOldBytes;
    std::string m_errorDetail;
    dev_t m_checkedDevice = 0;
    ino_t m_checkedInode = 0;
    int m_fd = -1;
    int m_error = 0;
    bool m_inPlace = false;
    bool m_direct = false;
};

} // namespace platform
