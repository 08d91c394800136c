/*
 * Stores and reads item points in the data memory. StartItem gives an item its first 8-byte slot
 * at DataUsed and its stride. StorePoint writes point index at DataOffset + (index - 1) * Stride *
 * 8, growing the block first and stopping the rest of the read when growth fails. ItemPoints makes
 * its bounds checks once per item, so At reads with a single index test. ComputeItemStats walks an
 * ItemPoints to set the item's ranges, mean and ascending flag.
 */
#include "plovik/core/DataStore.h"

#include "platform/core/Messages.h"
#include "plovik/core/PlovikState.h"

#include <algorithm>
#include <cmath>

namespace plovik {

namespace {

// Shows a modal warning that names the size the failed growth asked for. It appears once per read,
// because StorePoint stops storing after calling it.
void WarnGrowthFailure(std::int64_t requested) {
    const QString text = QString::fromUtf8("%1バイトにメモリ拡張できません。\nとりあえず、"
                                           "これ以降のデータを切り捨てて読み込みます")
                             .arg(requested);
    platform::messageBox(text, QString::fromUtf8("Plovik エラー"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Warning);
}

} // namespace

// DataUsed moves on by only one point, so items started one after another take adjacent slots and
// interleave. For example, three items started at DataUsed 0 with stride 3 get offsets 0, 8 and
// 16, and each then steps 24 bytes.
void StartItem(PlovikState& state, int item, std::string_view name, int stride) {
    Koumoku& k = state.Items[item];
    k.SetName(name);
    k.DataOffset = state.Data.DataUsed;
    k.Stride = stride;
    k.Count = 0;
    state.Data.DataUsed += DataMemory::PointBytes;
}

void StorePoint(PlovikState& state, int item, int index, double x, double y) {
    DataMemory& data = state.Data;
    // Points are dropped without a word after a stop, for an item outside the table, or for an
    // index below 1.
    if (data.StoringStopped || item < 0 || item >= MaxItems || index < 1)
        return;
    Koumoku& k = state.Items[item];
    // Example: DataOffset 16, Stride 3 and index 4 give offset 16 + 3 * 3 * 8 = 88 and end 96.
    const std::int64_t offset =
        k.DataOffset + static_cast<std::int64_t>(index - 1) * k.Stride * DataMemory::PointBytes;
    const std::int64_t end = offset + DataMemory::PointBytes;
    if (!data.EnsureRoom(end)) {
        WarnGrowthFailure(data.FailedRequest());
        // Readers cap every item at this index from now on, through MaxPoints.
        data.MaxPoints = index;
        data.StoringStopped = true;
        // The point that hit the limit is kept when it still fits into the reserve.
        if (!data.Contains(offset, DataMemory::PointBytes))
            return;
    }
    data.Write(offset, static_cast<float>(x), static_cast<float>(y));
    // Count is set to the index rather than incremented, so it holds the index of the last point
    // stored.
    k.Count = index;
    data.DataUsed = end;
}

// Count, step and the absolute-Y flag are set before the block checks, so an item whose offset
// lies outside the block keeps its Count but reads as (0, 0) everywhere.
ItemPoints::ItemPoints(const PlovikState& state, int item) {
    if (item < 0 || item >= MaxItems)
        return;
    const DataMemory& data = state.Data;
    const Koumoku& k = state.Items[item];
    m_count = k.Count;
    m_step = static_cast<std::int64_t>(k.Stride) * DataMemory::PointBytes;
    m_absY = state.YAxeMode() == 1 || state.YAxe2Mode() == 1;
    if (!data.IsAllocated() || !data.Contains(k.DataOffset, DataMemory::PointBytes))
        return;
    m_first = data.Bytes() + k.DataOffset;
    // Readable points are capped by MaxPoints and by how many fit before DataSize. For example,
    // DataSize 32, offset 8 and step 8 give room 2, so at most 3 points are read, at offsets 8, 16
    // and 24.
    std::int64_t readable = std::min(k.Count, data.MaxPoints);
    if (m_step > 0) {
        const std::int64_t room = (data.DataSize - DataMemory::PointBytes - k.DataOffset) / m_step;
        readable = std::min(readable, room + 1);
    }
    m_readable = static_cast<int>(std::max<std::int64_t>(readable, 0));
}

std::pair<double, double> GetPoint(const PlovikState& state, int item, int index) {
    return ItemPoints(state, item).At(index);
}

void ComputeItemStats(PlovikState& state, int item) {
    if (item < 0 || item >= MaxItems)
        return;
    Koumoku& k = state.Items[item];
    const int n = k.Count;
    // With no finite point these sentinels stay, so Xmin is left above Xmax.
    float xmin = 1e30f, ymin = 1e30f, xmax = -1e30f, ymax = -1e30f;
    double sum = 0;
    bool ascending = true;
    if (n > 0) {
        const ItemPoints points(state, item);
        // prev, cur and next slide along the points. At the first point prev equals cur, and at
        // the last next equals cur, so each end point is weighted by only half its gap.
        auto prev = points.At(1);
        auto cur = prev;
        for (int i = 1; i <= n; ++i) {
            const auto next = i < n ? points.At(i + 1) : cur;
            const float xi = static_cast<float>(cur.first);
            const float yi = static_cast<float>(cur.second);
            // A value that diverged (inf, nan) is a gap: it sets no scale and adds nothing
            // to the mean. A point with no place on the X axis is not drawn, so its Y sets
            // no scale either.
            if (std::isfinite(xi) && xmin >= xi)
                xmin = xi;
            if (std::isfinite(xi) && xi >= xmax)
                xmax = xi;
            if (std::isfinite(xi) && std::isfinite(yi) && ymin >= yi)
                ymin = yi;
            if (std::isfinite(xi) && std::isfinite(yi) && yi >= ymax)
                ymax = yi;
            // The term is y_i * (x_{i+1} - x_{i-1}) / 2, the trapezoid share of point i.
            const double term =
                ((cur.first - prev.first) * 0.5 + (next.first - cur.first) * 0.5) * cur.second;
            if (std::isfinite(term))
                sum += term;
            // Each point is compared with the one before it. At i = 1 the point is compared with
            // itself.
            ascending = ascending && prev.first <= cur.first;
            prev = cur;
            cur = next;
        }
    }
    k.XAscending = ascending;
    k.Xmin = xmin;
    k.Xmax = xmax;
    k.Ymin = ymin;
    k.Ymax = ymax;
    const double span = static_cast<double>(xmax) - static_cast<double>(xmin);
    // The mean is the sum divided by the X span. It is zero when there are no points or all X
    // values are equal.
    k.Yavg = (n == 0 || span == 0) ? 0.0f : static_cast<float>(sum / span);
}

} // namespace plovik
