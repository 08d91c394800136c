/*
 * Holds small texts the netlist settings share. They are a format's default netlist extension, the
 * discard question asked from a settings dialog's close box, and the notice shown when the profile
 * file cannot be written.
 */
#include "netlist/extcom/NetSimTexts.h"

#include "model/EditorProfile.h"
#include "model/Keywords.h"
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
    // Only an explicit Yes counts as discarding; any other answer keeps the dialog open.
    return platform::messageBox(
               QStringLiteral("設定保存のためには、「閉じる」ボタンで終了してください。\n"
                              "設定を破棄してもよろしいですか？"),
               QString(), platform::MsgButtons::YesNo, platform::MsgIcon::Question,
               1) == platform::MsgAnswer::Yes;
}

void ReportUnwrittenProfile(model::EditorProfile& profile) {
    QString text = QStringLiteral("Unable To Write :") + profile.Path();
    // The reason goes on its own line only when the profile reports one; otherwise the text is
    // just "Unable To Write :" and the path.
    if (const QString reason = profile.WriteFailure(); !reason.isEmpty())
        text += QChar('\n') + reason;
    profile.UnwrittenNotice().show(text);
}

} // namespace netlist
