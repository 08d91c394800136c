#pragma once

#include "platform/widgets/ModalDialog.h"

namespace model {
class CellCache;
}

#include <QString>

class QListWidget;
class QPushButton;

namespace editor {

// Every cell held in memory with its state and file; returns the cell chosen for opening.
class CDlgLoadedCircuit : public platform::ModalDialog {
    Q_OBJECT
public:
    // Lists the cells of cache in the states last marked on them.
    explicit CDlgLoadedCircuit(const model::CellCache& cache, QWidget* parent = nullptr);

    void OnInitDialog() override;
    void accept() override;

    // The list line of a cached cell in the given state.
    static QString LineFor(const QString& name, int state, const QString& path);
    // The cell name of a list line; empty when it holds none.
    static QString CellOfLine(const QString& line);

    QString m_strLine;
    QString m_strCell;

private:
    const model::CellCache& m_cache;
    QListWidget* m_pList;
    QPushButton* m_pOpen;
};

} // namespace editor
