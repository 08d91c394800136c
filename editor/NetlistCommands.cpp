#include "editor/NetlistCommands.h"

#include "editor/CCirvoApp.h"
#include "editor/CCirvoDoc.h"
#include "editor/CDlgEditorReg.h"
#include "editor/CMainFrame.h"
#include "editor/CPathDialog.h"
#include "netlist/import/NetlistImport.h"
#include "netlist/ui/CDlgNetSim.h"
#include "netlist/ui/DlgSpiceNetRead.h"
#include "netlist/ui/DlgVerilogNetRead.h"

#include <QFileDialog>

namespace editor {

namespace NetlistCommands {

namespace {

const QString kSpiceFilter =
    QStringLiteral("Spice Netlist(*.sp*,*.cdl*) (*.sp* *.cdl*);;全て(*.*) (*)");
const QString kVerilogFilter =
    QStringLiteral("Verilog Netlist(*.v*,*.V*) (*.v* *.V*);;全て(*.*) (*)");

FileChooser& ImportFileChooser() {
    static FileChooser chooser;
    return chooser;
}

QString ChooseImportFile(CCirvoApp& app, const QString& nameFilter) {
    if (const FileChooser& chooser = ImportFileChooser())
        return chooser(app.MainFrame(), nameFilter);
    QFileDialog dialog(app.MainFrame());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(nameFilter);
    if (app.ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

// The netlist dialogs run through the application, where tests answer them.
platform::ModalDialog::Runner AppRunner(CCirvoApp& app) {
    return [&app](QDialog& dialog) { return app.ExecDialog(dialog); };
}

// The editor's own folder chooser, editor registration and modal runner for the dialog.
netlist::CDlgNetSim::Services EditorServices(CCirvoApp& app) {
    netlist::CDlgNetSim::Services s;
    s.chooseFolder = [](QWidget* parent, const QString& caption, const QString& initial) {
        CPathDialog dialog(caption, {}, initial, parent);
        return dialog.DoModal() == platform::ModalDialog::IDOK ? dialog.GetPathName() : QString();
    };
    s.registerEditor = [](QWidget* parent) {
        CDlgEditorReg dialog(parent);
        dialog.DoModal();
    };
    s.execDialog = AppRunner(app);
    return s;
}

// A written cell opens like any other; a failed or cancelled import has said why, if at all.
void OpenWrittenCell(CCirvoApp& app, const netlist::NetlistImport::Result& result) {
    if (result.Written())
        app.OpenDocumentFile(result.cellPath);
}

} // namespace

void SetImportFileChooser(FileChooser chooser) {
    ImportFileChooser() = std::move(chooser);
}

void OpenNetlistDialog(CCirvoDoc& doc) {
    CCirvoApp& app = *CCirvoApp::Instance();
    netlist::CDlgNetSim dialog(*doc.m_pCircuit, app.Context(), app.Profile(), app.MainFrame(),
                               EditorServices(app));
    dialog.DoModal(AppRunner(app));
}

void RunExternalCommand(CCirvoDoc& doc, int n) {
    if (n < 1 || n > 5)
        return;
    CCirvoApp& app = *CCirvoApp::Instance();
    // The dialog only carries the settings and the run here; it is never shown.
    netlist::CDlgNetSim dialog(*doc.m_pCircuit, app.Context(), app.Profile(), app.MainFrame(),
                               EditorServices(app));
    dialog.RunExtCom(n);
}

void ImportSpice(CCirvoDoc&) {
    CCirvoApp& app = *CCirvoApp::Instance();
    const QString path = ChooseImportFile(app, kSpiceFilter);
    if (path.isEmpty())
        return;
    const auto result =
        netlist::NetlistImport::ImportSpiceSubckt(path, [&app](netlist::SpiceSubcktImport& import) {
            return netlist::DlgSpiceNetRead::Choose(import, app.MainFrame(), AppRunner(app));
        });
    OpenWrittenCell(app, result);
}

void ImportVerilog(CCirvoDoc&) {
    CCirvoApp& app = *CCirvoApp::Instance();
    const QString path = ChooseImportFile(app, kVerilogFilter);
    if (path.isEmpty())
        return;
    const auto result = netlist::NetlistImport::ImportVerilogModule(
        path, [&app](const QStringList& names, const QString& verilogPath) {
            return netlist::DlgVerilogNetRead::Choose(names, verilogPath, app.MainFrame(),
                                                      AppRunner(app));
        });
    OpenWrittenCell(app, result);
}

} // namespace NetlistCommands

} // namespace editor
