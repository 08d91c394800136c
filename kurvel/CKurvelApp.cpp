#include "CKurvelApp.h"

#include "CMainFrame.h"

#include <QDir>
#include <QFileInfo>

CKurvelApp::CKurvelApp() = default;

CKurvelApp::~CKurvelApp() = default;

std::string CKurvelApp::ProfilePath() {
    QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config");
    QDir().mkpath(folder);
    return (folder + QStringLiteral("/kurvel.ini")).toStdString();
}

bool CKurvelApp::InitInstance(const QStringList& arguments) {
    m_pMainFrame = std::make_unique<CMainFrame>(ProfilePath());
    if (arguments.isEmpty())
        m_pMainFrame->OnFileNew();
    else if (!m_pMainFrame->OpenDocumentFile(QFileInfo(arguments.first()).absoluteFilePath()))
        return false;
    m_pMainFrame->show();
    return true;
}
