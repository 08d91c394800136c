#pragma once

#include <QString>

#include <functional>

class QWidget;
namespace model {
class CCircuit;
}

namespace editor {

class EditorHost;

// A document's netlist commands, served by the netlister's dialogs: the netlist-and-
// simulation dialog, one external command (1 to 5) and the two imports. The document has
// checked that its cell was saved before the first two.
namespace NetlistCommands {

void OpenNetlistDialog(EditorHost& host, model::CCircuit& cell);
void RunExternalCommand(EditorHost& host, model::CCircuit& cell, int n);
// Each import asks for a netlist file, runs its dialog and opens the cell it has written.
void ImportSpice(EditorHost& host);
void ImportVerilog(EditorHost& host);

// Chooses the netlist file an import reads: an existing file's path, or empty when the user
// cancelled. nameFilter is in the file dialog's notation.
using FileChooser = std::function<QString(QWidget* parent, const QString& nameFilter)>;
// Replaces the file-open dialog of the imports (tests answer it); empty restores the dialog.
void SetImportFileChooser(FileChooser chooser);

} // namespace NetlistCommands

} // namespace editor
