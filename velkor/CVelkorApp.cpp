#include "velkor/CVelkorApp.h"

#include "velkor/CMainFrame.h"

namespace velkor {

CVelkorApp::CVelkorApp() : CViewerApp(QStringLiteral("Velkor")) {}

CVelkorApp::~CVelkorApp() = default;

QWidget& CVelkorApp::CreateMainFrame(const std::string& iniPath) {
    m_pMainFrame = std::make_unique<CMainFrame>(iniPath);
    return *m_pMainFrame;
}

bool CVelkorApp::PrintFile(const platform::ShellCommand& command) {
    return m_pMainFrame->PrintDocumentFile(command);
}

bool CVelkorApp::OpenFile(const QString& file) {
    // Shown first, so the text window takes its final size before the text arrives: a window
    // sized after a large text has filled it lays out every line of it.
    m_pMainFrame->show();
    return m_pMainFrame->OpenDocumentFile(file) != nullptr;
}

} // namespace velkor
