#pragma once

#include "platform/ShellCommand.h"

#include <QStringList>

#include <memory>
#include <string>

namespace kurvel {

class CMainFrame;

// kurvel's start-up: the frame with its document, then the command line's file.
class CKurvelApp {
public:
    CKurvelApp();
    ~CKurvelApp();

    // arguments without the program name: an optional file to open, or "/p FILE" and
    // "/pt FILE PRINTER" to print its graph. False when that fails; the program then ends.
    bool InitInstance(const QStringList& arguments);
    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
    // A print request of the command line was carried out: the program ends without showing
    // its window.
    bool EndsAfterStart() const { return m_command.printsAndEnds(); }

    // $XDG_CONFIG_HOME/kurvel.ini, or ~/.config/kurvel.ini.
    static std::string ProfilePath();

private:
    std::unique_ptr<CMainFrame> m_pMainFrame;
    platform::ShellCommand m_command;
};

} // namespace kurvel
