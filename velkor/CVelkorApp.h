#pragma once

#include "graph/widgets/ViewerShell.h"

#include <memory>
#include <string>

namespace velkor {

class CMainFrame;

// velkor's start-up: the main frame, then what the command line asks for. An empty command
// line starts without a document; a file name opens in a text window; a print request prints
// the file's text.
class CVelkorApp : public graph::CViewerApp {
public:
    CVelkorApp();
    ~CVelkorApp() override;

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }

private:
    QWidget& CreateMainFrame(const std::string& iniPath) override;
    bool PrintFile(const platform::ShellCommand& command) override;
    bool OpenFile(const QString& file) override;

    std::unique_ptr<CMainFrame> m_pMainFrame;
};

} // namespace velkor
