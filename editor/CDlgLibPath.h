#pragma once

#include "model/LibPathSets.h"
#include "platform/widgets/ModalDialog.h"

#include <QString>

namespace model {
class CellCache;
}
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;

namespace editor {

// Edits the library-path sets: one tab per set, the current set first; its name and its
// folders in search order.
class CDlgLibPath : public platform::ModalDialog {
    Q_OBJECT
public:
    // openCells: the cells in memory, warned about when the paths change; run shows the
    // folder chooser.
    CDlgLibPath(const model::CellCache& openCells, Runner run, QWidget* parent = nullptr);

    void OnInitDialog() override;
    void accept() override;

    void RefreshSets();
    void StoreCurrentSet();
    void OnSelChangeList();
    void OnDeleteFolder();
    void OnUp();
    void OnDown();
    void OnAddFolder();
    // Adds a chosen folder (the browse result) as OnAddFolder does.
    void AddFolder(const QString& chosen);
    void OnNewSet();
    void OnDeleteSet();
    void OnChangeSetName();
    void OnSelChangeTab(int index);

    model::LibPathSets m_aSets;
    QString m_strSetName;
    QString m_strLastFolder;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SetFolderButtons(bool on);

    const model::CellCache& m_openCells;
    Runner m_run;
    QTabBar* m_pTabs;
    QListWidget* m_pList;
    QLineEdit* m_pName;
    QPushButton* m_pUp;
    QPushButton* m_pDown;
    QPushButton* m_pDeleteFolder;
    QPushButton* m_pDeleteSet;
};

} // namespace editor
