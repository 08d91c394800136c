#pragma once
// Qt's own dialogs and buttons (message-box answers, file, colour, font and print dialogs)
// speak Japanese like the rest of the programs. A GUI program calls this once at start.

class QCoreApplication;

namespace platform {

// Loads Qt's Japanese translation from Qt's translation folder; false when it is not installed,
// in which case Qt's texts stay English.
bool installQtJapanese(QCoreApplication& app);

} // namespace platform
