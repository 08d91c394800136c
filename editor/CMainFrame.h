#pragma once

#include "editor/CmdUI.h"
#include "editor/EditorHost.h"

#include "platform/widgets/CommandTable.h"

#include <QMainWindow>
#include <QPointer>

#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

namespace editor {

class CCirvoDoc;
class CCirvoView;
class CChildFrame;

// The main window: menus, accelerators, toolbar, the two-pane status bar and the area of the
// schematic windows. Every command goes through the table, which asks the command's update
// rule first and ends a gesture before any command that does not keep it; the table holds the
// view's, the document's, the frame's and the application's commands, each in one row.
class CMainFrame : public QMainWindow, public ViewFrame {
    Q_OBJECT
public:
    // appCommands: the application's own rows, which work without a document.
    CMainFrame(EditorHost& host, std::vector<platform::Command> appCommands);
    ~CMainFrame() override;

    // False when the command is disabled or nobody handles it.
    bool RunCommand(int id);
    CmdUI QueryCommand(int id) const;
    void UpdateCommandUI() override;

    CChildFrame* AddView(CCirvoDoc* doc);
    std::vector<CChildFrame*> FramesOf(const CCirvoDoc* doc) const;
    std::vector<CChildFrame*> Frames() const;
    CChildFrame* ActiveFrame() const;
    CCirvoView* ActiveView() const;
    CCirvoDoc* ActiveDocument() const;
    void Activate(CChildFrame* frame);
    bool IsHiddenBehindMaximized(const CCirvoView* view) const override;
    std::size_t WindowCountOf(const CCirvoDoc* doc) const override { return FramesOf(doc).size(); }

    // "Trazel - " and the active document's title; called again when a title changes.
    void UpdateFrameTitle();
    void SetCursorPaneText(const QString& text) override;
    QString CursorPaneText() const;
    QMenu* BuildContextMenu(int resource, QWidget* parent) override;
    void RunViewKey(int key) override { m_commands.RunFocusedViewKey(key); }
    void RebuildMenus();
    const platform::CommandTable& Commands() const { return m_commands; }
    // The windows the window menu lists, in its order: the first nine in the order they were
    // opened, the active one always among them.
    std::vector<CChildFrame*> ListedFrames() const;
    // The window menu's list: a separator and one numbered entry per listed window, the
    // active one checked, then "その他のウィンドウ" when more windows are open; rebuilt
    // whenever the menu opens.
    void FillWindowList(QMenu* menu);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenuBar(int resource);
    void BuildToolbar();
    void AddCommands(std::vector<platform::Command> appCommands);
    void OnFilePrint(bool preview);
    void OnActiveFrameChanged();
    void OnMoreWindows();

    EditorHost& m_host;
    QMdiArea* m_pMdi;
    QToolBar* m_pToolBar;
    QLabel* m_pCursorPane;
    // Every command of the editor: its actions serve the menus and the toolbar, and its keys
    // are an accelerator table of the frame.
    platform::CommandTable m_commands;
    int m_nMenuResource = 0;
    // What FillWindowList added last, taken away before it adds again.
    std::vector<QAction*> m_windowListActions;
    // The frame that was active when the activation last changed.
    QPointer<CChildFrame> m_pLastActiveFrame;
};

} // namespace editor
