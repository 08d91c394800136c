#pragma once

#include "platform/widgets/ModalDialog.h"

#include <QPersistentModelIndex>
#include <QString>

#include <vector>

class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace editor {

// Chooses a folder in a tree or by typing its path; on OK the path is checked, and a missing
// folder is created with every missing level when the user agrees.
class CPathDialog : public platform::ModalDialog {
    Q_OBJECT
public:
    CPathDialog(const QString& caption, const QString& title, const QString& initialFolder,
                QWidget* parent = nullptr);

    void OnInitDialog() override;
    QString GetPathName() const { return m_strPath; }
    // 0 accepts; another value keeps the dialog open.
    int ConfirmPath(const QString& path);
    void accept() override;

private:
    void OnSelectionChanged();
    void ShowFolder(const QString& folder);
    void KeepInSight(const QPersistentModelIndex& index);
    void StopKeepingInSight();

    QString m_strInitial;
    QString m_strPath;
    QFileSystemModel* m_pModel;
    QTreeView* m_pTree;
    QLineEdit* m_pEdit;
    QPushButton* m_pOk;
    std::vector<QMetaObject::Connection> m_keepInSight;
    bool m_bScrollPending = false;
};

} // namespace editor
