#pragma once
// Saving over a file that someone else wrote since a program read it loses their work without a
// word. A document keeps the stamp of the file as it read or last saved it; before it saves
// over the file again it asks whether that stamp still holds, and asks the user when not.

#include "platform/files/FileStamp.h"

#include <QString>

#include <optional>

namespace platform {

// The stamp of the file at path, as FileStamp::Of gives it.
std::optional<FileStamp> fileStampOf(const QString& path);

// Whether the file at path is no longer the one stamped: another window, program or user has
// written it since. A file that has gone, or no stamp at all, is not.
bool isChangedSince(const QString& path, const std::optional<FileStamp>& stamp);

// Asks whether to save over path, which was changed elsewhere since it was read or saved; the
// default answer keeps the file on the disk. True when the user chose to save over it.
bool confirmSaveOverChangedFile(const QString& path, const QString& caption);

} // namespace platform
