#include "velkor/CVelkorApp.h"

#include "platform/PrintRequest.h"
#include "velkor/CMainFrame.h"

#include <QDir>

namespace velkor {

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
    m_command = platform::ParseShellCommand(arguments);
    switch (m_command.kind) {
    case platform::ShellCommand::Invalid:
        platform::ReportCommandFailure(QStringLiteral("Velkor"));
        return false;
    case platform::ShellCommand::Print:
    case platform::ShellCommand::PrintTo:
        return m_pMainFrame->PrintDocumentFile(m_command);
    case platform::ShellCommand::Open:
        // Shown first, so the text window takes its final size before the text arrives: a
        // window sized after a large text has filled it lays out every line of it.
        m_pMainFrame->show();
        if (!m_pMainFrame->OpenDocumentFile(m_command.file))
            return false;
        break;
    case platform::ShellCommand::Nothing:
        break;
    }
    m_pMainFrame->show();
    return true;
}

} // namespace velkor
