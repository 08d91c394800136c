#include "kurvel/CKurvelApp.h"

#include "kurvel/CMainFrame.h"
#include "platform/PrintRequest.h"

#include <QDir>
#include <QFileInfo>

namespace kurvel {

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
    m_command = platform::ParseShellCommand(arguments);
    switch (m_command.kind) {
    case platform::ShellCommand::Invalid:
        platform::ReportCommandFailure(QStringLiteral("Kurvel"));
        return false;
    case platform::ShellCommand::Print:
    case platform::ShellCommand::PrintTo:
        return m_pMainFrame->PrintDocumentFile(m_command);
    case platform::ShellCommand::Open:
        if (!m_pMainFrame->OpenDocumentFile(QFileInfo(m_command.file).absoluteFilePath()))
            return false;
        break;
    case platform::ShellCommand::Nothing:
        m_pMainFrame->OnFileNew();
        break;
    }
    m_pMainFrame->show();
    return true;
}

} // namespace kurvel
