/*
 * Lets the user pick a folder from a directory tree or type one into an edit field. Choosing a
 * folder in the tree fills in the edit, and OK is enabled only while the path is not empty.
 * OnInitDialog opens the tree on the initial folder and keeps it scrolled into sight while the
 * model loads in the background. On accept, ConfirmPath checks the typed path and offers to create
 * a missing folder, and the dialog closes only when that check returns 0.
 */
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
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace editor {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

CPathDialog::CPathDialog(const QString& caption, const QString&, const QString& initialFolder,
                         QWidget* parent)
    : ModalDialog(parent), m_strInitial(initialFolder) {
    // The caption replaces the window title only when it is not empty.
    if (!caption.isEmpty())
        setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("選択されたフォルダ")));
    m_pEdit = Named(new QLineEdit, 14148);
    layout->addWidget(m_pEdit);
    m_pModel = new QFileSystemModel(this);
    // Only directories are shown, without "." and ".."; the model is rooted at the file system
    // root, so any folder path can be found.
    m_pModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_pModel->setRootPath(QDir::rootPath());
    m_pTree = Named(new QTreeView, 14145);
    m_pTree->setModel(m_pModel);
    // Only column 0, the name, stays visible.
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
    // textEdited fires only when the user types, not when OnSelectionChanged calls setText, so
    // typed text sets the path without moving the tree.
    connect(m_pEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_strPath = text;
        m_pOk->setEnabled(!m_strPath.isEmpty());
    });
}

void CPathDialog::OnInitDialog() {
    // An empty initial folder falls back to the current directory. The edit is filled only when
    // the start path is an existing directory; otherwise it stays empty and OK is disabled.
    const QString start = m_strInitial.isEmpty() ? QDir::currentPath() : m_strInitial;
    ShowFolder(QDir::cleanPath(start));
    m_pEdit->setText(QFileInfo(start).isDir() ? QDir::cleanPath(start) : QString());
    m_strPath = m_pEdit->text();
    m_pOk->setEnabled(!m_strPath.isEmpty());
}

void CPathDialog::ShowFolder(const QString& folder) {
    // The model returns an invalid index for a path it cannot resolve, and the tree is then left
    // as it is.
    const QModelIndex index = m_pModel->index(folder);
    if (!index.isValid())
        return;
    // The tree opens on the folder: every level above it expanded, the folder current.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        m_pTree->expand(up);
    m_pTree->setCurrentIndex(index);
    KeepInSight(index);
}

void CPathDialog::KeepInSight(const QPersistentModelIndex& index) {
    // The levels above the folder fill in, and are sorted, as the model reads them in the
    // background, which moves its row away from where the tree was scrolled. Until the user
    // chooses another folder or scrolls, the folder is brought back into sight after each such
    // change; the sort runs after the rows came in, so the scroll waits for the events already
    // queued.
    StopKeepingInSight();
    // The flag merges all the signals that arrive before the queued call into one scroll. The
    // scroll stops the watching altogether once the index is gone or another item has become
    // current.
    const auto scrollLater = [this, index] {
        if (m_bScrollPending)
            return;
        m_bScrollPending = true;
        QTimer::singleShot(0, this, [this, index] {
            m_bScrollPending = false;
            if (!index.isValid() || m_pTree->currentIndex() != index) {
                StopKeepingInSight();
                return;
            }
            m_pTree->scrollTo(index, QAbstractItemView::PositionAtCenter);
        });
    };
    m_keepInSight = {
        connect(m_pModel, &QFileSystemModel::directoryLoaded, this, scrollLater),
        connect(m_pModel, &QAbstractItemModel::rowsInserted, this, scrollLater),
        connect(m_pModel, &QAbstractItemModel::layoutChanged, this, scrollLater),
        connect(m_pTree->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
                [this] { StopKeepingInSight(); }),
    };
    scrollLater();
}

void CPathDialog::StopKeepingInSight() {
    for (const QMetaObject::Connection& c : m_keepInSight)
        disconnect(c);
    m_keepInSight.clear();
}

void CPathDialog::OnSelectionChanged() {
    const QString path = m_pModel->filePath(m_pTree->currentIndex());
    // Picking something that is not a directory clears the path and the edit, which disables OK.
    m_strPath = QFileInfo(path).isDir() ? path : QString();
    m_pEdit->setText(m_strPath);
    m_pOk->setEnabled(!m_strPath.isEmpty());
}

// Returns 0 when the path can be used, -1 when the user declines to create the folder, and
// otherwise CheckPath's nonzero code, after a warning. CheckPath is called with true first, and
// with false only after the user agrees to create a missing folder.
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
    // The path is taken from the edit, so the text as it stands when OK is pressed is what gets
    // checked. On failure, focus returns to the edit and the dialog stays open.
    m_strPath = m_pEdit->text();
    if (ConfirmPath(m_strPath) != 0) {
        m_pEdit->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace editor
