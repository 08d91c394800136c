#pragma once

#include "netlist/import/NetlistImport.h"
#include "platform/widgets/ModalDialog.h"

#include <QString>
#include <QStringList>

#include <optional>

class QLineEdit;
class QListWidget;

namespace netlist {

// The module chooser of the Verilog import: one module of the netlist and the path of the
// cell file to generate, proposed next to the netlist and replaced whenever another module
// is chosen.
class DlgVerilogNetRead : public platform::ModalDialog {
    Q_OBJECT
public:
    enum { IDD = 158, IDC_OUTPUT_PATH = 1000, IDC_MODULE_LIST = 1019 };

    explicit DlgVerilogNetRead(QWidget* parent = nullptr);

    // Shows the chooser for the modules of the netlist; nothing after Cancel. Serves as
    // the chooser of NetlistImport::ImportVerilogModule.
    static std::optional<NetlistImport::VerilogChoice> Choose(const QStringList& moduleNames,
                                                              const QString& verilogPath,
                                                              QWidget* parent = nullptr,
                                                              const Runner& run = {});

    // Fills the list from m_aModuleNames, selects the first module and proposes its path.
    void OnInitDialog() override;
    void OnSelChangeModuleList();
    // Asks before an existing file is replaced; stays open on anything but Yes.
    void OnClickedOk();

    QString m_strOutputPath;
    QString m_strVerilogPath;
    QStringList m_aModuleNames;
    int m_nSelectedModule = 0;

private:
    void UpdateData(bool save);

    QLineEdit* m_editOutputPath;
    QListWidget* m_lbModules;
};

} // namespace netlist
