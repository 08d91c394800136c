#include "plovik/core/DataMemory.h"

#include <algorithm>
#include <cstring>

namespace plovik {

DataMemory::DataMemory() = default;

bool DataMemory::Allocate() {
    DataSize = InitialSize;
    return ReserveCapacity(DataSize);
}

void DataMemory::BeginRead() {
    Truncated = 0;
    StoringStopped = false;
}

bool DataMemory::ReserveCapacity(std::int64_t bytes) {
    if (bytes <= m_capacity && m_bytes)
        return true;
    // Untouched pages of a large block cost no memory, so doubling keeps the number of copies
    // small without raising the resident size above what is stored.
    std::int64_t wanted = std::max(bytes, m_capacity * 2);
    for (std::int64_t size : {wanted, bytes}) {
        if (size > std::numeric_limits<std::int64_t>::max() / 2 ||
            static_cast<std::uint64_t>(size) > std::numeric_limits<std::size_t>::max())
            continue;
        void* p = std::realloc(m_bytes.get(), static_cast<std::size_t>(size));
        if (p) {
            m_bytes.release();
            m_bytes.reset(static_cast<unsigned char*>(p));
            m_capacity = size;
            return true;
        }
    }
    return false;
}

bool DataMemory::EnsureRoom(std::int64_t end) {
    while (end > DataSize - ReserveBytes) {
        const std::int64_t request = DataSize + DataGrowth;
        if (request > m_ceiling || !ReserveCapacity(request)) {
            m_failedRequest = request;
            return false;
        }
        DataSize = request;
    }
    return true;
}

void DataMemory::Write(std::int64_t offset, float x, float y) {
    unsigned char* p = m_bytes.get() + offset;
    std::memcpy(p, &x, sizeof x);
    std::memcpy(p + sizeof x, &y, sizeof y);
}

void DataMemory::Read(std::int64_t offset, float& x, float& y) const {
    const unsigned char* p = m_bytes.get() + offset;
    std::memcpy(&x, p, sizeof x);
    std::memcpy(&y, p + sizeof x, sizeof y);
}

} // namespace plovik
