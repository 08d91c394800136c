#include "netlist/extcom/NetSimTexts.h"

#include "model/Keywords.h"
#include "platform/core/CheckedFile.h"
#include "platform/core/Messages.h"

namespace netlist {

QString DefaultNetlistExtension(int format) {
    switch (format) {
    case model::NetlistFormat::Cdl:
        return QStringLiteral(".cdl");
    case model::NetlistFormat::Verilog:
        return QStringLiteral(".v");
    default:
        return QStringLiteral(".sp");
    }
}

bool ConfirmDiscardSettings() {
    return platform::messageBox(
               QStringLiteral("設定保存のためには、「閉じる」ボタンで終了してください。\n"
                              "設定を破棄してもよろしいですか？"),
               QString(), platform::MsgButtons::YesNo, platform::MsgIcon::Question,
               1) == platform::MsgAnswer::Yes;
}

void ReportUnwrittenProfile(const QString& path) {
    platform::messageBox(
        platform::CheckedFile::withLastFailure(QStringLiteral("Unable To Write :") + path));
}

} // namespace netlist
