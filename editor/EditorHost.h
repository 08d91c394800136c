#pragma once

#include "platform/widgets/ModalDialog.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

class QDialog;
class QMenu;
class QWidget;
namespace model {
class AppContext;
class CCircuit;
class EditorProfile;
} // namespace model

namespace editor {

class CCirvoDoc;
class CCirvoView;

// What a view asks of the main window around it.
class ViewFrame {
public:
    virtual void SetCursorPaneText(const QString& text) = 0;
    virtual bool IsHiddenBehindMaximized(const CCirvoView* view) const = 0;
    // Gives every menu item and button the state of its command's rule.
    virtual void UpdateCommandUI() = 0;
    virtual QMenu* BuildContextMenu(int resource, QWidget* parent) = 0;
    // Runs the command bound to a key the focused view got, whatever modifiers were held.
    virtual void RunViewKey(int key) = 0;
    virtual std::size_t WindowCountOf(const CCirvoDoc* doc) const = 0;

protected:
    ~ViewFrame() = default;
};

// What documents, their windows and the netlist commands ask of the running editor: the
// shared objects, the modal runner, the open documents and the recent-file list. The
// application implements it; they never see the application itself.
class EditorHost {
public:
    virtual model::AppContext& Context() = 0;
    virtual model::EditorProfile& Profile() = 0;
    // Runs a modal dialog; tests replace it to fill in the controls instead of a user.
    virtual int ExecDialog(QDialog& dialog) = 0;
    platform::ModalDialog::Runner DialogRunner() {
        return [this](QDialog& dialog) { return ExecDialog(dialog); };
    }
    // The main window, or null before it exists; dialogs open over it.
    virtual ViewFrame* Frame() = 0;
    virtual QWidget* DialogParent() = 0;

    virtual CCirvoDoc* OpenDocumentFile(const QString& path) = 0;
    virtual bool CloseDocument(CCirvoDoc* doc, bool askToSave = true) = 0;
    // Asks to save every modified document, then closes them all; false when cancelled.
    virtual bool CloseAllDocuments() = 0;
    virtual std::vector<CCirvoDoc*> Documents() const = 0;
    virtual void UpdateAllViews(CCirvoDoc* doc) = 0;
    virtual QString PromptSaveFileName(const QString& proposed) = 0;
    virtual QString ChooseLoadedCircuit() = 0;

    virtual const QStringList& RecentFiles() const = 0;
    virtual bool IsRecentFile(const QString& path) const = 0;
    virtual QString GetFirstRecentFile() const = 0;
    virtual void RemoveFirstRecentFile() = 0;
    virtual void AddToRecentFileList(const QString& path) = 0;

    virtual model::CCircuit* RegisterNewCircuit(const QString& key) = 0;
    virtual bool RemoveCircuit(const QString& name) = 0;
    virtual void SweepCellCache() = 0;
    // Reads again the cached cells whose files other programs changed and that have no unsaved
    // edits, and redraws the windows.
    virtual void ReadChangedCellsAgain() = 0;
    virtual bool AddCurrentDir(const QString& folder) = 0;

    // The view that drew its picture last: the others draw theirs again before a gesture.
    CCirvoView* m_pLastDrawnView = nullptr;

protected:
    ~EditorHost() = default;
};

} // namespace editor
