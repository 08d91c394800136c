/*
 * Gives the text shown for each read fault. The stream limit is shifted right by 20, so a byte
 * count shows as whole megabytes, rounded down.
 */
#include "platform/core/ReadFaultText.h"

namespace platform {

QString readFaultText(ReadFault fault) {
    switch (fault) {
    case ReadFault::Error:
        return QStringLiteral("読み込み中にエラーが発生しました。");
    case ReadFault::NoEnd:
        return QStringLiteral("装置やパイプからの入力が %1 MB を超えても終わらないため、"
                              "読み込みをやめました。ファイルに保存してから開いてください。")
            .arg(ChunkedFileSource::streamByteLimit() >> 20);
    case ReadFault::None:
        break;
    }
    return {};
}

} // namespace platform
