#pragma once

namespace plovik {

// The reading-progress dialog as the readers see it.
class ReadProgress {
public:
    virtual ~ReadProgress() = default;
    virtual void ShowPercent(int percent) = 0; // the bar
    virtual void ShowItemCount(int count) = 0; // "項目数： %d"
    virtual void ShowAnalysing() = 0;          // "データ解析中"
    virtual void Close() = 0;                  // the read is over; messages may follow
};

} // namespace plovik
