#pragma once
// Shows that a save waits for another program that is saving the same file (up to ten
// seconds): a wait cursor and a line in the status bar of each main window that has one, for
// as long as it lives and the wait lasts.
//   platform::SaveWaitCursor waitCursor; // in main(), after the QApplication

#include <QString>

namespace platform {

class SaveWaitCursor {
public:
    SaveWaitCursor();
    ~SaveWaitCursor();
    SaveWaitCursor(const SaveWaitCursor&) = delete;
    SaveWaitCursor& operator=(const SaveWaitCursor&) = delete;

    // What the status bars say while a save waits.
    static QString waitingText();
    // Shows (true) or takes away (false) the sign of the wait.
    static void show(bool waiting);
};

} // namespace platform
