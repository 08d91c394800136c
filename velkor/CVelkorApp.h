#pragma once

#include "platform/ShellCommand.h"

#include <QStringList>

#include <memory>
#include <string>

namespace velkor {

class CMainFrame;

// velkor's start-up: the main frame, then what the command line asks for.
class CVelkorApp {
public:
    CVelkorApp();
    ~CVelkorApp();

    // arguments without the program name. An empty command line starts without a document;
    // a file name opens in a text window; "/p FILE" and "/pt FILE PRINTER" print the file's
    // text. False when that fails; the program then ends.
    bool InitInstance(const QStringList& arguments, const std::string& iniPath = ProfilePath());
    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
    // A print request of the command line was carried out: the program ends without showing
    // its window.
    bool EndsAfterStart() const { return m_command.printsAndEnds(); }

    // $XDG_CONFIG_HOME/velkor.ini, or ~/.config/velkor.ini.
    static std::string ProfilePath();

private:
    std::unique_ptr<CMainFrame> m_pMainFrame;
    platform::ShellCommand m_command;
};

} // namespace velkor
