/*
 * Provides the helpers for the cell file an import generates. Callers start their lines with
 * InfoLines, pick the target with ProposedPath and ConfirmOverwrite, and hand everything to
 * WriteLines, which writes through platform::CheckedFile. Group and Word pass values through
 * model::CellFileWriter's record quoting.
 */
#include "netlist/import/ImportedCellFile.h"

#include "model/CellFileWriter.h"
#include "platform/core/CheckedFile.h"
#include "platform/core/Messages.h"
#include "platform/core/SystemInfo.h"

#include <QFileInfo>

namespace netlist {

QStringList ImportedCellFile::InfoLines() {
    // The clock is read once, so the date and time stamps come from the same moment.
    const QDateTime now = platform::systemInfo().now();
    return {QStringLiteral("Info $EDITOR Trazel"),
            QStringLiteral("Info $MDATE ") + now.toString(QStringLiteral("yyyy/MM/dd")),
            QStringLiteral("Info $MTIME ") + now.toString(QStringLiteral("HH:mm:ss"))};
}

QString ImportedCellFile::ProposedPath(const QString& inputPath, const QString& name) {
    QString fileName = name;
    fileName.replace(QChar('/'), QChar('_'));
    // For example, inputPath "lib/a.sp" with name "x/y" gives "lib/x_y.trz". Without a "/",
    // lastIndexOf gives -1, left(0) is empty, and the result is "x_y.trz".
    return inputPath.left(inputPath.lastIndexOf(QChar('/')) + 1) + fileName +
           QStringLiteral(".trz");
}

bool ImportedCellFile::ConfirmOverwrite(const QString& path) {
    if (!QFileInfo::exists(path))
        return true;
    return platform::messageBox(
               path + QStringLiteral("は既に存在します。上書きで続行してもよろしいですか？\n"),
               QString(), platform::MsgButtons::YesNo) == platform::MsgAnswer::Yes;
}

bool ImportedCellFile::WriteLines(const QString& path, const QStringList& lines) {
    platform::CheckedFile file(path);
    bool ok = file.open();
    for (const QString& line : lines) {
        // After a failed open or write, the remaining lines are not attempted.
        if (!ok)
            break;
        const QByteArray bytes = line.toUtf8() + '\n';
        // A short write counts as a failure.
        ok = file.write(bytes) == bytes.size();
    }
    // Commit happens only when the open and every line succeeded.
    if (ok)
        ok = file.commit();
    if (!ok)
        platform::messageBox(
            platform::CheckedFile::withLastFailure(QStringLiteral("Unable To Write :") + path));
    return ok;
}

QString ImportedCellFile::Group(const QString& value) {
    return model::CellFileWriter::BraceGroup(value);
}

QString ImportedCellFile::Word(const QString& value) {
    return model::CellFileWriter::BareWord(value);
}

} // namespace netlist
