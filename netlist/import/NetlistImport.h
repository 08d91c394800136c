#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace netlist {

class SpiceSubcktImport;

// The two netlist imports as the editor's import commands run them, with the dialog step
// passed in, so that they run without windows as well.
class NetlistImport {
public:
    struct Result {
        enum class Status { Written, Cancelled, Failed };
        Status status = Status::Cancelled;
        // The cell file written; after a failure the path that was to be written.
        QString cellPath;
        bool Written() const { return status == Status::Written; }
    };

    // Shown with the subcircuits read and the first one selected; edits the table, the mode,
    // the cited and the output path, and returns false to cancel. The dialog asks before an
    // existing output file is replaced.
    using SpiceChooser = std::function<bool(SpiceSubcktImport& import)>;

    struct VerilogChoice {
        int module = 0;
        QString outputPath;
    };
    // Given the module names in file order and the netlist path; nothing to cancel.
    using VerilogChooser = std::function<std::optional<VerilogChoice>(
        const QStringList& moduleNames, const QString& verilogPath)>;

    // A SPICE or CDL subcircuit into a symbol-only cell. A file without ".subckt" (or one
    // that cannot be read) shows path + "には、サブサーキット記述が含まれていません。" and
    // cancels.
    static Result ImportSpiceSubckt(const QString& spicePath, const SpiceChooser& choose);
    // A Verilog module into a cell with schematic and symbol. A file without a complete
    // module is reported and cancels before any chooser. When statements of the module were
    // not taken in (assign, always, ...), the written cell is followed by a message with their
    // number and the first of them, so that a cell without its logic is not taken for the
    // design.
    static Result ImportVerilogModule(const QString& verilogPath, const VerilogChooser& choose);
};

} // namespace netlist
