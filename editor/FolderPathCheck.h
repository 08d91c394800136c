#pragma once

#include <QString>

namespace editor {

// The checks of a typed folder path: an absolute path, no longer than the system takes, whose
// every component is a valid folder name; optionally every missing level is created.
namespace FolderPathCheck {

enum : int { Valid = 0, Invalid = 1, CannotCreate = 2 };

// False for an empty name, one that begins or ends with a tab, a blank or '.', or holds
// any of " * / : < > ? \ |.
bool CheckFolderName(const QString& name);
// Valid (or created), Invalid, or CannotCreate.
int CheckPath(const QString& path, bool checkOnly);

} // namespace FolderPathCheck

} // namespace editor
