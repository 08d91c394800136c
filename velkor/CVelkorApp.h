#pragma once

#include <QStringList>

#include <memory>
#include <string>

class CMainFrame;

// velkor's start-up: the main frame, then what the command line asks for.
class CVelkorApp {
public:
    CVelkorApp();
    ~CVelkorApp();

    // arguments without the program name. An empty command line starts without a document;
    // otherwise the named file opens in a text window. False when that fails; the program
    // then ends.
    bool InitInstance(const QStringList& arguments, const std::string& iniPath = ProfilePath());
    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }

    // $XDG_CONFIG_HOME/velkor.ini, or ~/.config/velkor.ini.
    static std::string ProfilePath();

private:
    std::unique_ptr<CMainFrame> m_pMainFrame;
};
