#pragma once
// Shared pieces of the plovik core tests: a recording progress dialog, files in a temporary
// folder and a ready data store.

#include "plovik/core/PlovikState.h"
#include "plovik/core/ReadProgress.h"
#include "plovik/core/TextFile.h"

#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace plovik::test {

class RecordingProgress : public ReadProgress {
public:
    void ShowPercent(int percent) override { percents.push_back(percent); }
    void ShowItemCount(int count) override { itemCounts.push_back(count); }
    void ShowAnalysing() override { ++analysing; }

    std::vector<int> percents;
    std::vector<int> itemCounts;
    int analysing = 0;
};

inline std::string DataPath(const std::string& name) {
    return std::string(TEST_DATA_DIR) + "/" + name;
}

class TempFiles {
public:
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = m_dir.path().toStdString() + "/" + name;
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        return path;
    }
    std::string Path(const std::string& name) const {
        return m_dir.path().toStdString() + "/" + name;
    }

private:
    QTemporaryDir m_dir;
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

} // namespace plovik::test
