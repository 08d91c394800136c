#pragma once
// Root passes over file permissions and may give a file to anyone. While a WithoutCapability
// lives, the calling thread lacks one of root's capabilities, so that a test of a refused write
// or of a file it may not give away means the same whoever runs it.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class WithoutCapability {
public:
    explicit WithoutCapability(int capability) {
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
        m_dropped = ::syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~WithoutCapability() {
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutCapability(const WithoutCapability&) = delete;
    WithoutCapability& operator=(const WithoutCapability&) = delete;

    // False when the capability could not be dropped (root then still has it).
    bool active() const { return m_dropped; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};

// The calling thread is held to file permissions like any other user, the owner of a
// write-protected file included.
class HonouredFilePermissions : public WithoutCapability {
public:
    HonouredFilePermissions() : WithoutCapability(CAP_DAC_OVERRIDE) {}

    // False for root when the capability could not be dropped: a test of refused rights then
    // skips for MachineLimit::FilePermissions.
    bool hold() const { return active() || ::geteuid() != 0; }
};
