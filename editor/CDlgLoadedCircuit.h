#pragma once

#include "editor/CirvoDialog.h"

#include <QString>

class QListWidget;
class QPushButton;

namespace editor {

// Every cell held in memory with its state and file; returns the cell chosen for opening.
class CDlgLoadedCircuit : public CirvoDialog {
    Q_OBJECT
public:
    explicit CDlgLoadedCircuit(QWidget* parent = nullptr);

    void OnInitDialog() override;
    void accept() override;

    // The list line of a cached cell in the given state.
    static QString LineFor(const QString& name, int state, const QString& path);
    // The cell name of a list line; empty when it holds none.
    static QString CellOfLine(const QString& line);

    QString m_strLine;
    QString m_strCell;

private:
    QListWidget* m_pList;
    QPushButton* m_pOpen;
};

} // namespace editor
