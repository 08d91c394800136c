/*
 * Resolves a command line's print request to an installed printer, and shows the framework's
 * warning messages when the printer is missing or a command fails.
 */
#include "platform/widgets/PrintRequest.h"

#include "platform/core/Messages.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

bool SelectRequestedPrinter(const ShellCommand& command, QPrinter& printer,
                            const QString& caption) {
    const QPrinterInfo info = command.kind == ShellCommand::PrintTo
                                  ? QPrinterInfo::printerInfo(command.printer)
                                  : QPrinterInfo::defaultPrinter();
    // A null info means there is no such printer, and for Print no default one either; the message
    // then names what was looked for.
    if (info.isNull()) {
        const QString name = command.kind == ShellCommand::PrintTo
                                 ? command.printer
                                 : QStringLiteral("既定のプリンタ");
        messageBox(name + QStringLiteral("\nプリンタが見つかりません。印刷できませんでした。"),
                   caption, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    printer.setPrinterName(info.printerName());
    return true;
}

void ReportCommandFailure(const QString& caption) {
    messageBox(QStringLiteral("コマンドの実行に失敗しました。"), caption, MsgButtons::Ok,
               MsgIcon::Warning);
}

} // namespace platform
