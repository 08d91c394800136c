#pragma once
// Keeps two in-place saves of one file, through any of its names and in any processes, from
// writing into each other: the second waits, for a bounded time, until the first is done.
//
// An exclusive lock (flock) on the file alone is not enough: on a FUSE file system (bindfs,
// sshfs, ntfs-3g) each name of a hard-linked file is an inode of its own to the kernel, so both
// savers would be granted it. The saves therefore also meet at a lock file named after the
// device and inode number the file system reports for the file, which all its names share, in a
// folder every user may make files in (/run/lock, /dev/shm or /tmp: sticky and writable by
// all). The file's own lock is still taken, for other programs that lock it. Where neither
// lock can be had (no such folder, a file system without locks) the file is written unlocked.

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>

namespace platform {

// Told when a save begins to wait for another saver of its file (true) and when that wait ends
// (false), so that a window can show that it waits; the writer itself shows nothing. An empty
// function (the default) is told nothing.
using SaveWaitNotice = std::function<void(bool waiting)>;
void setSaveWaitNotice(SaveWaitNotice notice);

// The lock file every save of the file with this device and inode number meets at; empty when
// no folder for it is at hand.
std::string saveLockPath(dev_t device, ino_t inode);

class SaveLock {
public:
    SaveLock() = default;
    ~SaveLock() { unlock(); }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Locks file, open for writing, against every other saver of it; false, with errno set to
    // EWOULDBLOCK, when another one held it for longer than the writer waits.
    bool lock(int file);
    // Lets the next saver in; the file's own lock goes when the file is closed.
    void unlock();

private:
    bool lockIdentity(dev_t device, ino_t inode);
    bool lockFile(int file);
    // Waits one poll before the next try; false once the wait has run out.
    bool waitForTheOtherSaver();

    int m_identityLock = -1;
    std::string m_identityPath;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_waiting = false;
};

} // namespace platform
