/*
 * Lists every cell held in a cell cache, one line per cell built by LineFor from its state, name
 * and file path, with the full name kept in each row's UserRole data. The list is sorted by its
 * text and shown in a fixed-width font so the padded names line up. The open button is enabled
 * only while a row is current. Accepting records the chosen line and cell name in m_strLine and
 * m_strCell.
 */
#include "editor/CDlgLoadedCircuit.h"

#include "model/CCircuit.h"
#include "model/CellCache.h"
#include "model/Keywords.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

CDlgLoadedCircuit::CDlgLoadedCircuit(const model::CellCache& cache, QWidget* parent)
    : ModalDialog(parent), m_cache(cache) {
    setWindowTitle(QStringLiteral("メモリ上に展開されている回路一覧"));
    auto* layout = new QVBoxLayout(this);
    m_pList = Named(new QListWidget, 1002);
    // Sorting goes by the whole line, so rows group by state prefix, then by name.
    m_pList->setSortingEnabled(true);
    m_pList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_pList->setMinimumWidth(600);
    layout->addWidget(m_pList);
    auto* row = new QHBoxLayout;
    auto* back = Named(new QPushButton(QStringLiteral("戻る")), 2);
    back->setDefault(true);
    m_pOpen = Named(new QPushButton(QStringLiteral("開く")), 1);
    m_pOpen->setEnabled(false);
    row->addWidget(back);
    row->addStretch();
    row->addWidget(m_pOpen);
    layout->addLayout(row);
    connect(back, &QPushButton::clicked, this, &CDlgLoadedCircuit::reject);
    connect(m_pOpen, &QPushButton::clicked, this, &CDlgLoadedCircuit::accept);
    connect(m_pList, &QListWidget::currentRowChanged, this,
            [this](int row) { m_pOpen->setEnabled(row >= 0); });
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &CDlgLoadedCircuit::accept);
}

// Clamps the state to 0..3 to pick a prefix, so -1 gives "Edit  : " and 7 gives "Cached: ". Names
// of up to 19 characters are padded to 20; longer names get one space. For example, "and2" in
// state 2 with path p gives "Ref   : and2" plus 16 spaces, then " (p)".
QString CDlgLoadedCircuit::LineFor(const QString& name, int state, const QString& path) {
    static const char* const prefixes[] = {"Edit  : ", "Edit* : ", "Ref   : ", "Cached: "};
    const QString prefix = QString::fromLatin1(prefixes[std::clamp(state, 0, 3)]);
    const QString padded =
        name.size() > 19 ? name + QChar(' ') : (name + QString(27, QChar(' '))).left(20);
    return prefix + padded + QStringLiteral(" (") + path + QChar(')');
}

// Every prefix ends in ": ", so the name starts two characters after the first colon and runs to
// the next blank. "Ref   : and2    (p)" gives "and2", while a name that holds blanks comes back
// cut short. A line with no colon gives an empty name.
QString CDlgLoadedCircuit::CellOfLine(const QString& line) {
    const qsizetype colon = line.indexOf(QChar(':'));
    if (colon < 0)
        return {};
    const QString rest = line.mid(colon + 2);
    return rest.section(QChar(' '), 0, 0);
}

void CDlgLoadedCircuit::OnInitDialog() {
    const model::CellCache& cache = m_cache;
    for (const QString& name : cache.Names()) {
        const model::CCircuit* cell = cache.Lookup(name);
        // The row keeps the whole name: a name may hold blanks, which the line pads with.
        auto* row = new QListWidgetItem(LineFor(name, cell->m_nState, cell->m_strPathName));
        row->setData(Qt::UserRole, name);
        m_pList->addItem(row);
    }
    // No row is current after filling, so opening needs a choice first.
    m_pOpen->setEnabled(false);
}

void CDlgLoadedCircuit::accept() {
    const QListWidgetItem* row = m_pList->currentItem();
    // With no current row, both results are empty.
    m_strLine = row ? row->text() : QString();
    m_strCell = row ? row->data(Qt::UserRole).toString() : QString();
    QDialog::accept();
}

} // namespace editor
