#pragma once

#include "platform/widgets/ModalDialog.h"

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace netlist {

class SpiceSubcktImport;

// The window of the SPICE subcircuit import: the subcircuit, its terminal table with the
// kinds to confirm, the symbol mode and the output path. It edits a SpiceSubcktImport that
// has read its file; writing the cell is the caller's step after OK. The controls are
// filled from the import when the dialog is built.
class DlgSpiceNetRead : public platform::ModalDialog {
    Q_OBJECT
public:
    enum {
        IDD = 157,
        IDC_OUT_PATH = 1000,
        IDC_CITED_PATH = 1001,
        IDC_TERMINALS = 1002,
        IDC_GENERATE = 1003,
        IDC_CITE = 1004,
        IDC_SUBCKTS = 1019,
        IDC_UP = 1070,
        IDC_DOWN = 1071,
        IDC_SORT_ASC = 1072,
        IDC_SORT_DESC = 1073,
        IDC_BROWSE = 1074,
    };
    // Columns of the terminal table: "#", "name", then one per terminal kind.
    static constexpr int kFirstKindColumn = 2;

    explicit DlgSpiceNetRead(SpiceSubcktImport& import, QWidget* parent = nullptr);

    // Shows the dialog on an import whose subcircuits are read and the first one selected;
    // true after OK. Serves as the chooser of NetlistImport::ImportSpiceSubckt.
    static bool Choose(SpiceSubcktImport& import, QWidget* parent = nullptr,
                       const Runner& run = {});

    void OnSubcktSelChange();
    // A click in a kind column gives the row that kind; any click selects the row (-1 for
    // none).
    void OnTerminalClick(int row, int column);
    void OnMoveUp();
    void OnMoveDown();
    void OnSortAscending();
    void OnSortDescending();
    void OnBrowseCited();
    void OnModeChange();
    // Asks before an existing file is replaced; stays open on anything but Yes.
    void OnOkButton();

    int SelectedRow() const { return m_nSelRow; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The import's subcircuits, terminal table, mode and paths into the controls.
    void LoadImport();
    void FillTerminalList();
    void EnableModeControls();
    // The arrows move the selected row, in generate mode only.
    void EnableArrows();
    void UpdateData(bool save);
    void MoveSelected(int step);

    SpiceSubcktImport& m_import;
    int m_nSelRow = -1;
    QListWidget* m_lbSubckts;
    QTableWidget* m_listTerminals;
    QPushButton* m_btnUp;
    QPushButton* m_btnDown;
    QPushButton* m_btnSortDesc;
    QPushButton* m_btnSortAsc;
    QPushButton* m_btnBrowse;
    QButtonGroup* m_groupMode;
    QLineEdit* m_editCitedPath;
    QLineEdit* m_editOutPath;
};

} // namespace netlist
