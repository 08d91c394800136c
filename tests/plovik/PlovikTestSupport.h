#pragma once
// Shared pieces of the plovik core tests: a recording progress dialog, files in a temporary
// folder and a ready data store.

#include "plovik/core/DataStore.h"
#include "plovik/core/PlovikState.h"
#include "plovik/core/ReadProgress.h"
#include "plovik/core/TextFile.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plovik::test {

class RecordingProgress : public ReadProgress {
public:
    void ShowPercent(int percent) override { percents.push_back(percent); }
    void ShowItemCount(int count) override { itemCounts.push_back(count); }
    void ShowAnalysing() override { ++analysing; }
    void Close() override { closed = true; }

    std::vector<int> percents;
    std::vector<int> itemCounts;
    int analysing = 0;
    bool closed = false;
};

inline std::string DataPath(const std::string& name) {
    return std::string(TEST_DATA_DIR) + "/" + name;
}

class TempFiles {
public:
    std::string Write(const std::string& name, const std::string& bytes) {
        return m_dir.write(QString::fromStdString(name), QByteArray::fromStdString(bytes))
            .toStdString();
    }
    std::string Path(const std::string& name) const {
        return m_dir.path(QString::fromStdString(name)).toStdString();
    }

private:
    ScratchDir m_dir;
};

// A store as the program holds it after start-up, ready for a new read.
inline std::unique_ptr<PlovikState> NewState() {
    auto state = std::make_unique<PlovikState>();
    state->Data.Allocate();
    state->Data.BeginRead();
    return state;
}

// What a new read does before the reader runs.
inline void StartNewRead(PlovikState& state) {
    state.ItemCount = 0;
    state.Data.DataUsed = 0;
    state.Data.BeginRead();
}

// The stored points of an item, compared at float precision.
inline void ExpectPoints(const PlovikState& state, int item,
                         const std::vector<std::pair<double, double>>& points) {
    SCOPED_TRACE("item " + std::to_string(item));
    ASSERT_EQ(state.Items[item].Count, static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto p = GetPoint(state, item, static_cast<int>(i) + 1);
        EXPECT_FLOAT_EQ(static_cast<float>(p.first), static_cast<float>(points[i].first));
        EXPECT_FLOAT_EQ(static_cast<float>(p.second), static_cast<float>(points[i].second));
    }
}

} // namespace plovik::test
