#pragma once
// Lowers the bound on reading a device or a pipe for one test, so that /dev/zero meets it in a
// moment instead of after a gigabyte.

#include "platform/text/ChunkedFileSource.h"

#include <cstdint>

class ScopedStreamByteLimit {
public:
    explicit ScopedStreamByteLimit(std::uint64_t limit = std::uint64_t(1) << 20)
        : m_old(platform::ChunkedFileSource::streamByteLimit()) {
        platform::ChunkedFileSource::setStreamByteLimit(limit);
    }
    ~ScopedStreamByteLimit() { platform::ChunkedFileSource::setStreamByteLimit(m_old); }
    ScopedStreamByteLimit(const ScopedStreamByteLimit&) = delete;
    ScopedStreamByteLimit& operator=(const ScopedStreamByteLimit&) = delete;

private:
    std::uint64_t m_old;
};
