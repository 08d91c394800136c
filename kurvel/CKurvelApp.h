#pragma once

#include "graph/widgets/ViewerShell.h"

#include <memory>
#include <string>

namespace kurvel {

class CMainFrame;

// kurvel's start-up: the frame with its document, then the command line's file, its graph
// printed when the command line asks for that.
class CKurvelApp : public graph::CViewerApp {
public:
    CKurvelApp();
    ~CKurvelApp() override;

    // $XDG_CONFIG_HOME/kurvel.ini, or ~/.config/kurvel.ini.
    static std::string ProfilePath();

private:
    QWidget& CreateMainFrame(const std::string& iniPath) override;
    bool PrintFile(const platform::ShellCommand& command) override;
    bool OpenFile(const QString& file) override;
    void StartWithoutFile() override;

    std::unique_ptr<CMainFrame> m_pMainFrame;
};

} // namespace kurvel
