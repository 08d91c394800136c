/*
 * Compares a file's current stamp with the one a document kept, and asks the user before saving
 * over a file that changed elsewhere.
 */
#include "platform/core/ChangedFile.h"

#include "platform/core/Messages.h"

#include <QFile>

namespace platform {

std::optional<FileStamp> fileStampOf(const QString& path) {
    return FileStamp::Of(QFile::encodeName(path).toStdString());
}

bool isChangedSince(const QString& path, const std::optional<FileStamp>& stamp) {
    // With no stamp or no path there is nothing to compare; a file that has gone gives no stamp
    // now, so it also counts as unchanged.
    if (!stamp || path.isEmpty())
        return false;
    const std::optional<FileStamp> now = fileStampOf(path);
    return now && *now != *stamp;
}

bool confirmSaveOverChangedFile(const QString& path, const QString& caption) {
    // True only when the user answers Yes.
    return messageBox(path + QStringLiteral("\nこのファイルは、読み込んだ後か保存した後に、ほかで"
                                            "変更されています。\n上書きして保存しますか？"),
                      caption, MsgButtons::YesNo, MsgIcon::Question, 1) == MsgAnswer::Yes;
}

} // namespace platform
