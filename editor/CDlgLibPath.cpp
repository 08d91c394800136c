/*
 * Edits a list of library path sets in which the set at index 0 is always the current one: the tab
 * bar shows every set's name, while the name edit and the folder list show only set 0. Each change
 * to the folder list or name calls StoreCurrentSet to copy the widgets back into m_aSets[0], so
 * m_aSets stays in step with what is shown. Choosing another tab, making a new set or deleting one
 * rebuilds m_aSets in a new order and then calls RefreshSets, which rebuilds the widgets from set
 * 0. The caller fills m_aSets before OnInitDialog runs. On OK, the caller is warned if cells are
 * already loaded from files. Closing the window asks whether to discard the changes.
 */
#include "editor/CDlgLibPath.h"

#include "editor/CPathDialog.h"
#include "model/CCircuit.h"
#include "model/CellCache.h"
#include "platform/core/Messages.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace editor {

// Builds the tab bar, the name edit, the folder list with its side buttons, and the set and
// OK/cancel buttons. Nothing is filled in until OnInitDialog.
CDlgLibPath::CDlgLibPath(const model::CellCache& openCells, Runner run, QWidget* parent)
    : ModalDialog(parent), m_openCells(openCells), m_run(std::move(run)) {
    setWindowTitle(QStringLiteral("ライブラリパス選択＆設定"));
    auto* layout = new QVBoxLayout(this);
    m_pTabs = Named(new QTabBar, 1066);
    layout->addWidget(m_pTabs);
    auto* nameGroup = new QGroupBox(QStringLiteral("ライブラリパスセットの名前"));
    auto* nameLayout = new QHBoxLayout(nameGroup);
    m_pName = Named(new QLineEdit, 1000);
    nameLayout->addWidget(m_pName);
    layout->addWidget(nameGroup);
    auto* listGroup = new QGroupBox(QStringLiteral("ライブラリパスリスト"));
    auto* listLayout = new QHBoxLayout(listGroup);
    m_pList = Named(new QListWidget, 1002);
    listLayout->addWidget(m_pList, 1);
    auto* side = new QVBoxLayout;
    m_pUp = Named(new QPushButton(QStringLiteral("UP")), 3);
    m_pDown = Named(new QPushButton(QStringLiteral("DOWN")), 4);
    m_pDeleteFolder = Named(new QPushButton(QStringLiteral("削除")), 6);
    auto* add = Named(new QPushButton(QStringLiteral("追加...")), 7);
    for (QPushButton* b : {m_pUp, m_pDown, m_pDeleteFolder, add})
        side->addWidget(b);
    side->addStretch();
    listLayout->addLayout(side);
    layout->addWidget(listGroup);
    layout->addWidget(new QLabel(
        QStringLiteral("同一素子を複数のライブラリが含む場合では、上側のものが優先されます。")));
    auto* bottom = new QHBoxLayout;
    auto* newSet = Named(new QPushButton(QStringLiteral("新しいライブラリパスセットを生成")), 8);
    m_pDeleteSet = Named(new QPushButton(QStringLiteral("削除")), 9);
    bottom->addWidget(newSet);
    bottom->addStretch();
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("1"));
    buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("2"));
    bottom->addWidget(buttons);
    bottom->addWidget(m_pDeleteSet);
    layout->addLayout(bottom);

    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgLibPath::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgLibPath::reject);
    // Row -1 means no row is current, which turns the folder buttons off.
    connect(m_pList, &QListWidget::currentRowChanged, this, &CDlgLibPath::OnSelChangeList);
    connect(m_pDeleteFolder, &QPushButton::clicked, this, &CDlgLibPath::OnDeleteFolder);
    connect(m_pUp, &QPushButton::clicked, this, &CDlgLibPath::OnUp);
    connect(m_pDown, &QPushButton::clicked, this, &CDlgLibPath::OnDown);
    connect(add, &QPushButton::clicked, this, &CDlgLibPath::OnAddFolder);
    connect(newSet, &QPushButton::clicked, this, &CDlgLibPath::OnNewSet);
    connect(m_pDeleteSet, &QPushButton::clicked, this, &CDlgLibPath::OnDeleteSet);
    // textEdited fires only for user typing, not for setText, so the handlers' own setText calls
    // on m_pName do not re-enter OnChangeSetName.
    connect(m_pName, &QLineEdit::textEdited, this, &CDlgLibPath::OnChangeSetName);
    // currentChanged also fires for changes made in code, which is why RefreshSets blocks this
    // widget while it rebuilds the tabs.
    connect(m_pTabs, &QTabBar::currentChanged, this, &CDlgLibPath::OnSelChangeTab);
}

// Delete, up and down act on the current row, so they are enabled and disabled together.
void CDlgLibPath::SetFolderButtons(bool on) {
    m_pDeleteFolder->setEnabled(on);
    m_pUp->setEnabled(on);
    m_pDown->setEnabled(on);
}

void CDlgLibPath::OnInitDialog() {
    // RefreshSets and StoreCurrentSet index m_aSets[0], so at least one set must exist before
    // either runs.
    if (m_aSets.isEmpty())
        m_aSets.Append(model::LibPathSet{});
    SetFolderButtons(false);
    RefreshSets();
    // RefreshSets only copies set 0's name into m_strSetName, so each caller puts that name into
    // the edit itself.
    m_pName->setText(m_strSetName);
}

void CDlgLibPath::RefreshSets() {
    {
        // Without the blocker, removing and adding tabs would emit currentChanged and call
        // OnSelChangeTab, which reorders m_aSets while this loop reads it.
        const QSignalBlocker block(m_pTabs);
        while (m_pTabs->count() > 0)
            m_pTabs->removeTab(0);
        for (int i = 0; i < m_aSets.size(); ++i)
            m_pTabs->addTab(m_aSets[i].m_strName);
        // Tab 0 always stands for the current set, set 0.
        m_pTabs->setCurrentIndex(0);
    }
    m_strSetName = m_aSets[0].m_strName;
    // Blocks the list so clear and addItems do not call OnSelChangeList. The buttons are set
    // explicitly below.
    const QSignalBlocker block(m_pList);
    m_pList->clear();
    m_pList->addItems(m_aSets[0].m_listFolders);
    // The last remaining set cannot be deleted.
    m_pDeleteSet->setEnabled(m_aSets.size() != 1);
    SetFolderButtons(false);
}

// Reads the name from the edit, so a caller that changes m_pName must do so before calling this,
// or the old text is stored.
void CDlgLibPath::StoreCurrentSet() {
    m_strSetName = m_pName->text();
    m_aSets[0].m_strName = m_strSetName;
    QStringList folders;
    for (int i = 0; i < m_pList->count(); ++i)
        folders.append(m_pList->item(i)->text());
    m_aSets[0].m_listFolders = folders;
}

void CDlgLibPath::OnSelChangeList() {
    SetFolderButtons(m_pList->currentRow() >= 0);
}

void CDlgLibPath::OnDeleteFolder() {
    const int row = m_pList->currentRow();
    if (row < 0)
        return;
    // Remembers the deleted folder as the starting place for the next browse.
    m_strLastFolder = m_pList->item(row)->text();
    // takeItem hands ownership of the item to the caller, so it is deleted here.
    delete m_pList->takeItem(row);
    m_pList->setCurrentRow(-1);
    SetFolderButtons(false);
    StoreCurrentSet();
}

void CDlgLibPath::OnUp() {
    const int row = m_pList->currentRow();
    // Row 0 cannot move up, and -1 means nothing is selected.
    if (row <= 0)
        return;
    // The same item object is taken out and reinserted one row higher, for example from row 2 to
    // row 1, and the selection follows it.
    QListWidgetItem* item = m_pList->takeItem(row);
    m_pList->insertItem(row - 1, item);
    m_pList->setCurrentRow(row - 1);
    StoreCurrentSet();
}

void CDlgLibPath::OnDown() {
    const int row = m_pList->currentRow();
    // The last row cannot move down.
    if (row < 0 || row >= m_pList->count() - 1)
        return;
    QListWidgetItem* item = m_pList->takeItem(row);
    m_pList->insertItem(row + 1, item);
    m_pList->setCurrentRow(row + 1);
    StoreCurrentSet();
}

void CDlgLibPath::OnAddFolder() {
    // Saves the typed name so AddFolder can put it back into the edit after the chooser closes.
    m_strSetName = m_pName->text();
    // The first browse starts in the process's current directory.
    if (m_strLastFolder.isEmpty())
        m_strLastFolder = QDir::currentPath();
    CPathDialog chooser(QStringLiteral("ライブラリパス選択"), {}, m_strLastFolder, this);
    // If the chooser is cancelled, the set is still stored so the typed name is kept.
    if (chooser.DoModal(m_run) == IDOK)
        AddFolder(chooser.GetPathName());
    else
        StoreCurrentSet();
}

// Entries always end in '/' and are compared case-insensitively. For example, "C:/lib" becomes
// "C:/lib/", and it is not added if "c:/LIB/" is already listed. An empty choice adds nothing but
// still becomes the last folder.
void CDlgLibPath::AddFolder(const QString& chosen) {
    m_strLastFolder = chosen;
    if (!chosen.isEmpty()) {
        const QString entry = chosen.endsWith(QChar('/')) ? chosen : chosen + QChar('/');
        bool listed = false;
        for (int i = 0; i < m_pList->count(); ++i)
            if (m_pList->item(i)->text().compare(entry, Qt::CaseInsensitive) == 0)
                listed = true;
        if (!listed)
            m_pList->addItem(entry);
    }
    m_pName->setText(m_strSetName);
    StoreCurrentSet();
}

void CDlgLibPath::OnNewSet() {
    // Stores set 0 first; otherwise unsaved edits to the current set would be lost when the order
    // changes.
    StoreCurrentSet();
    model::LibPathSets sets;
    // The new set goes first and becomes current, and the others keep their order: [A,B] becomes
    // [new,A,B].
    sets.Append(model::LibPathSet(QStringLiteral("新規ライブラリパスセット"), {}));
    for (int i = 0; i < m_aSets.size(); ++i)
        sets.Append(m_aSets[i]);
    m_aSets = sets;
    RefreshSets();
    m_pName->setText(m_strSetName);
}

void CDlgLibPath::OnDeleteSet() {
    // Keeps at least one set.
    if (m_aSets.size() <= 1)
        return;
    model::LibPathSets sets;
    // Drops set 0, the current set, so the next one becomes current: [A,B,C] becomes [B,C].
    for (int i = 1; i < m_aSets.size(); ++i)
        sets.Append(m_aSets[i]);
    m_aSets = sets;
    RefreshSets();
    m_pName->setText(m_strSetName);
}

void CDlgLibPath::OnChangeSetName() {
    m_strSetName = m_pName->text();
    m_aSets[0].m_strName = m_strSetName;
    // setText moves the cursor to the end, so its position is saved and restored to let typing
    // continue where it was.
    const int cursor = m_pName->cursorPosition();
    // Rebuilds the tabs so tab 0 shows the name being typed.
    RefreshSets();
    m_pName->setText(m_strSetName);
    m_pName->setCursorPosition(cursor);
}

void CDlgLibPath::OnSelChangeTab(int index) {
    // Index 0 is already current, and -1 or an out-of-range index is ignored.
    if (index <= 0 || index >= m_aSets.size())
        return;
    StoreCurrentSet();
    model::LibPathSets sets;
    // The chosen set moves to the front and the rest keep their order: from [A,B,C], choosing
    // index 2 gives [C,A,B].
    sets.Append(m_aSets[index]);
    for (int i = 0; i < m_aSets.size(); ++i)
        if (i != index)
            sets.Append(m_aSets[i]);
    m_aSets = sets;
    RefreshSets();
    m_pName->setText(m_strSetName);
}

void CDlgLibPath::accept() {
    StoreCurrentSet();
    // Warns once if any cached cell has a file path, and stops at the first one found.
    for (const QString& name : m_openCells.Names())
        if (!m_openCells.Lookup(name)->m_strPathName.isEmpty()) {
            platform::messageBox(
                QStringLiteral("回路図を開いた状態でライブラリパスを変更する場合は、参照セルが"
                               "直ちに置き変わらず不具合を生じる可能性があります。\n回路を全て"
                               "閉じて開きなおすか、Trazelの再起動をお奨めします。"),
                {}, platform::MsgButtons::Ok, platform::MsgIcon::Information);
            break;
        }
    QDialog::accept();
}

void CDlgLibPath::closeEvent(QCloseEvent* event) {
    const auto answer = platform::messageBox(
        QStringLiteral("設定保存のためには、「閉じる」ボタンで終了してください。\n設定を破棄して"
                       "もよろしいですか？"),
        {}, platform::MsgButtons::YesNo, platform::MsgIcon::Question, 1);
    // The close itself is always refused. Only a Yes answer ends the dialog, through reject, so
    // the sets are never kept this way.
    event->ignore();
    if (answer == platform::MsgAnswer::Yes)
        reject();
}

} // namespace editor
