/*
 * Serves a document's netlist commands by building the netlister's dialogs with editor services
 * and running them through the host's dialog runner. The netlist dialog and the external commands
 * work on the given cell, then redraw every open document's windows because the run may have read
 * changed cells again. The two imports choose a file, let a dialog pick what to read, and open the
 * cell written. A replaceable file chooser, kept in one static, answers in place of the open
 * dialog when tests set it.
 */
#include "editor/NetlistCommands.h"

#include "editor/CDlgEditorReg.h"
#include "editor/CPathDialog.h"
#include "editor/EditorHost.h"
#include "model/AppContext.h"
#include "netlist/import/NetlistImport.h"
#include "netlist/ui/CDlgNetSim.h"
#include "netlist/ui/DlgSpiceNetRead.h"
#include "netlist/ui/DlgVerilogNetRead.h"

#include <QFileDialog>

namespace editor {

namespace NetlistCommands {

namespace {

// Qt name-filter notation: filters are split by ";;", and the trailing parenthesised group of each
// holds its patterns.
const QString kSpiceFilter =
    QStringLiteral("Spice Netlist(*.sp*,*.cdl*) (*.sp* *.cdl*);;全て(*.*) (*)");
const QString kVerilogFilter =
    QStringLiteral("Verilog Netlist(*.v*,*.V*) (*.v* *.V*);;全て(*.*) (*)");

FileChooser& ImportFileChooser() {
    // Empty until SetImportFileChooser stores one; both imports share it.
    static FileChooser chooser;
    return chooser;
}

QString ChooseImportFile(EditorHost& host, const QString& nameFilter) {
    // A set chooser answers instead of the dialog; otherwise the dialog runs through the host, so
    // tests can still answer it.
    if (const FileChooser& chooser = ImportFileChooser())
        return chooser(host.DialogParent(), nameFilter);
    QFileDialog dialog(host.DialogParent());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(nameFilter);
    // Cancelling or selecting nothing yields an empty path, which the imports take as giving up.
    if (host.ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

// The editor's own folder chooser, editor registration and modal runner for the dialog.
netlist::CDlgNetSim::Services EditorServices(EditorHost& host) {
    netlist::CDlgNetSim::Services s;
    // These lambdas hold a reference to host, so the services must not outlive it; the folder is
    // returned only on IDOK, else an empty string.
    s.chooseFolder = [&host](QWidget* parent, const QString& caption, const QString& initial) {
        CPathDialog dialog(caption, {}, initial, parent);
        return dialog.DoModal(host.DialogRunner()) == platform::ModalDialog::IDOK
                   ? dialog.GetPathName()
                   : QString();
    };
    s.registerEditor = [&host](QWidget* parent) {
        CDlgEditorReg dialog(host.Context().settings, host.Profile(), host.DialogRunner(), parent);
        dialog.DoModal(host.DialogRunner());
    };
    s.execDialog = host.DialogRunner();
    return s;
}

// A written cell opens like any other; a failed or cancelled import has said why, if at all.
void OpenWrittenCell(EditorHost& host, const netlist::NetlistImport::Result& result) {
    if (result.Written())
        host.OpenDocumentFile(result.cellPath);
}

// A netlist run reads again the cells whose files changed; the windows show them so too.
void RedrawCellsReadAgain(EditorHost& host) {
    for (CCirvoDoc* doc : host.Documents())
        host.UpdateAllViews(doc);
}

} // namespace

void SetImportFileChooser(FileChooser chooser) {
    ImportFileChooser() = std::move(chooser);
}

void OpenNetlistDialog(EditorHost& host, model::CCircuit& cell) {
    netlist::CDlgNetSim dialog(cell, host.Context(), host.Profile(), host.DialogParent(),
                               EditorServices(host));
    dialog.DoModal(host.DialogRunner());
    RedrawCellsReadAgain(host);
}

void RunExternalCommand(EditorHost& host, model::CCircuit& cell, int n) {
    // Numbers outside 1 to 5 are ignored without a message.
    if (n < 1 || n > 5)
        return;
    // The dialog only carries the settings and the run here; it is never shown.
    netlist::CDlgNetSim dialog(cell, host.Context(), host.Profile(), host.DialogParent(),
                               EditorServices(host));
    dialog.RunExtCom(n);
    RedrawCellsReadAgain(host);
}

void ImportSpice(EditorHost& host) {
    const QString path = ChooseImportFile(host, kSpiceFilter);
    if (path.isEmpty())
        return;
    const auto result = netlist::NetlistImport::ImportSpiceSubckt(
        path, [&host](netlist::SpiceSubcktImport& import) {
            return netlist::DlgSpiceNetRead::Choose(import, host.DialogParent(),
                                                    host.DialogRunner());
        });
    OpenWrittenCell(host, result);
}

void ImportVerilog(EditorHost& host) {
    const QString path = ChooseImportFile(host, kVerilogFilter);
    if (path.isEmpty())
        return;
    const auto result = netlist::NetlistImport::ImportVerilogModule(
        path, [&host](const QStringList& names, const QString& verilogPath) {
            return netlist::DlgVerilogNetRead::Choose(names, verilogPath, host.DialogParent(),
                                                      host.DialogRunner());
        });
    OpenWrittenCell(host, result);
}

} // namespace NetlistCommands

} // namespace editor
