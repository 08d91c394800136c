/*
 * Runs the two netlist imports. Each reads the netlist, reports a file with nothing to import,
 * hands the choice to the caller's chooser, then writes the cell and folds the outcome into a
 * Result. The default Result is Cancelled, which covers both an empty file and a declined chooser.
 */
#include "netlist/import/NetlistImport.h"

#include "netlist/import/SpiceSubcktImport.h"
#include "netlist/import/VerilogNetlistReader.h"
#include "platform/core/Messages.h"

namespace netlist {

namespace {

// Maps the write's success to Written or Failed, keeping the path either way.
NetlistImport::Result Outcome(bool written, const QString& path) {
    using Status = NetlistImport::Result::Status;
    return {written ? Status::Written : Status::Failed, path};
}

void ReportSkipped(const VerilogModule& module) {
    // A statement can be a whole expression of a design; the start of it says what it is.
    constexpr qsizetype kShown = 200;
    // Only the start of the first skipped statement is shown: a 500-character statement appears as
    // its first 200 characters and " ...".
    QString first = module.Text(module.GetFirstSkipped());
    if (first.size() > kShown)
        first = first.left(kShown) + QStringLiteral(" ...");
    platform::messageBox(
        QStringLiteral("モジュール %1 の %2 個の文は取り込まれていません。最初の文：\n%3")
            .arg(module.Text(module.GetName()), QString::number(module.GetSkippedCount()), first));
}

} // namespace

NetlistImport::Result NetlistImport::ImportSpiceSubckt(const QString& spicePath,
                                                       const SpiceChooser& choose) {
    SpiceSubcktImport import;
    import.m_strSpicePath = spicePath;
    // ReadSpiceSubckts returns 0 both for an unreadable file and for one without ".subckt", so
    // this one message covers both.
    if (import.ReadSpiceSubckts(spicePath) == 0) {
        platform::messageBox(spicePath +
                             QStringLiteral("には、サブサーキット記述が含まれていません。"));
        return {};
    }
    import.SelectSubckt(0);
    if (!choose(import))
        return {};
    // m_strOutPath is read after the chooser, which may have changed it.
    return Outcome(import.WriteSymbolFile(), import.m_strOutPath);
}

NetlistImport::Result NetlistImport::ImportVerilogModule(const QString& verilogPath,
                                                         const VerilogChooser& choose) {
    VerilogNetlistReader reader;
    reader.SplitStatements(verilogPath);
    reader.Parse();
    // SplitStatements and Parse run before this check, so any open failure has been recorded when
    // OpenFailed is asked.
    if (reader.GetModuleCount() == 0) {
        // An unreadable file has already said so.
        if (!reader.OpenFailed())
            platform::messageBox(verilogPath +
                                 QStringLiteral("には、モジュール記述が含まれていません。"));
        return {};
    }
    QStringList names;
    for (int i = 0; i < reader.GetModuleCount(); ++i)
        names.append(reader.GetModuleName(i));
    const std::optional<VerilogChoice> choice = choose(names, verilogPath);
    if (!choice)
        return {};
    // An index the reader does not hold is Failed rather than Cancelled, and the chosen path is
    // kept.
    if (choice->module < 0 || choice->module >= reader.GetModuleCount())
        return {Result::Status::Failed, choice->outputPath};
    const VerilogModule& module = reader.GetModule(choice->module);
    const bool written = module.WriteSchematic(choice->outputPath);
    // Skipped statements are reported only after the schematic was written.
    if (written && module.GetSkippedCount() > 0)
        ReportSkipped(module);
    return Outcome(written, choice->outputPath);
}

} // namespace netlist
