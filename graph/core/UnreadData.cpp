/*
 * Turns the reason a file opened but shows no curves into the text both viewers show. A RAW layout
 * maps to a reason, the reason follows the file name on its own line, and ReportUnreadData shows
 * the result in an information box.
 */
#include "graph/core/UnreadData.h"

#include "platform/core/Messages.h"
#include "platform/core/ReadFaultText.h"

namespace graph {

UnreadData UnreadDataOf(RawLayout layout) {
    // The Ascii layout was read, so it leaves the switch and counts as None.
    switch (layout) {
    case RawLayout::Binary:
        return UnreadData::BinaryRaw;
    case RawLayout::NotRaw:
        return UnreadData::NotRaw;
    case RawLayout::Ascii:
        break;
    }
    return UnreadData::None;
}

QString UnreadDataMessage(const QString& name, UnreadData what) {
    QString reason;
    switch (what) {
    case UnreadData::BinaryRaw:
        reason = QStringLiteral("バイナリ形式のRAWファイルは読めません。\n"
                                "ASCII形式で書き出してください (ngspice: set filetype=ascii)。");
        break;
    case UnreadData::NotRaw:
        reason = QStringLiteral("Spice3 RAWファイル (ASCII) ではありません。");
        break;
    case UnreadData::NoLayout:
        reason = QStringLiteral("Spice3 RAWファイル (ASCII) でも数値の表でもないため、"
                                "描画するデータがありません。");
        break;
    case UnreadData::None:
        // None has no reason, and this empty text is what tells ReportUnreadData to show nothing.
        return {};
    }
    return name + QStringLiteral("\n") + reason;
}

QString OpenFailedMessage(const QString& name, platform::ReadFault fault) {
    QString text = name + QStringLiteral("\nファイルを開けませんでした。");
    // The fault's text is added only when a fault was recorded; otherwise the message is just the
    // name and the open failure.
    if (fault != platform::ReadFault::None)
        text += QStringLiteral("\n") + platform::readFaultText(fault);
    return text;
}

void ReportUnreadData(const QString& name, UnreadData what, const QString& caption) {
    // The file is open but shows nothing; say why rather than leave an empty window.
    const QString text = UnreadDataMessage(name, what);
    if (!text.isEmpty())
        platform::messageBox(text, caption, platform::MsgButtons::Ok,
                             platform::MsgIcon::Information);
}

} // namespace graph
