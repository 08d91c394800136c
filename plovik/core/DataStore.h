#pragma once
// The only ways into the data memory: points are stored and read by item and point index
// (from 1); no pointer into the memory survives a StorePoint call.

#include <string_view>
#include <utility>

namespace plovik {

struct PlovikState;

// Makes item the next member of a read block of stride items: it gets its name, the next
// 8 bytes at DataUsed as its first point and no points yet.
void StartItem(PlovikState& state, int item, std::string_view name, int stride);

// Stores point index of item. Growth happens before the write, so nothing lands behind the
// block; a failed growth warns once, lowers MaxPoints to index and stops storing for the rest
// of the read.
void StorePoint(PlovikState& state, int item, int index, double x, double y);

// (0, 0) for an item outside the table, an index below 1, above the item's Count or above
// MaxPoints. With either Y axis logarithmic, y is returned as its absolute value.
std::pair<double, double> GetPoint(const PlovikState& state, int item, int index);

// Xmin, Xmax, Ymin, Ymax and the trapezoid mean Yavg of the item's points.
void ComputeItemStats(PlovikState& state, int item);

} // namespace plovik
