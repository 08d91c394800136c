#include "CVelkorApp.h"

#include "CMainFrame.h"

#include <QDir>

CVelkorApp::CVelkorApp() = default;

CVelkorApp::~CVelkorApp() = default;

std::string CVelkorApp::ProfilePath() {
    QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config");
    QDir().mkpath(folder);
    return (folder + QStringLiteral("/velkor.ini")).toStdString();
}

bool CVelkorApp::InitInstance(const QStringList& arguments, const std::string& iniPath) {
    m_pMainFrame = std::make_unique<CMainFrame>(iniPath);
    if (!arguments.isEmpty() && !m_pMainFrame->OpenDocumentFile(arguments.first()))
        return false;
    m_pMainFrame->show();
    return true;
}
