#pragma once
// Lets a program that opens a file for editing learn which other programs, of which users, have
// it open for editing too, so that two designers sharing a folder know of each other before
// either saves.
//
// Each program marks the file with a marker of its own beside it: a symbolic link named
// "." + file name + "#" + host + "#" + process number, whose target reads
// "user@host:process:start" (start: when the process began, in clock ticks since boot, 0 where
// unknown). A link is made in one step, and its target can be read by everyone who may list the
// folder, whatever the umask: two users of one group both see it. It points nowhere and is never
// followed, and its name neither ends like a cell file nor is one a search asks for, so no file
// list, cell search or netlist takes it for a file.
//
// A marker only informs; nothing ever waits for one or is refused by one. A program that ended
// without removing its marker (a crash, a kill) leaves it stale: a marker of this host whose
// process is gone, or has been followed by another under its number, is not reported, and is
// removed by whoever looks. A marker of another host cannot be checked and is reported.

#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

// A program that has a file open for editing, as its marker names it.
struct FileEditor {
    std::string user;
    std::string host;
    pid_t pid = 0;
};

class EditMarker {
public:
    EditMarker() = default;
    ~EditMarker() { Remove(); }
    EditMarker(const EditMarker&) = delete;
    EditMarker& operator=(const EditMarker&) = delete;

    // Marks path as open for editing by this process, in place of the file it marked before.
    // False when no marker could be made (a folder this user may not write, a file system
    // without links): the file is edited all the same, only unannounced.
    bool Place(const std::string& path);
    // Takes this process's marker away, if it still stands.
    void Remove();
    // The marker's path; empty while none stands.
    const std::string& MarkerPath() const { return m_marker; }

    // The other programs, of this host or another, whose markers say they have path open for
    // editing, in the folder's order. Stale markers of this host are removed on the way.
    static std::vector<FileEditor> OthersEditing(const std::string& path);
    // Where this process marks path.
    static std::string MarkerPathOf(const std::string& path);

private:
    std::string m_marker;
    std::string m_target;
};

} // namespace platform
