#pragma once

#include "editor/CirvoDialog.h"

#include <QString>
#include <QStringList>

class QListWidget;
class QPushButton;
namespace model {
class LibPathSet;
}

namespace editor {

// Chooses the cell to place: a folder of those in use and of the current library-path set,
// then a cell file (".trz" or ".sue") in it.
class CDlgIconInput : public CirvoDialog {
    Q_OBJECT
public:
    explicit CDlgIconInput(QWidget* parent = nullptr);

    void OnInitDialog() override;
    void accept() override;

    // File names in the folder of pattern (folder text + "*" + extension) matching it.
    int ListFiles(const QString& pattern);
    int AddFiles(const QString& pattern, QListWidget* list);

    const model::LibPathSet* m_pLibPathSet = nullptr;
    const QStringList* m_pCurrentDirs = nullptr;
    QString m_strCell;
    QString m_strFolder;
    QStringList m_aFiles;
    QString m_strFolderSel;

private:
    void ListCells(const QString& folder);

    QListWidget* m_pFolders;
    QListWidget* m_pCells;
    QPushButton* m_pOk;
    QString m_strListedFolder;
};

} // namespace editor
