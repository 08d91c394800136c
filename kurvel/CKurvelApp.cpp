/*
 * Connects kurvel's main frame to the shared viewer start-up. PrintFile, OpenFile and
 * StartWithoutFile all dereference m_pMainFrame, so they rely on CreateMainFrame having run first.
 */
#include "kurvel/CKurvelApp.h"

#include "kurvel/CMainFrame.h"

#include <QFileInfo>

namespace kurvel {

namespace {
const char* const kName = "Kurvel";
}

CKurvelApp::CKurvelApp() : CViewerApp(kName) {}

CKurvelApp::~CKurvelApp() = default;

std::string CKurvelApp::ProfilePath() {
    return CViewerApp::ProfilePath(kName);
}

QWidget& CKurvelApp::CreateMainFrame(const std::string& iniPath) {
    m_pMainFrame = std::make_unique<CMainFrame>(iniPath);
    return *m_pMainFrame;
}

bool CKurvelApp::PrintFile(const platform::ShellCommand& command) {
    return m_pMainFrame->PrintDocumentFile(command);
}

bool CKurvelApp::OpenFile(const QString& file) {
    // The path is made absolute before opening, so the recent-file list records a full path.
    return m_pMainFrame->OpenDocumentFile(QFileInfo(file).absoluteFilePath());
}

void CKurvelApp::StartWithoutFile() {
    m_pMainFrame->OnFileNew();
}

} // namespace kurvel
