#pragma once
// The system's user accounts, as the save lock and the open-cell markers name them.

#include <pwd.h>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

// The user's account, or false when the system knows none by that number; buffer holds its texts.
bool accountOf(uid_t user, passwd& account, std::vector<char>& buffer);
// The user's login name, or the number when the system knows no account by it.
std::string accountName(uid_t user);

} // namespace platform
