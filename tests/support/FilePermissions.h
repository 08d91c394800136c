#pragma once
// Root passes over file permissions. While a HonouredFilePermissions lives, the calling thread
// is held to them like any other user, the owner of a write-protected file included, so that
// a test of a refused write means the same whoever runs it.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class HonouredFilePermissions {
public:
    HonouredFilePermissions() {
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
        m_dropped = ::syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~HonouredFilePermissions() {
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    HonouredFilePermissions(const HonouredFilePermissions&) = delete;
    HonouredFilePermissions& operator=(const HonouredFilePermissions&) = delete;

    // False when the capability could not be dropped (root then still passes over them).
    bool active() const { return m_dropped; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};
