/*
 * Shared start-up of the plot viewers. RunViewer sets up Qt, the Japanese texts, the message
 * service and the wait cursor, makes the viewer through makeApp and calls InitInstance.
 * InitInstance makes the main frame, then carries out the parsed command line through the viewer's
 * virtual hooks. The file also holds the version box and the two warnings for files or settings
 * that could not be written.
 */
#include "graph/widgets/ViewerShell.h"

#include "platform/core/CheckedFile.h"
#include "platform/core/Messages.h"
#include "platform/widgets/PrintRequest.h"
#include "platform/widgets/QtMessageService.h"
#include "platform/widgets/QtTranslations.h"
#include "platform/widgets/SaveWaitCursor.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>

#include <utility>

namespace graph {

CDlgViewerAbout::CDlgViewerAbout(const ViewerAbout& about, QWidget* parent) : ModalDialog(parent) {
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(%1)").arg(about.name));
    // windowIcon falls back to the application's icon; when neither is set the pixmap is null, and
    // the style's standard icon is used.
    QPixmap pixmap = windowIcon().pixmap(32, 32);
    if (pixmap.isNull())
        pixmap = style()->standardIcon(about.fallbackIcon).pixmap(32, 32);
    auto* icon = new QLabel(this);
    icon->setPixmap(pixmap);
    QDialogButtonBox* buttons = OkCancelButtons(QDialogButtonBox::Ok);
    auto* layout = new QGridLayout(this);
    // The icon spans both rows beside the name and the purpose, and the button sits in a third
    // column at the top.
    layout->addWidget(icon, 0, 0, 2, 1);
    layout->addWidget(new QLabel(about.name + QStringLiteral(" Version 1.0"), this), 0, 1);
    layout->addWidget(new QLabel(about.purpose, this), 1, 1);
    layout->addWidget(buttons, 0, 2, 2, 1, Qt::AlignTop);
}

CViewerApp::CViewerApp(QString name) : m_name(std::move(name)) {}

CViewerApp::~CViewerApp() = default;

std::string CViewerApp::ProfilePath(const QString& name) {
    // Unset or empty both lead to the default folder.
    QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config");
    // mkpath also succeeds when the folder exists; its result is not checked here.
    QDir().mkpath(folder);
    // For the name "Kurvel" with no XDG_CONFIG_HOME, this gives ~/.config/kurvel.ini under the
    // home folder.
    return (folder + QChar('/') + name.toLower() + QStringLiteral(".ini")).toStdString();
}

bool CViewerApp::InitInstance(const QStringList& arguments) {
    return InitInstance(arguments, ProfilePath(m_name));
}

bool CViewerApp::InitInstance(const QStringList& arguments, const std::string& iniPath) {
    // The frame is made before the command runs, so opening and printing have it; only the open
    // and empty cases show it.
    QWidget& frame = CreateMainFrame(iniPath);
    m_command = platform::ParseShellCommand(arguments);
    switch (m_command.kind) {
    case platform::ShellCommand::Invalid:
        platform::ReportCommandFailure(m_name);
        return false;
    case platform::ShellCommand::Print:
    case platform::ShellCommand::PrintTo:
        // Returns straight away, so the frame is never shown for a print request.
        return PrintFile(m_command);
    case platform::ShellCommand::Open:
        // A failed open returns false, and the program ends without showing its window.
        if (!OpenFile(m_command.file))
            return false;
        break;
    case platform::ShellCommand::Nothing:
        StartWithoutFile();
        break;
    }
    frame.show();
    return true;
}

void ReportUnsavedFile(const QString& path, const QString& appName) {
    platform::messageBox(platform::CheckedFile::withLastFailure(
                             path + QStringLiteral("\nファイルに保存できませんでした。")),
                         appName, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
}

void ReportUnsavedSettings(platform::OnceMessage& notice, const QString& iniPath,
                           const QString& appName) {
    notice.show(platform::CheckedFile::withLastFailure(
                    QStringLiteral("設定ファイル %1 に、最近使ったファイルの一覧を保存できません"
                                   "でした。")
                        .arg(iniPath)) +
                    QStringLiteral("\n文書の保存とは関係ありません。この表示は、終了するまで"
                                   "繰り返しません。"),
                appName, platform::MsgIcon::Warning);
}

int RunViewer(int argc, char** argv, std::unique_ptr<CViewerApp> (*makeApp)()) {
    QApplication app(argc, argv);
    // Installed before any window exists, so every text is translated from the start.
    platform::installQtJapanese(app);
    platform::QtMessageService messages;
    platform::setMessageService(&messages);
    const platform::SaveWaitCursor saveWaitCursor;
    // Made after the message service, so that it goes before it.
    const std::unique_ptr<CViewerApp> viewer = makeApp();
    QApplication::setApplicationName(viewer->Name());
    // mid(1) drops the program name; a failed start ends with exit code 1.
    if (!viewer->InitInstance(QApplication::arguments().mid(1)))
        return 1;
    // A print request ends with 0 without entering the event loop.
    if (viewer->EndsAfterStart())
        return 0;
    return app.exec();
}

} // namespace graph
