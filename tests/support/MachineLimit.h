#pragma once
// The limits of a machine that some tests meet and that ./setup.sh cannot lift: what only root
// may do, and what the kernel or the process's own limits do not give. A test that meets one
// skips with SKIP_FOR_MACHINE_LIMIT, whose reason starts with kNotAllowedHere: test.sh lists
// such skips without failing the run, unlike a skip for a missing tool or locale, which
// setup.sh installs. README.md names these limits; a new one joins both lists.

#include <gtest/gtest.h>

inline constexpr char kNotAllowedHere[] = "not allowed on this machine: ";

enum class MachineLimit {
    FilePermissions,
    OtherOwner,
    OtherUser,
    AppendOnlyFolder,
    OwnMountTable,
    FuseMount,
    LockFolder,
    AddressSpace,
    FullDevice,
    WritableDevice,
    FileSizeLimit,
    ProcessMemoryFile,
};

inline const char* machineLimitReason(MachineLimit limit) {
    switch (limit) {
    case MachineLimit::FilePermissions:
        return "file permissions cannot be made to hold for this process";
    case MachineLimit::OtherOwner:
        return "only root may give a file to another owner";
    case MachineLimit::OtherUser:
        return "only root may act as another user";
    case MachineLimit::AppendOnlyFolder:
        return "only root may make a folder append-only (or the file system has no such flag)";
    case MachineLimit::OwnMountTable:
        return "no mount table of its own: neither root nor user namespaces";
    case MachineLimit::FuseMount:
        return "bindfs could not mount here (no /dev/fuse or no right to mount)";
    case MachineLimit::LockFolder:
        return "no folder writable by all (/run/lock, /dev/shm, /tmp) for lock files";
    case MachineLimit::AddressSpace:
        return "no address space for a 3 GiB block here (ulimit -v)";
    case MachineLimit::FullDevice:
        return "no /dev/full to fill";
    case MachineLimit::WritableDevice:
        return "no device this user may write (/dev/null, /dev/zero) and no right to make one";
    case MachineLimit::FileSizeLimit:
        return "no file size limit can be set (ulimit -f)";
    case MachineLimit::ProcessMemoryFile:
        return "no /proc/self/mem to fail a read";
    }
    return "";
}

// Skips the running test for a limit of this machine; a detail may be streamed after it.
#define SKIP_FOR_MACHINE_LIMIT(limit) GTEST_SKIP() << kNotAllowedHere << machineLimitReason(limit)
