/*
 * Chooses a cell file to place. The caller fills m_pCurrentDirs, m_pLibPathSet and, optionally,
 * m_pHostCell. The folder list shows the current dirs first, then the library folders. Picking a
 * folder relists its ".trz" and ".sue" entries through ListCells, and picking a cell stores its
 * name and enables OK. accept checks the choice and refuses a cell that would contain itself; on
 * success it saves the folder in m_strFolderSel, so the next OnInitDialog selects it again.
 */
#include "editor/CDlgIconInput.h"

#include "model/CCircuit.h"
#include "model/CellContainment.h"
#include "model/CellLoader.h"
#include "model/CellSearch.h"
#include "model/LibPathSet.h"
#include "platform/core/Messages.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

CDlgIconInput::CDlgIconInput(QWidget* parent) : ModalDialog(parent) {
    setWindowTitle(QStringLiteral("アイコン選択 ＆ 挿入"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("ライブラリパス：")));
    m_pFolders = Named(new QListWidget, 1019);
    m_pFolders->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(m_pFolders);
    auto* lower = new QHBoxLayout;
    m_pCells = Named(new QListWidget, 1002);
    m_pCells->setSortingEnabled(true);
    m_pCells->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lower->addWidget(m_pCells, 1);
    auto* buttons = new QDialogButtonBox(Qt::Vertical);
    m_pOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_pOk->setObjectName(QStringLiteral("1"));
    m_pOk->setDefault(true);
    buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
    lower->addWidget(buttons);
    layout->addLayout(lower);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgIconInput::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgIconInput::reject);
    connect(m_pFolders, &QListWidget::currentTextChanged, this,
            [this](const QString& folder) { ListCells(folder); });
    connect(m_pCells, &QListWidget::currentTextChanged, this, [this](const QString& cell) {
        m_strCell = cell;
        m_pOk->setEnabled(m_pCells->currentItem() != nullptr);
    });
    connect(m_pCells, &QListWidget::itemDoubleClicked, this, &CDlgIconInput::accept);
}

void CDlgIconInput::OnInitDialog() {
    // Signals stay blocked until the function returns, so clearing, refilling and setCurrentItem
    // never trigger ListCells; the cells are listed once, explicitly, at the end.
    const QSignalBlocker block(m_pFolders);
    m_pFolders->clear();
    if (m_pCurrentDirs)
        m_pFolders->addItems(*m_pCurrentDirs);
    if (m_pLibPathSet)
        m_pFolders->addItems(m_pLibPathSet->m_listFolders);
    // With no remembered folder, the first current dir is used, else the first library folder; if
    // both lists are empty the folder stays empty and no cells are listed.
    if (m_strFolderSel.isEmpty()) {
        if (m_pCurrentDirs && !m_pCurrentDirs->isEmpty())
            m_strFolderSel = m_pCurrentDirs->first();
        else if (m_pLibPathSet && !m_pLibPathSet->m_listFolders.isEmpty())
            m_strFolderSel = m_pLibPathSet->m_listFolders.first();
    }
    // A remembered folder that is no longer in the list gets no current item, but its cells are
    // still listed, and accept then falls back to m_strListedFolder.
    const auto matches = m_pFolders->findItems(m_strFolderSel, Qt::MatchExactly);
    if (!matches.isEmpty())
        m_pFolders->setCurrentItem(matches.first());
    ListCells(m_strFolderSel);
}

int CDlgIconInput::ListFiles(const QString& pattern) {
    m_aFiles.clear();
    const qsizetype slash = pattern.lastIndexOf(QChar('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : pattern.left(slash + 1);
    const QString glob = pattern.mid(slash + 1);
    const QDir dir(folder);
    // Only bare names are kept, and directories, hidden and system entries that match the glob are
    // included too.
    m_aFiles = dir.entryList({glob}, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System |
                                         QDir::NoDotAndDotDot);
    return int(m_aFiles.size());
}

int CDlgIconInput::AddFiles(const QString& pattern, QListWidget* list) {
    const int n = ListFiles(pattern);
    // Items are appended, so successive calls add to the list, while m_aFiles holds only the last
    // pattern's names.
    list->addItems(m_aFiles);
    return n;
}

void CDlgIconInput::ListCells(const QString& folder) {
    m_strListedFolder = folder;
    m_pCells->clear();
    if (!folder.isEmpty()) {
        // The folder text is joined directly to the glob, so a folder must end in "/": "cells"
        // gives "cells*.trz", which is matched in "." instead.
        AddFiles(folder + QStringLiteral("*") + QStringLiteral(".trz"), m_pCells);
        AddFiles(folder + QStringLiteral("*") + QStringLiteral(".sue"), m_pCells);
    }
    // OK stays disabled until the cells list's currentTextChanged reports a current item.
    m_pOk->setEnabled(false);
}

void CDlgIconInput::accept() {
    // Without a chosen folder the cells listed are those of the folder last listed.
    m_strFolder = m_pFolders->currentItem() ? m_pFolders->currentItem()->text() : m_strListedFolder;
    // The cell name is read again from the current item; with none, accept returns and the dialog
    // stays open.
    m_strCell = m_pCells->currentItem() ? m_pCells->currentItem()->text() : QString();
    if (m_strCell.isEmpty())
        return;
    // The self-containment check runs only when a host cell is set, and ChosenCell may read the
    // cell file to do it.
    if (m_pHostCell) {
        model::CCircuit* chosen = ChosenCell();
        if (model::WouldContainItself(*chosen, *m_pHostCell)) {
            // A cell inside itself would make a netlist that calls itself without end.
            platform::messageBox(model::SelfContainmentText(*chosen, *m_pHostCell), {},
                                 platform::MsgButtons::Ok, platform::MsgIcon::Warning);
            return;
        }
    }
    // The folder is remembered only for an accepted choice.
    m_strFolderSel = m_strFolder;
    QDialog::accept();
}

// Fills a temporary circuit with what FindFile locates for the folder and cell name, then returns
// what LoadCell gives for the cell name it found.
model::CCircuit* CDlgIconInput::ChosenCell() const {
    model::CCircuit found;
    model::CellSearch::FindFile(found, m_strFolder, m_strCell);
    return model::CellLoader::LoadCell(found, found.m_strCellName);
}

} // namespace editor
