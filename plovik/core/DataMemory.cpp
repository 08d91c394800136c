#include "plovik/core/DataMemory.h"

#include <algorithm>
#include <sys/mman.h>

namespace plovik {

namespace {

// Points are stored in file order and touch a new small page every 512 points; large pages
// spare the block most of those first-touch faults. The advice covers the whole mapping:
// advising a part of it would split the mapping, and a split mapping can no longer be moved
// when it grows.
unsigned char* AdvisedLargePages(void* block, std::size_t bytes) {
    if (block == MAP_FAILED)
        return nullptr;
    madvise(block, bytes, MADV_HUGEPAGE);
    return static_cast<unsigned char*>(block);
}

unsigned char* MapBlock(std::size_t bytes) {
    return AdvisedLargePages(
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0), bytes);
}

unsigned char* GrowBlock(unsigned char* block, std::size_t oldBytes, std::size_t bytes) {
    return AdvisedLargePages(mremap(block, oldBytes, bytes, MREMAP_MAYMOVE), bytes);
}

} // namespace

DataMemory::DataMemory() = default;

DataMemory::~DataMemory() {
    if (m_bytes)
        munmap(m_bytes, static_cast<std::size_t>(m_capacity));
}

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
    // Untouched pages of a large block cost no memory, so doubling keeps the number of moves
    // small without raising the resident size above what is stored.
    std::int64_t wanted = std::max(bytes, m_capacity * 2);
    for (std::int64_t size : {wanted, bytes}) {
        if (size <= 0 || size > std::numeric_limits<std::int64_t>::max() / 2 ||
            static_cast<std::uint64_t>(size) > std::numeric_limits<std::size_t>::max())
            continue;
        const auto length = static_cast<std::size_t>(size);
        unsigned char* p = m_bytes
                               ? GrowBlock(m_bytes, static_cast<std::size_t>(m_capacity), length)
                               : MapBlock(length);
        if (p) {
            m_bytes = p;
            m_capacity = size;
            return true;
        }
    }
    return false;
}

bool DataMemory::Grow(std::int64_t end) {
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

} // namespace plovik
