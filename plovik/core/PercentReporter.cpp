/*
 * Turns the file's read position into a whole percent of its size for the progress dialog.
 */
#include "plovik/core/PercentReporter.h"

#include "plovik/core/ReadProgress.h"
#include "plovik/core/TextFile.h"

namespace plovik {

void PercentReporter::Update() {
    // A size of zero would divide by zero, so nothing is shown.
    if (m_file.Size() <= 0)
        return;
    const int percent = static_cast<int>(m_file.Position() * 100 / m_file.Size());
    if (percent >= m_lastPercent + 2) {
        m_progress.ShowPercent(percent);
        m_lastPercent = percent;
    }
}

} // namespace plovik
