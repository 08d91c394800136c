#pragma once

#include "platform/widgets/ModalDialog.h"

#include <QString>
#include <QStringList>

class QListWidget;
class QPushButton;
namespace model {
class CCircuit;
class LibPathSet;
} // namespace model

namespace editor {

// Chooses the cell to place: a folder of those in use and of the current library-path set,
// then a cell file (".trz" or ".sue") in it.
class CDlgIconInput : public platform::ModalDialog {
    Q_OBJECT
public:
    explicit CDlgIconInput(QWidget* parent = nullptr);

    void OnInitDialog() override;
    void accept() override;

    // The chosen cell, found from the chosen folder as a reference from there would find it,
    // and read into the cache when it is not there yet.
    model::CCircuit* ChosenCell() const;

    // File names in the folder of pattern (folder text + "*" + extension) matching it.
    int ListFiles(const QString& pattern);
    int AddFiles(const QString& pattern, QListWidget* list);

    const model::LibPathSet* m_pLibPathSet = nullptr;
    const QStringList* m_pCurrentDirs = nullptr;
    QString m_strCell;
    QString m_strFolder;
    QStringList m_aFiles;
    QString m_strFolderSel;
    // The cell the choice goes into, when known: a cell that would then contain itself is
    // refused with a message and the dialog stays open.
    const model::CCircuit* m_pHostCell = nullptr;

private:
    void ListCells(const QString& folder);

    QListWidget* m_pFolders;
    QListWidget* m_pCells;
    QPushButton* m_pOk;
    QString m_strListedFolder;
};

} // namespace editor
