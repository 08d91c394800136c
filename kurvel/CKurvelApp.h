#pragma once

#include <QStringList>

#include <memory>
#include <string>

class CMainFrame;

// kurvel's start-up: the frame with its document, then the command line's file.
class CKurvelApp {
public:
    CKurvelApp();
    ~CKurvelApp();

    // arguments without the program name: an optional file to open. False when the file
    // cannot be opened; the program then ends.
    bool InitInstance(const QStringList& arguments);
    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }

    // $XDG_CONFIG_HOME/kurvel.ini, or ~/.config/kurvel.ini.
    static std::string ProfilePath();

private:
    std::unique_ptr<CMainFrame> m_pMainFrame;
};
