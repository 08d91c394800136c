#include "editor/CPathDialog.h"

#include "editor/FolderPathCheck.h"
#include "platform/core/Messages.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace editor {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

CPathDialog::CPathDialog(const QString& caption, const QString&, const QString& initialFolder,
                         QWidget* parent)
    : CirvoDialog(parent), m_strInitial(initialFolder) {
    if (!caption.isEmpty())
        setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("選択されたフォルダ")));
    m_pEdit = Named(new QLineEdit, 14148);
    layout->addWidget(m_pEdit);
    m_pModel = new QFileSystemModel(this);
    m_pModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_pModel->setRootPath(QDir::rootPath());
    m_pTree = Named(new QTreeView, 14145);
    m_pTree->setModel(m_pModel);
    for (int c = 1; c < m_pModel->columnCount(); ++c)
        m_pTree->hideColumn(c);
    layout->addWidget(m_pTree);
    auto* buttons = new QDialogButtonBox;
    m_pOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_pOk->setObjectName(QStringLiteral("1"));
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPathDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPathDialog::reject);
    layout->addWidget(buttons);
    connect(m_pTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CPathDialog::OnSelectionChanged);
    connect(m_pEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_strPath = text.left(259);
        m_pOk->setEnabled(!m_strPath.isEmpty());
    });
}

void CPathDialog::OnInitDialog() {
    const QString start = m_strInitial.isEmpty() ? QDir::currentPath() : m_strInitial;
    ShowFolder(QDir::cleanPath(start));
    m_pEdit->setText(QFileInfo(start).isDir() ? QDir::cleanPath(start) : QString());
    m_strPath = m_pEdit->text();
    m_pOk->setEnabled(!m_strPath.isEmpty());
}

void CPathDialog::ShowFolder(const QString& folder) {
    const QModelIndex index = m_pModel->index(folder);
    if (!index.isValid())
        return;
    // The tree opens on the folder: every level above it expanded, the folder current.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        m_pTree->expand(up);
    m_pTree->setCurrentIndex(index);
    m_pTree->scrollTo(index);
    // The levels fill in, and are sorted, as the model reads them, which moves the rows:
    // while the folder stays the chosen one, bring it back into sight after each level above
    // it has been read.
    disconnect(m_keepInSight);
    m_keepInSight =
        connect(m_pModel, &QFileSystemModel::directoryLoaded, this,
                [this, folder, index = QPersistentModelIndex(index)](const QString& path) {
                    if (!index.isValid() || m_pTree->currentIndex() != index) {
                        disconnect(m_keepInSight);
                        return;
                    }
                    if (folder.startsWith(path))
                        QTimer::singleShot(0, this, [this, index] {
                            if (index.isValid())
                                m_pTree->scrollTo(index);
                        });
                });
}

void CPathDialog::OnSelectionChanged() {
    const QString path = m_pModel->filePath(m_pTree->currentIndex());
    m_strPath = QFileInfo(path).isDir() ? path : QString();
    m_pEdit->setText(m_strPath);
    m_pOk->setEnabled(!m_strPath.isEmpty());
}

int CPathDialog::ConfirmPath(const QString& path) {
    auto report = [&](int c) {
        platform::messageBox(
            c == FolderPathCheck::Invalid
                ? QStringLiteral("The folder:\n\n%1\n\nis invalid. Please reenter.").arg(path)
                : QStringLiteral("The folder:\n\n%1\n\ncan not be created. Please "
                                 "double check.")
                      .arg(path),
            {}, MsgButtons::Ok, MsgIcon::Warning);
        return c;
    };
    int c = FolderPathCheck::CheckPath(path, true);
    if (c != 0)
        return report(c);
    if (QFileInfo(path).isDir())
        return 0;
    const MsgAnswer answer = platform::messageBox(
        QStringLiteral("The folder:\n\n%1\n\ndoes not exist. Do you want the folder to be "
                       "created?")
            .arg(path),
        {}, MsgButtons::YesNo, MsgIcon::Question);
    if (answer != MsgAnswer::Yes)
        return -1;
    c = FolderPathCheck::CheckPath(path, false);
    return c != 0 ? report(c) : 0;
}

void CPathDialog::accept() {
    m_strPath = m_pEdit->text().left(259);
    if (ConfirmPath(m_strPath) != 0) {
        m_pEdit->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace editor
