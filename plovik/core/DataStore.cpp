#include "plovik/core/DataStore.h"

#include "platform/core/Messages.h"
#include "plovik/core/PlovikState.h"

#include <cmath>

namespace plovik {

namespace {

void WarnGrowthFailure(std::int64_t requested) {
    const QString text = QString::fromUtf8("%1バイトにメモリ拡張できません。\nとりあえず、"
                                           "これ以降のデータを切り捨てて読み込みます")
                             .arg(requested);
    platform::messageBox(text, QString::fromUtf8("Plovik エラー"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Warning);
}

} // namespace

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
    if (data.StoringStopped || item < 0 || item >= MaxItems || index < 1)
        return;
    Koumoku& k = state.Items[item];
    const std::int64_t offset =
        k.DataOffset + static_cast<std::int64_t>(index - 1) * k.Stride * DataMemory::PointBytes;
    const std::int64_t end = offset + DataMemory::PointBytes;
    if (!data.EnsureRoom(end)) {
        WarnGrowthFailure(data.FailedRequest());
        data.MaxPoints = index;
        data.StoringStopped = true;
        // The point that hit the limit is kept when it still fits into the reserve.
        if (!data.Contains(offset, DataMemory::PointBytes))
            return;
    }
    data.Write(offset, static_cast<float>(x), static_cast<float>(y));
    k.Count = index;
    data.DataUsed = end;
}

std::pair<double, double> GetPoint(const PlovikState& state, int item, int index) {
    const DataMemory& data = state.Data;
    if (item < 0 || item >= MaxItems || index < 1 || index > data.MaxPoints)
        return {0.0, 0.0};
    const Koumoku& k = state.Items[item];
    if (index > k.Count)
        return {0.0, 0.0};
    const std::int64_t offset =
        k.DataOffset + static_cast<std::int64_t>(index - 1) * k.Stride * DataMemory::PointBytes;
    if (!data.IsAllocated() || !data.Contains(offset, DataMemory::PointBytes))
        return {0.0, 0.0};
    float x = 0, y = 0;
    data.Read(offset, x, y);
    double yy = y;
    if (state.YAxeMode() == 1 || state.YAxe2Mode() == 1)
        yy = std::fabs(yy);
    return {x, yy};
}

void ComputeItemStats(PlovikState& state, int item) {
    if (item < 0 || item >= MaxItems)
        return;
    Koumoku& k = state.Items[item];
    const int n = k.Count;
    float xmin = 1e30f, ymin = 1e30f, xmax = -1e30f, ymax = -1e30f;
    double sum = 0;
    if (n > 0) {
        auto prev = GetPoint(state, item, 1);
        auto cur = prev;
        for (int i = 1; i <= n; ++i) {
            const auto next = i < n ? GetPoint(state, item, i + 1) : cur;
            const float xi = static_cast<float>(cur.first);
            const float yi = static_cast<float>(cur.second);
            if (xmin >= xi)
                xmin = xi;
            if (xi >= xmax)
                xmax = xi;
            if (ymin >= yi)
                ymin = yi;
            if (yi >= ymax)
                ymax = yi;
            sum += ((cur.first - prev.first) * 0.5 + (next.first - cur.first) * 0.5) * cur.second;
            prev = cur;
            cur = next;
        }
    }
    k.Xmin = xmin;
    k.Xmax = xmax;
    k.Ymin = ymin;
    k.Ymax = ymax;
    const double span = static_cast<double>(xmax) - static_cast<double>(xmin);
    k.Yavg = (n == 0 || span == 0) ? 0.0f : static_cast<float>(sum / span);
}

} // namespace plovik
