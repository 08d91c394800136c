#pragma once

#include <QMdiSubWindow>

namespace editor {

class EditorHost;
class CCirvoDoc;
class CCirvoView;

// The window of one view of a document; its title names the document's cell and file.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    CChildFrame(EditorHost& host, CCirvoDoc* doc);

    CCirvoView* View() const { return m_pView; }
    CCirvoDoc* Document() const { return m_pDoc; }
    void UpdateTitle();
    static QString TitleFor(const CCirvoDoc& doc);
    // The window's row in the window menu and the window chooser: its title, with the
    // document's name in that of an unsaved document, which would otherwise not tell one
    // new schematic from another.
    QString ListTitle() const;

    // Set while the application closes the document, so closing asks nothing more.
    bool m_bClosingByApp = false;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    EditorHost& m_host;
    CCirvoDoc* m_pDoc;
    CCirvoView* m_pView;
};

} // namespace editor
