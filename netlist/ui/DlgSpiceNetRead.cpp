/*
 * Lays out the SPICE subcircuit import window and keeps its controls in step with a
 * SpiceSubcktImport, which holds the subcircuit index, terminal names and kinds, symbol mode and
 * paths. The only state the dialog keeps itself is the selected row, m_nSelRow. Handlers that
 * change the subcircuit, mode or cited path first read the edits back with UpdateData(true), then
 * change the import, then refill the controls from it. Table actions ask the import to change and
 * rebuild the whole table with FillTerminalList. OK accepts only after the overwrite check;
 * writing the cell is left to the caller.
 */
#include "netlist/ui/DlgSpiceNetRead.h"

#include "netlist/import/ImportedCellFile.h"
#include "netlist/import/SpiceSubcktImport.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace netlist {

namespace {

// Each control's numeric id becomes its object name, as with the dialog's other controls.
QPushButton* MakeButton(int id, const QString& text) {
    auto* button = new QPushButton(text);
    button->setObjectName(QString::number(id));
    return button;
}

} // namespace

DlgSpiceNetRead::DlgSpiceNetRead(SpiceSubcktImport& import, QWidget* parent)
    : ModalDialog(parent), m_import(import) {
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("TRZファイル生成 (from SPICEネットリスト)"));

    m_lbSubckts = new QListWidget;
    m_lbSubckts->setObjectName(QString::number(IDC_SUBCKTS));
    auto* step1 = new QGroupBox(QStringLiteral("Step1 :サブサーキットの選択："));
    (new QVBoxLayout(step1))->addWidget(m_lbSubckts);

    auto* generate = new QRadioButton(QStringLiteral(".subcktの端子情報からシンボルを生成する"));
    generate->setObjectName(QString::number(IDC_GENERATE));
    auto* cite = new QRadioButton(QStringLiteral("他のTRZファイルから引用する"));
    cite->setObjectName(QString::number(IDC_CITE));
    // The group ids 0 and 1 are the values m_nSymbolMode takes. In mode 0 the terminal table is
    // used; in mode 1 the cited path is used.
    m_groupMode = new QButtonGroup(this);
    m_groupMode->addButton(generate, 0);
    m_groupMode->addButton(cite, 1);

    m_listTerminals = new QTableWidget;
    m_listTerminals->setObjectName(QString::number(IDC_TERMINALS));
    m_listTerminals->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listTerminals->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listTerminals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listTerminals->verticalHeader()->hide();
    m_listTerminals->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_listTerminals->setMinimumSize(380, 220);
    m_listTerminals->setShowGrid(true);
    // The filter on the viewport lets eventFilter see clicks on empty space below the rows, which
    // cellClicked never reports.
    m_listTerminals->viewport()->installEventFilter(this);
    m_btnUp = MakeButton(IDC_UP, QStringLiteral("↑"));
    m_btnDown = MakeButton(IDC_DOWN, QStringLiteral("↓"));
    m_btnSortDesc = MakeButton(IDC_SORT_DESC, QStringLiteral("降順ソート"));
    m_btnSortAsc = MakeButton(IDC_SORT_ASC, QStringLiteral("昇順ソート"));
    m_editCitedPath = new QLineEdit;
    m_editCitedPath->setObjectName(QString::number(IDC_CITED_PATH));
    m_btnBrowse = MakeButton(IDC_BROWSE, QStringLiteral("参照..."));

    auto* step2 = new QGroupBox(QStringLiteral("Step2: シンボルの作成"));
    auto* grid = new QGridLayout(step2);
    grid->addWidget(generate, 0, 0, 1, 3);
    grid->addWidget(
        new QLabel(QStringLiteral("下記の各端子の属性の初期値は端子名から類推したものです。\n"
                                  "端子属性部分を左クリックして正しく指定してください。")),
        1, 0, 1, 3);
    auto* arrows = new QVBoxLayout;
    arrows->addWidget(m_btnUp);
    arrows->addWidget(m_btnDown);
    arrows->addStretch();
    grid->addWidget(m_listTerminals, 2, 0, 1, 2);
    grid->addLayout(arrows, 2, 2);
    auto* sorts = new QHBoxLayout;
    sorts->addWidget(m_btnSortDesc);
    sorts->addWidget(m_btnSortAsc);
    sorts->addStretch();
    grid->addLayout(sorts, 3, 0, 1, 3);
    grid->addWidget(cite, 4, 0, 1, 3);
    grid->addWidget(m_editCitedPath, 5, 0, 1, 2);
    grid->addWidget(m_btnBrowse, 5, 2);

    m_editOutPath = new QLineEdit;
    m_editOutPath->setObjectName(QString::number(IDC_OUT_PATH));
    auto* step3 = new QGroupBox(QStringLiteral("Step3: 出力TRZファイル名："));
    (new QVBoxLayout(step3))->addWidget(m_editOutPath);

    // Ids 1 and 2 are the usual OK and Cancel ids. As the default button, OK is pressed by Enter.
    auto* ok = MakeButton(1, QStringLiteral("Step4: TRZファイル生成"));
    ok->setDefault(true);
    auto* cancel = MakeButton(2, QStringLiteral("キャンセル"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addStretch();
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(step1);
    layout->addWidget(step2);
    layout->addWidget(step3);
    layout->addLayout(buttons);

    connect(m_lbSubckts, &QListWidget::currentRowChanged, this,
            &DlgSpiceNetRead::OnSubcktSelChange);
    connect(m_listTerminals, &QTableWidget::cellClicked, this, &DlgSpiceNetRead::OnTerminalClick);
    connect(m_btnUp, &QPushButton::clicked, this, &DlgSpiceNetRead::OnMoveUp);
    connect(m_btnDown, &QPushButton::clicked, this, &DlgSpiceNetRead::OnMoveDown);
    connect(m_btnSortAsc, &QPushButton::clicked, this, &DlgSpiceNetRead::OnSortAscending);
    connect(m_btnSortDesc, &QPushButton::clicked, this, &DlgSpiceNetRead::OnSortDescending);
    connect(m_btnBrowse, &QPushButton::clicked, this, &DlgSpiceNetRead::OnBrowseCited);
    connect(m_groupMode, &QButtonGroup::idClicked, this, &DlgSpiceNetRead::OnModeChange);
    connect(ok, &QPushButton::clicked, this, &DlgSpiceNetRead::OnOkButton);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Runs last, so every control it fills exists.
    LoadImport();
}

bool DlgSpiceNetRead::Choose(SpiceSubcktImport& import, QWidget* parent, const Runner& run) {
    DlgSpiceNetRead dialog(import, parent);
    return dialog.DoModal(run) == IDOK;
}

void DlgSpiceNetRead::LoadImport() {
    {
        // Without the blocker, addItem and setCurrentRow would fire OnSubcktSelChange. That
        // handler would read the still-empty path edits into the import and overwrite its paths.
        const QSignalBlocker quiet(m_lbSubckts);
        for (int i = 0; i < m_import.m_aSubcktLines.size(); ++i)
            m_lbSubckts->addItem(m_import.GetSubcktName(i));
        m_lbSubckts->setCurrentRow(m_import.m_nSubckt);
    }
    // A freshly loaded table has no selected row, so both arrows start disabled.
    m_nSelRow = -1;
    FillTerminalList();
    EnableModeControls();
    UpdateData(false);
}

void DlgSpiceNetRead::UpdateData(bool save) {
    if (save) {
        m_import.m_strOutPath = m_editOutPath->text();
        // Any checked id other than 1, including -1 when nothing is checked, is stored as 0.
        m_import.m_nSymbolMode = m_groupMode->checkedId() == 1 ? 1 : 0;
        m_import.m_strCitedPath = m_editCitedPath->text();
        return;
    }
    m_editOutPath->setText(m_import.m_strOutPath);
    // Likewise, any mode other than 1 checks the generate button.
    m_groupMode->button(m_import.m_nSymbolMode == 1 ? 1 : 0)->setChecked(true);
    m_editCitedPath->setText(m_import.m_strCitedPath);
}

void DlgSpiceNetRead::FillTerminalList() {
    // The rows keep their place on the screen while the table is rebuilt.
    const int scroll = m_listTerminals->verticalScrollBar()->value();
    m_listTerminals->setUpdatesEnabled(false);
    // clear also drops the header items, so the column count and labels are set again on every
    // rebuild.
    m_listTerminals->clear();
    m_listTerminals->setColumnCount(6);
    m_listTerminals->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("name"),
                                                QStringLiteral("input"), QStringLiteral("ouput"),
                                                QStringLiteral("inout"), QStringLiteral("global")});
    m_listTerminals->setRowCount(m_import.GetRowCount());
    for (int r = 0; r < m_import.GetRowCount(); ++r) {
        auto* number = new QTableWidgetItem(QString::number(r + 1));
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_listTerminals->setItem(r, 0, number);
        m_listTerminals->setItem(r, 1, new QTableWidgetItem(m_import.m_aTermNames[r]));
        // Kind columns 2 to 5 stand for kinds 0 to 3. Only the column matching the terminal's kind
        // gets the mark; for example, kind 1 marks column 3. A kind outside 0 to 3 marks no
        // column.
        for (int kind = 0; kind < 4; ++kind) {
            auto* mark = new QTableWidgetItem(kind == m_import.m_aTermKinds[r] ? QStringLiteral("○")
                                                                               : QString());
            mark->setTextAlignment(Qt::AlignCenter);
            m_listTerminals->setItem(r, kFirstKindColumn + kind, mark);
        }
    }
    m_listTerminals->setColumnWidth(0, 28);
    for (int c = kFirstKindColumn; c < 6; ++c)
        m_listTerminals->setColumnWidth(c, 52);
    m_listTerminals->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // An m_nSelRow outside the current rows is shown as no selection, but the member itself is not
    // changed here.
    if (m_nSelRow < 0 || m_nSelRow >= m_import.GetRowCount())
        m_listTerminals->clearSelection();
    else
        m_listTerminals->selectRow(m_nSelRow);
    // Called after the selection is shown, so the arrows match the row count just loaded.
    EnableArrows();
    // Restored only after the rows are back; with fewer rows the scroll bar clamps the value.
    m_listTerminals->verticalScrollBar()->setValue(scroll);
    m_listTerminals->setUpdatesEnabled(true);
    m_listTerminals->setFocus();
}

void DlgSpiceNetRead::EnableModeControls() {
    const bool generate = m_import.m_nSymbolMode == 0;
    m_listTerminals->setEnabled(generate);
    m_btnSortDesc->setEnabled(generate);
    m_btnSortAsc->setEnabled(generate);
    m_editCitedPath->setEnabled(!generate);
    m_btnBrowse->setEnabled(!generate);
    EnableArrows();
}

void DlgSpiceNetRead::EnableArrows() {
    // The arrows need generate mode and a valid row. Up is off at row 0 and Down is off at the
    // last row. For example, with 5 rows and row 4 selected, Up is on and Down is off.
    const bool selected =
        m_import.m_nSymbolMode == 0 && m_nSelRow >= 0 && m_nSelRow < m_import.GetRowCount();
    m_btnUp->setEnabled(selected && m_nSelRow > 0);
    m_btnDown->setEnabled(selected && m_nSelRow + 1 < m_import.GetRowCount());
}

void DlgSpiceNetRead::OnSubcktSelChange() {
    // Reading the edits first keeps typed paths and mode. After SelectSubckt, UpdateData(false)
    // shows whatever paths and mode the import then holds.
    UpdateData(true);
    m_import.SelectSubckt(m_lbSubckts->currentRow());
    // The old row index would point into another subcircuit's terminals.
    m_nSelRow = -1;
    FillTerminalList();
    UpdateData(false);
}

void DlgSpiceNetRead::OnTerminalClick(int row, int column) {
    // The column maps to a kind by subtracting kFirstKindColumn; for example, a click in column 4
    // sets kind 2. Clicks in the number or name column only select.
    if (row >= 0 && row < m_import.GetRowCount() && column >= kFirstKindColumn && column < 6)
        m_import.SetKind(row, column - kFirstKindColumn);
    // Row -1, sent by eventFilter, clears the selection.
    m_nSelRow = row >= 0 && row < m_import.GetRowCount() ? row : -1;
    FillTerminalList();
}

void DlgSpiceNetRead::MoveSelected(int step) {
    if (m_nSelRow < 0)
        return;
    // MoveRow returns the row's index after the move. If it is unchanged, the table is not rebuilt
    // and the selection stays as it is.
    const int moved = m_import.MoveRow(m_nSelRow, step);
    if (moved == m_nSelRow)
        return;
    m_nSelRow = moved;
    FillTerminalList();
}

void DlgSpiceNetRead::OnMoveUp() {
    MoveSelected(-1);
}

void DlgSpiceNetRead::OnMoveDown() {
    MoveSelected(1);
}

void DlgSpiceNetRead::OnSortAscending() {
    // m_nSelRow keeps its index, so after sorting the highlight falls on whichever terminal now
    // sits at that row.
    m_import.SortRows(true);
    FillTerminalList();
}

void DlgSpiceNetRead::OnSortDescending() {
    m_import.SortRows(false);
    FillTerminalList();
}

void DlgSpiceNetRead::OnBrowseCited() {
    const QString path = QFileDialog::getOpenFileName(this);
    // An empty path means the file dialog was closed without a choice; nothing changes.
    if (path.isEmpty())
        return;
    // Reading first keeps the typed output path and mode; only the cited path is replaced.
    UpdateData(true);
    m_import.m_strCitedPath = path;
    UpdateData(false);
}

void DlgSpiceNetRead::OnModeChange() {
    // The clicked mode must reach the import before EnableModeControls reads it.
    UpdateData(true);
    EnableModeControls();
    FillTerminalList();
}

void DlgSpiceNetRead::OnOkButton() {
    UpdateData(true);
    // On refusal the dialog stays open, and the paths already read into the import remain there.
    if (!ImportedCellFile::ConfirmOverwrite(m_import.m_strOutPath))
        return;
    accept();
}

bool DlgSpiceNetRead::eventFilter(QObject* watched, QEvent* event) {
    // A click below the last row selects no row.
    if (watched == m_listTerminals->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            !m_listTerminals->indexAt(mouse->position().toPoint()).isValid())
            OnTerminalClick(-1, -1);
    }
    // Passing every event on leaves the table's own click handling intact.
    return ModalDialog::eventFilter(watched, event);
}

} // namespace netlist
