#pragma once
// Tells the progress dialog the share of the file read, in steps of at least 2 %.

namespace plovik {

class ReadProgress;
class TextFile;

class PercentReporter {
public:
    PercentReporter(ReadProgress& progress, const TextFile& file)
        : m_progress(progress), m_file(file) {}
    void Update();

private:
    ReadProgress& m_progress;
    const TextFile& m_file;
    int m_lastPercent = 0;
};

} // namespace plovik
