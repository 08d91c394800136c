#pragma once

#include "kurvel/CKurvelDoc.h"
#include "platform/core/Messages.h"
#include "platform/core/RecentFileList.h"
#include "platform/core/ShellCommand.h"
#include "platform/widgets/CommandTable.h"

#include <QMainWindow>

class QMenu;
class QToolBar;

namespace kurvel {

class CKurvelView;

// kurvel's single-document frame: menu, toolbar, the one document and its graph view, and the
// recent-file list of four entries.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kRecentFiles = 4;

    explicit CMainFrame(const std::string& iniPath, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Opens a RAW file into the document and the view; a message and false when it cannot be
    // read, the document then stays as it was.
    bool OpenDocumentFile(const QString& path);
    // A command line's print request: opens the file and prints its graph on the request's
    // printer; false, with a message, when the file or the printer is missing.
    bool PrintDocumentFile(const platform::ShellCommand& command);
    void OnFileNew();
    void OnFileOpen();

    QAction* Action(int id) const;
    const platform::CommandTable& Commands() const { return m_commands; }
    CKurvelView* View() const { return m_pView; }
    CKurvelDoc& Document() { return m_doc; }
    // The enable state of every command, as the update handlers give it.
    void UpdateCommands();

private:
    void AddCommands();
    void BuildMenus();
    void BuildToolBar();
    // After a change of the recent-file list: reports a list that could not be stored, then
    // rebuilds the menu.
    void RecentFilesChanged(bool stored);
    void RebuildRecentMenu();
    void UpdateTitle();
    void OnAppAbout();

    CKurvelDoc m_doc;
    CKurvelView* m_pView;
    platform::RecentFileList m_recent;
    platform::OnceMessage m_unsavedSettings;
    QToolBar* m_toolBar = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentAnchor = nullptr;
    QList<QAction*> m_recentActions;
    platform::CommandTable m_commands;
};

} // namespace kurvel
