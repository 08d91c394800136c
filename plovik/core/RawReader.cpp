#include "plovik/core/RawReader.h"

#include "plovik/core/DataStore.h"
#include "plovik/core/PlovikState.h"
#include "plovik/core/ReadProgress.h"
#include "plovik/core/TextFile.h"
#include "plovik/core/TextRoutines.h"
#include "plovik/core/Utf8Cut.h"

#include <algorithm>
#include <array>
#include <string>

namespace plovik {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

constexpr std::array<std::string_view, 4> ComplexSuffixes{".Re", ".Im", "[dB]", "[deg]"};
// Store order of the four curves of a complex variable: real, imaginary, dB, degrees.
constexpr std::array<int, 4> ComplexKinds{2, 3, 0, 1};

} // namespace

RawReader::RawReader(PlovikState& state, TextFile& file, ReadProgress& progress, bool namesScale)
    : m_state(state), m_file(file), m_progress(progress), m_namesScale(namesScale) {}

void RawReader::ReadRaw() {
    int plot = 0;
    while (ReadRawPlot(plot))
        ++plot;
}

bool RawReader::ReadRawPlot(int plot) {
    m_complex = false;
    m_firstItem = m_state.ItemCount + 1;
    m_curvesMade = 0;
    m_lastPercent = 0;
    m_rowsSinceCheck = 0;
    const std::int64_t usedBefore = m_state.Data.DataUsed;

    ReadHeader();
    std::string_view word;
    m_tokens.NextToken(m_file, word); // the word "Variables:"
    m_progress.ShowItemCount(m_variables - 1);
    const bool valuesFound = (m_variables >= 2 && ReadVariables(plot)) || FindValues();
    if (m_binary) {
        // Curves without their values would show as if the file had been read.
        m_curvesMade = 0;
        m_state.Data.DataUsed = usedBefore;
        return false;
    }
    // The stride is the number of curves really made, so rows stay dense whatever the header
    // announced.
    for (int i = 0; i < m_curvesMade; ++i)
        m_state.Items[m_firstItem + i].Stride = m_curvesMade;
    const bool another = valuesFound && ReadRows();
    m_state.ItemCount += m_curvesMade;
    return another;
}

void RawReader::ReadHeader() {
    std::string_view line;
    while (m_tokens.ReadNormalisedLine(m_file, line)) {
        if (StartsWith(line, "Title:")) {
            continue;
        } else if (StartsWith(line, "No. Variables:")) {
            // A negative count means none; it would overflow the count of curves shown.
            m_variables = std::max(ParseLeadingInt(line.substr(14)), 0);
        } else if (StartsWith(line, "No. Points:")) {
            m_points = ParseLeadingInt(line.substr(11));
        } else if (StartsWith(line, "Variables")) {
            return;
        } else if (StartsWith(line, "Flags:")) {
            std::string_view word;
            m_tokens.NextToken(m_file, word); // "Flags:"
            if (m_tokens.NextToken(m_file, word))
                m_complex = !StartsWith(word, "real");
        }
    }
}

bool RawReader::ReadVariables(int plot) {
    std::string_view word;
    for (;;) {
        if (!m_tokens.NextToken(m_file, word))
            return false;
        // A list shorter than announced ends at the values.
        if (StartsValues(word)) {
            m_tokens.ResetTokenizer();
            return !m_binary;
        }
        const int index = ParseLeadingInt(word);
        if (!m_tokens.NextToken(m_file, word))
            return false;
        const std::string name(word);
        m_tokens.ResetTokenizer();
        if (index == 0) {
            if (plot == 0 && m_namesScale)
                m_state.Items[0].SetName(name);
        } else {
            MakeCurves(name);
        }
        if (index == m_variables - 1)
            return false;
    }
}

void RawReader::MakeCurves(std::string_view name) {
    const int perVariable = m_complex ? 4 : 1;
    for (int k = 0; k < perVariable; ++k) {
        if (m_state.ItemCount + m_curvesMade >= MaxCurves) {
            // The table is full: the variable's values are still read, to keep rows aligned.
            m_state.Data.Truncated = 1;
            return;
        }
        const int item = m_firstItem + m_curvesMade;
        if (m_complex) {
            // The suffix tells the four curves apart, so the cut falls on the variable's name.
            const std::string_view suffix = ComplexSuffixes[static_cast<std::size_t>(k)];
            const std::string full =
                std::string(CutUtf8(name, MaxNameBytes - suffix.size())) + std::string(suffix);
            StartItem(m_state, item, full, 0);
        } else {
            StartItem(m_state, item, name, 0);
        }
        ++m_curvesMade;
    }
}

bool RawReader::FindValues() {
    std::string_view line;
    while (m_tokens.ReadNormalisedLine(m_file, line)) {
        if (StartsValues(line)) {
            m_tokens.ResetTokenizer();
            return !m_binary;
        }
    }
    return false;
}

bool RawReader::StartsValues(std::string_view text) {
    if (StartsWith(text, "Binary:"))
        m_binary = true;
    return m_binary || StartsWith(text, "Values:");
}

void RawReader::ReportProgress() {
    if (++m_rowsSinceCheck <= 101)
        return;
    m_rowsSinceCheck = 0;
    if (m_file.Size() <= 0)
        return;
    const int percent = static_cast<int>(m_file.Position() * 100 / m_file.Size());
    if (percent >= m_lastPercent + 2) {
        m_progress.ShowPercent(percent);
        m_lastPercent = percent;
    }
}

bool RawReader::ReadRows() {
    std::string_view word;
    for (int row = 0;; ++row) {
        ReportProgress();
        if (!m_tokens.NextToken(m_file, word))
            return false;
        if (word.find("Title:") != std::string_view::npos)
            return true;
        // For a complex scale the number ends at the comma: the real part.
        double x = 0;
        if (!m_tokens.NextNumber(m_file, x) || m_tokens.LastWordCut())
            return false;
        // Rows past the point limit are read but not stored.
        const bool store = row < m_state.Data.MaxPoints;
        if (!store)
            m_state.Data.Truncated = 1;
        for (int v = 1; v < m_variables; ++v)
            if (!ReadValue(v, row, x, store))
                return false;
    }
}

bool RawReader::ReadValue(int variable, int row, double x, bool store) {
    if (m_complex) {
        std::string_view word;
        if (!m_tokens.NextToken(m_file, word) || m_tokens.LastWordCut())
            return false;
        const int first = (variable - 1) * 4;
        for (int k = 0; store && k < 4 && first + k < m_curvesMade; ++k)
            StorePoint(m_state, m_firstItem + first + k, row + 1, x,
                       ParseComplexValue(word, ComplexKinds[static_cast<std::size_t>(k)]));
        return true;
    }
    double y = 0;
    if (!m_tokens.NextNumber(m_file, y) || m_tokens.LastWordCut())
        return false;
    if (store && variable - 1 < m_curvesMade)
        StorePoint(m_state, m_firstItem + variable - 1, row + 1, x, y);
    return true;
}

} // namespace plovik
