#pragma once

#include "platform/core/Messages.h"
#include "platform/core/ShellCommand.h"
#include "platform/widgets/ModalDialog.h"

#include <QString>
#include <QStringList>
#include <QStyle>

#include <memory>
#include <string>

class QWidget;

namespace graph {

// What a plot viewer's version box says of it.
struct ViewerAbout {
    QString name;    // the program's name, as in "Kurvel Version 1.0"
    QString purpose; // the line under the version
    // Stands in for the program's icon while it has none.
    QStyle::StandardPixmap fallbackIcon = QStyle::SP_ComputerIcon;
};

// "ﾊﾞｰｼﾞｮﾝ情報(name)": the icon, name and version, purpose and OK.
class CDlgViewerAbout : public platform::ModalDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 100;
    explicit CDlgViewerAbout(const ViewerAbout& about, QWidget* parent = nullptr);
};

// A plot viewer's start-up: its main frame, then what the command line asks for. The viewer
// makes the frame and carries out each request on it.
class CViewerApp {
public:
    CViewerApp(const CViewerApp&) = delete;
    CViewerApp& operator=(const CViewerApp&) = delete;
    virtual ~CViewerApp();

    // The program's name, in its messages.
    const QString& Name() const { return m_name; }

    // arguments without the program name: an optional file to open, or "/p FILE" and
    // "/pt FILE PRINTER" to print it. False when that fails; the program then ends.
    bool InitInstance(const QStringList& arguments, const std::string& iniPath);
    // The same with the settings file of ProfilePath(Name()).
    bool InitInstance(const QStringList& arguments);
    // A print request of the command line was carried out: the program ends without showing
    // its window.
    bool EndsAfterStart() const { return m_command.printsAndEnds(); }

    // The settings file of a program: $XDG_CONFIG_HOME/name.ini, or ~/.config/name.ini, the
    // name in lower case; the folder is made when missing.
    static std::string ProfilePath(const QString& name);

protected:
    explicit CViewerApp(QString name);

    virtual QWidget& CreateMainFrame(const std::string& iniPath) = 0;
    virtual bool PrintFile(const platform::ShellCommand& command) = 0;
    virtual bool OpenFile(const QString& file) = 0;
    virtual void StartWithoutFile() {}

private:
    QString m_name;
    platform::ShellCommand m_command;
};

// Tells that the document file at path could not be written, with the system's reason;
// appName is the box's caption.
void ReportUnsavedFile(const QString& path, const QString& appName);
// Tells, through notice and so once in a run, that the recent-file list could not be stored in
// the settings file at iniPath, with the system's reason: the failure comes back with every
// file opened or saved, and has nothing to do with the document being saved.
void ReportUnsavedSettings(platform::OnceMessage& notice, const QString& iniPath,
                           const QString& appName);

// main() of a plot viewer: Qt with its Japanese texts, message boxes and the program's name,
// then the start-up of the viewer that makeApp gives, and the event loop.
int RunViewer(int argc, char** argv, std::unique_ptr<CViewerApp> (*makeApp)());

} // namespace graph
