#include "platform/core/SystemInfo.h"

#include <QSysInfo>

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace platform {

namespace {
// Not owned here: whatever is installed must outlive its use or be removed with nullptr.
SystemInfo* g_installedInfo = nullptr;
}

SystemInfo::~SystemInfo() = default;

QDateTime SystemInfo::now() {
    return QDateTime::currentDateTime();
}

QString SystemInfo::userName() {
    // An empty $USER counts as unset, and a missing password entry gives an empty name.
    if (const char* user = std::getenv("USER"); user && *user)
        return QString::fromLocal8Bit(user);
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return {};
}

QString SystemInfo::hostName() {
    return QSysInfo::machineHostName();
}

SystemInfo& systemInfo() {
    // Built on first use and handed out whenever nothing is installed.
    static SystemInfo real;
    return g_installedInfo ? *g_installedInfo : real;
}

void setSystemInfo(SystemInfo* info) {
    g_installedInfo = info;
}

} // namespace platform
