#pragma once

#include <QString>

namespace model {

class CCircuit;

// What the model asks of the document that edits a cell: the text macros of a symbol shown
// inside an instance name the viewed document and read its cell's Info entries, and the list
// of loaded cells tells an edited cell, and whether it has unsaved changes, by its document.
class ViewedDocument {
public:
    virtual ~ViewedDocument() = default;
    // The name the window shows for the document.
    virtual QString GetTitle() const = 0;
    // The full path of the document's file; empty while it was never saved.
    virtual QString GetPathName() const = 0;
    // The cell the document edits; may be null.
    virtual const CCircuit* GetCircuit() const = 0;
    // Whether the document has changes not yet saved.
    virtual bool IsModified() const = 0;
    // The cell was read again from its file, which another program had changed: what the
    // document kept of its former content (its undo snapshots) no longer belongs to it.
    virtual void CellReadAgain() {}
};

} // namespace model
