#pragma once

#include "platform/core/Messages.h"
#include "platform/core/RecentFileList.h"
#include "platform/core/ShellCommand.h"
#include "platform/widgets/CommandTable.h"

#include <QMainWindow>
#include <QMap>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QToolBar;

namespace velkor {

class CChildFrame;
class CVelkorDoc;
class CVelkorGraphView;
class CVelkorView;

// velkor's multi-document main frame: its documents, their text and graph windows, the menu
// of the active window, the toolbar, the status bar and the recent-file list of five entries.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kRecentFiles = 5;
    // Which menu the menu bar shows: that of the main frame alone, of a text window or of a
    // graph window.
    enum class MenuKind { MainFrame, Text, Graph };

    explicit CMainFrame(const std::string& iniPath, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // A new empty document in a text window.
    CVelkorDoc* OnFileNew();
    // Opens the file in a text window, or activates the document that has it open; nullptr,
    // after a message, when it cannot be read.
    CVelkorDoc* OpenDocumentFile(const QString& path);
    // A command line's print request: opens the file and prints its text list on the
    // request's printer; false, with a message, when the file or the printer is missing.
    bool PrintDocumentFile(const platform::ShellCommand& command);
    void OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    // Closes the active document with all its windows, after the save prompt.
    void OnFileClose();
    // Command 32776: one more graph window on the active document.
    CChildFrame* OnGraphWindow();

    // The save prompt of a document whose text was changed: true when it may be closed.
    bool SaveModified(CVelkorDoc& doc);
    // The document's windows, text window first.
    QList<CChildFrame*> FramesOf(const CVelkorDoc& doc) const;
    std::vector<CVelkorDoc*> Documents() const;

    CChildFrame* MDIGetActive() const;
    CVelkorDoc* GetActiveDocument() const;
    CVelkorView* ActiveTextView() const;
    CVelkorGraphView* ActiveGraphView() const;
    QMdiArea* MdiArea() const { return m_mdiArea; }

    MenuKind CurrentMenu() const { return m_menuKind; }
    // The command as the menu bar shown now carries it.
    QAction* Action(int id) const;
    // The command tables: of every window, of text windows, of graph windows.
    std::vector<const platform::CommandTable*> CommandTables() const {
        return {&m_common, &m_textOnly, &m_graphOnly};
    }
    QStringList MenuTitles() const;
    // Status-bar pane text, pane 0 being the message pane.
    QString StatusPaneText(int pane) const;
    const platform::RecentFileList& Recent() const { return m_recent; }
    // The enable and check state of every command, as the update handlers give it.
    void UpdateCommands();
    // Files dropped on the window open as documents.
    void OnDropFiles(const QStringList& paths);

    // A child frame asks to close: true when it may.
    bool OnChildClose(CChildFrame& frame);

    // Stands in for the file chooser of Save As: given the proposed name, gives the chosen
    // one (an existing file's overwrite already confirmed), empty when cancelled.
    std::function<QString(const QString& proposed)> saveFileNameHook;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct DocEntry;

    void CreateActions();
    void BuildMenus();
    QMenu* BuildFileMenu(MenuKind kind);
    QMenu* BuildMenu(const QString& title, const platform::CommandTable& commands,
                     std::initializer_list<int> ids);
    void BuildToolBar();
    void BuildStatusBar();
    void ShowMenu(MenuKind kind);
    // After a change of the recent-file list: reports a list that could not be stored, then
    // rebuilds the menu.
    void RecentFilesChanged(bool stored);
    void RebuildRecentMenu();

    CVelkorDoc& AddDocument(const QString& title);
    // Lets a closing window ask OnChildClose.
    std::function<bool(CChildFrame&)> ChildCloseHandler();
    CChildFrame* CreateTextFrame(CVelkorDoc& doc);
    CChildFrame* CreateGraphFrame(CVelkorDoc& doc);
    void AddFrame(CChildFrame* frame);
    void DestroyDocument(CVelkorDoc& doc);
    void DeleteFrames(DocEntry& entry);
    bool DoSave(CVelkorDoc& doc, const QString& path);
    // False when the user would rather keep a file written elsewhere than save over it.
    static bool MayReplaceFile(const CVelkorDoc& doc, const QString& path);
    // Save As: the name the user chooses, unless another window has that file open.
    bool SaveUnderNewName(CVelkorDoc& doc);
    QString PromptSaveFileName(const QString& proposed);
    // The other document that has the file at path open, if any.
    CVelkorDoc* OtherDocumentOf(const QString& path, const CVelkorDoc& doc) const;
    DocEntry* EntryOf(const CVelkorDoc& doc) const;
    void UpdateFrameTitles(CVelkorDoc& doc);
    void OnChildActivated(QMdiSubWindow* window);
    void UpdateTitle();
    void OnAppAbout();
    void OnWindowNew();
    void OnFilePrintSetup();

    QMdiArea* m_mdiArea;
    platform::RecentFileList m_recent;
    std::vector<std::unique_ptr<DocEntry>> m_docs;
    int m_nUntitledCount = 0;
    MenuKind m_menuKind = MenuKind::MainFrame;
    platform::CommandTable m_common;
    platform::CommandTable m_textOnly;
    platform::CommandTable m_graphOnly;
    QMap<MenuKind, QList<QAction*>> m_menus;
    QList<QMenu*> m_fileMenus;
    QList<QAction*> m_recentAnchors;
    QList<QAction*> m_recentActions;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_panes[5] = {};
    std::unique_ptr<QPrinter> m_printer;
    platform::OnceMessage m_unsavedSettings;
};

} // namespace velkor
