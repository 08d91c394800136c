#pragma once
// Keeps two in-place saves of one file, through any of its names and in any processes, from
// writing into each other: the second waits, for a bounded time, until the first is done.
//
// An exclusive lock (flock) on the file alone is not enough: on a FUSE file system (bindfs,
// sshfs, ntfs-3g) each name of a hard-linked file is an inode of its own to the kernel, so both
// savers would be granted it; and any user who may read the file may lock it. The saves
// therefore meet at a lock file named after the device and inode number the file system reports
// for the file, which all its names share, in the first of the lock folders (/run/lock,
// /dev/shm, /tmp: sticky and writable by all) that serves. A folder serves unless the file
// cannot be had there (read-only, full, something else at its name) or it is not the savers'
// own: a lock file that belongs to, or is locked by, a user who may not write the saved file is
// passed over for the next folder, so such a user cannot hold saves up. Where no folder serves,
// the save is refused with each folder's reason; a lock file is never silently done without.
// A lock file goes when its save is done, and one a save that was killed left is removed by the
// next in-place save of its owner (or of root).
//
// The file's own lock is still taken, for other programs that lock it, but only a holder who
// may write the file is waited for. A holder counts as one only when it is shown to be: its
// process, as /proc/locks names it, still runs and (where this user may look) still holds the
// lock, and this user sees that its user may write the file. A lock kept by a child of a
// process that ended, or by a process this user cannot see, holds no save up; so savers of two
// users meet only where /proc shows each the other's processes (not under hidepid). Whoever
// holds a save up longer than the wait is named in the refusal, by process and user.

#include <chrono>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace platform {

// Told when a save begins to wait for another saver of its file (true) and when that wait ends
// (false), so that a window can show that it waits; the writer itself shows nothing. An empty
// function (the default) is told nothing.
using SaveWaitNotice = std::function<void(bool waiting)>;
void setSaveWaitNotice(SaveWaitNotice notice);

// The folders lock files are looked for in, in order; an empty list puts back the system's
// (/run/lock, /dev/shm, /tmp). For tests, which cannot make the system's folders fail.
void setSaveLockFolders(std::vector<std::string> folders);

// The lock file every save of the file with this device and inode number meets at first; empty
// when no lock folder is at hand.
std::string saveLockPath(dev_t device, ino_t inode);

class SaveLock {
public:
    SaveLock() = default;
    ~SaveLock() { unlock(); }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Locks file, open for writing, against every other saver of it. False, with why() and
    // errno set to EWOULDBLOCK when another one held it for longer than the writer waits, or
    // to ENOLCK when no lock folder serves.
    bool lock(int file);
    // Lets the next saver in.
    void unlock();
    // Why lock() failed, for the message: who holds the file and what to do, or why no lock
    // folder served.
    const std::string& why() const { return m_why; }

private:
    enum class Outcome { Locked, Busy, NoPlace };
    struct HeldPlace {
        int fd;
        std::string path;
    };

    Outcome lockAll(int file, const struct stat& saved);
    Outcome lockIdentity(const struct stat& saved);
    Outcome lockPlace(const std::string& path, bool create, const struct stat& saved);
    bool holdsPlace(const std::string& path) const;
    Outcome lockFile(int file, const struct stat& saved);
    void releaseAll();
    // Waits one poll before the next try; false once the wait has run out.
    bool waitForTheOtherSaver();

    std::vector<HeldPlace> m_places;
    int m_lockedFile = -1;
    // What each lock folder that did not serve said, and who holds the lock last found held.
    std::vector<std::string> m_problems;
    std::string m_holder;
    std::string m_why;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_waiting = false;
};

} // namespace platform
