/*
 * Looks up accounts by user number with the reentrant getpwuid_r, into a buffer the caller holds,
 * sized from the system's hint but never below 16384 bytes.
 */
#include "platform/files/Accounts.h"

#include <unistd.h>

namespace platform {

bool accountOf(uid_t user, passwd& account, std::vector<char>& buffer) {
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    buffer.resize(size > 16384 ? std::size_t(size) : 16384);
    passwd* found = nullptr;
    return ::getpwuid_r(user, &account, buffer.data(), buffer.size(), &found) == 0 && found;
}

std::string accountName(uid_t user) {
    passwd account{};
    std::vector<char> buffer;
    return accountOf(user, account, buffer) ? account.pw_name : std::to_string(user);
}

} // namespace platform
