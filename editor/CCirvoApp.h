#pragma once

#include "editor/EditorHost.h"
#include "model/AppContext.h"
#include "model/EditorProfile.h"
#include "platform/core/RecentFileList.h"
#include "platform/widgets/CommandTable.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QDialog;
namespace model {
class CCircuit;
}

namespace editor {

class CCirvoDoc;
class CCirvoView;
class CMainFrame;

// The editor's application object: owns the shared objects of all documents (cell cache,
// library-path sets, folders in use, copy-and-paste store, settings), the open documents and
// the main frame, and plays the framework's part in opening and closing documents.
class CCirvoApp final : public EditorHost {
public:
    static constexpr int kVersion = 200;
    static constexpr int kRecentFiles = 16;

    explicit CCirvoApp(const QString& profilePath = model::EditorProfile::DefaultPath());
    ~CCirvoApp();
    CCirvoApp(const CCirvoApp&) = delete;
    CCirvoApp& operator=(const CCirvoApp&) = delete;

    // Start-up with the program's arguments (a cell file to open, or nothing for a new
    // document); false when the program is to end.
    bool InitInstance(const QStringList& args, bool show = true);
    int ExitInstance();

    model::AppContext& Context() override { return m_context; }
    model::EditorProfile& Profile() override { return m_profile; }
    CMainFrame* MainFrame() { return m_pMainFrame.get(); }
    ViewFrame* Frame() override;
    QWidget* DialogParent() override;
    const QStringList& RecentFiles() const override { return m_recent.files(); }

    // Documents, as the framework keeps them.
    CCirvoDoc* NewDocument();
    // The document of path: the open one (its window activated) or a newly opened one; null
    // when the file cannot be opened or the open is refused.
    CCirvoDoc* OpenDocumentFile(const QString& path) override;
    // Asks to save a modified document, then closes it with all its windows; false when the
    // user cancelled.
    bool CloseDocument(CCirvoDoc* doc, bool askToSave = true) override;
    // Ends the gesture in progress in every window of doc.
    void EndGestures(CCirvoDoc* doc);
    bool SaveModified(CCirvoDoc* doc);
    bool CloseAllDocuments() override;
    std::vector<CCirvoDoc*> Documents() const override;
    CCirvoDoc* FindDocument(const QString& path) const;
    void UpdateAllViews(CCirvoDoc* doc) override;

    // Recent-file list.
    bool IsRecentFile(const QString& path) const override { return m_recent.contains(path); }
    QString GetFirstRecentFile() const override { return m_recent.files().value(0); }
    void RemoveFirstRecentFile() override;
    void AddToRecentFileList(const QString& path) override;

    // Cell cache.
    model::CCircuit* RegisterNewCircuit(const QString& key) override;
    bool RemoveCircuit(const QString& name) override;
    bool HasCircuit(const QString& name) const;
    int MarkCircuitStates();
    int PurgeCachedCircuits();
    void SweepCellCache() override;
    void ReadChangedCellsAgain() override;
    bool AddCurrentDir(const QString& folder) override;

    // Application commands: their rows (new, open, recent files, settings, about), which
    // the main frame adds to its own.
    std::vector<platform::Command> Commands();
    void OnFileNew();
    void OnFileOpen();
    void OnAppAbout();
    void OnLibPath();
    void OnEditorReg();
    void OnHomePage();
    static QString AboutVersionLine();

    // Hooks to the dialogs a document command needs.
    QString PromptSaveFileName(const QString& proposed) override;
    QString ChooseLoadedCircuit() override;
    int ExecDialog(QDialog& dialog) override;

    // Test seams: replace the modal parts a test cannot answer.
    std::function<int(QDialog&)> execDialogHook;
    std::function<QString(const QString& proposed)> saveFileNameHook;
    std::function<QString()> openFileNameHook;

private:
    // Keeps a circuit that is leaving the cache alive for the undo snapshots, clipboard
    // copies and cached cells that still point at it, by moving those references to a kept
    // copy; then deletes it from the cache.
    void ReleaseCachedCircuit(const QString& name);
    bool IsReferencedOutsideCache(const model::CCircuit* cell) const;
    // Drops kept circuits that nothing points at any more.
    void DropUnreferencedKeptCircuits();

    model::AppContext m_context;
    model::EditorProfile m_profile;
    platform::RecentFileList m_recent;
    std::vector<std::unique_ptr<CCirvoDoc>> m_docs;
    std::vector<std::unique_ptr<model::CCircuit>> m_keptCircuits;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    int m_nUntitled = 0;
};

} // namespace editor
