#pragma once
// The growing block that holds the points of all items as single-precision (x, y) pairs.
// The figures the user sees (DataSize in 8 MB steps, the 1024-byte reserve, MaxPoints) follow
// the classic fixed-block rules; the storage underneath is a private mapping that grows
// geometrically and is moved, never copied, so that large reads cost no copies and a sparse
// block costs no memory.

#include <cstdint>
#include <cstring>
#include <limits>

namespace plovik {

class DataMemory {
public:
    static constexpr std::int64_t InitialSize = 33'554'432; // 32 MB
    static constexpr std::int64_t Growth = 8'388'608;       // 8 MB
    static constexpr std::int64_t ReserveBytes = 1024;
    static constexpr int InitialMaxPoints = 100'000'000;
    static constexpr std::int64_t PointBytes = 8;

    DataMemory();
    ~DataMemory();
    DataMemory(const DataMemory&) = delete;
    DataMemory& operator=(const DataMemory&) = delete;

    // Allocates the initial block; false when it cannot be had.
    bool Allocate();
    bool IsAllocated() const { return m_bytes != nullptr; }

    // Starts a read: clears Truncated and lets StorePoint store again after a failed growth.
    void BeginRead();

    // Makes room so that the byte range up to end (exclusive) lies in front of the reserve.
    // False when growth failed; the block then stays as it was.
    bool EnsureRoom(std::int64_t end) { return end <= DataSize - ReserveBytes || Grow(end); }
    // Size requested by the growth that failed last (for the warning).
    std::int64_t FailedRequest() const { return m_failedRequest; }

    bool Contains(std::int64_t offset, std::int64_t bytes) const {
        return offset >= 0 && bytes >= 0 && offset <= DataSize - bytes;
    }
    void Write(std::int64_t offset, float x, float y) {
        std::memcpy(m_bytes + offset, &x, sizeof x);
        std::memcpy(m_bytes + offset + sizeof x, &y, sizeof y);
    }
    // The block itself, for reads that check their bounds once; moves when the block grows.
    const unsigned char* Bytes() const { return m_bytes; }

    // Growth beyond this many bytes fails, as a real allocation failure would; tests lower it.
    void SetGrowthCeiling(std::int64_t bytes) { m_ceiling = bytes; }

    std::int64_t DataSize = InitialSize; // bytes the user is told are allocated
    std::int64_t DataGrowth = Growth;    // bytes added at each growth
    std::int64_t DataUsed = 0;           // end of the last point stored
    int MaxPoints = InitialMaxPoints;    // highest point index stored and returned
    int Truncated = 0;                   // a reader dropped items or rows at a limit
    bool StoringStopped = false;         // growth failed in this read: nothing more is stored

private:
    bool ReserveCapacity(std::int64_t bytes);
    bool Grow(std::int64_t end); // EnsureRoom when the block must grow

    unsigned char* m_bytes = nullptr;
    std::int64_t m_capacity = 0;
    std::int64_t m_ceiling = std::numeric_limits<std::int64_t>::max();
    std::int64_t m_failedRequest = 0;
};

} // namespace plovik
