#pragma once

#include "model/UndoHistory.h"
#include "model/ViewedDocument.h"
#include "platform/files/EditMarker.h"

#include <QString>

#include <memory>

namespace model {
class CCircuit;
}

namespace editor {

class EditorHost;

// One open cell. The document edits the cached circuit of its cell (it does not own it) and
// owns a ring of 300 snapshots for undo, which share the elements an edit left unchanged.
class CCirvoDoc : public model::ViewedDocument {
public:
    static constexpr int kUndoSlots = 300;

    explicit CCirvoDoc(EditorHost& host);
    ~CCirvoDoc() override;
    CCirvoDoc(const CCirvoDoc&) = delete;
    CCirvoDoc& operator=(const CCirvoDoc&) = delete;

    // Framework identity of the document.
    QString GetPathName() const override { return m_strPathName; }
    QString GetTitle() const override { return m_strTitle; }
    const model::CCircuit* GetCircuit() const override { return m_pCircuit; }
    void SetPathName(const QString& path);
    bool IsModified() const override { return m_bModified; }
    // Its cell was read again from the file another program changed: the undo ring starts
    // anew from what the file holds.
    void CellReadAgain() override;
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
    // The text after the last "/" up to the last "."; empty without either.
    QString GetModuleName() const;
    static QString ModuleNameOf(const QString& path);

    // Lifecycle.
    bool OnNewDocument(const QString& title);
    bool OnOpenDocument(const QString& path);
    // Save As prompt when path is empty; false when refused, cancelled or not written.
    bool DoSave(const QString& path, bool replace = true);
    bool OnSaveDocument(const QString& path);
    void OnCloseDocument();
    void RevertCircuit();

    // Undo ring and edit commit.
    void PushUndo();
    void CommitEdit();
    void OnEditUndo();
    bool CanUndo() const { return m_undo.CanUndo(); }
    const model::UndoHistory& UndoHistory() const { return m_undo; }

    // Document commands.
    void OnEnterChild();
    void OnReturnToParent();
    bool CanReturnToParent() const { return !m_strParentPath.isEmpty(); }
    bool CanEnterChild() const;
    void OnLoadedCircuit();
    void OnNetSim();
    void ExecExtCom(int n);
    bool EnableExtCom(int n) const;
    void OnImportSpice();
    void OnImportVerilog();

    // Elements reference the cached cells; true when a snapshot still points at cell.
    bool SnapshotsReference(const model::CCircuit* cell) const;
    void RebindSnapshots(const model::CCircuit* from, model::CCircuit* to);

    model::CCircuit* m_pCircuit = nullptr;
    QString m_strParentPath;
    QString m_strHierarchyText;
    QString m_strLastIconFolder;

private:
    // The framework's write of the cell file; false (with a message) when it failed.
    bool WriteCellFile(const QString& path);
    // Whether the cell can be handed to the netlist dialog (it has been saved).
    bool CheckSavedForNetlist() const;
    // Whether path may be written: a file written elsewhere since this document read or saved
    // it is replaced only when the user says so.
    bool MayOverwrite(const QString& path) const;
    // Marks the cell's file as open here and tells the user of the other programs that have
    // it open for editing.
    void AnnounceEditing(const QString& path);

    // Tells other programs that this one has the cell's file open.
    platform::EditMarker m_marker;

    EditorHost& m_host;
    model::UndoHistory m_undo{kUndoSlots};
    QString m_strPathName;
    QString m_strTitle;
    bool m_bModified = false;
};

} // namespace editor
