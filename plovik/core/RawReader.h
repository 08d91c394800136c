#pragma once
// ASCII Spice3 RAW files: every variable but the scale becomes a curve (four for a complex
// variable: real part, imaginary part, magnitude in dB, phase), and the plots of one file
// follow one another in the item table.

#include "plovik/core/LineTokenizer.h"

#include <string_view>

namespace plovik {

struct PlovikState;
class ReadProgress;
class TextFile;

class RawReader {
public:
    // namesScale: the first plot's scale names item 0 (a new read or a reload, not an append).
    RawReader(PlovikState& state, TextFile& file, ReadProgress& progress, bool namesScale);

    // Reads every plot of the file.
    void ReadRaw();
    // Reads one plot; true when another plot follows.
    bool ReadRawPlot(int plot);
    // A plot held binary values ("Binary:" in place of "Values:"): its curves were not made
    // and reading stopped there.
    bool FoundBinary() const { return m_binary; }

private:
    void ReadHeader();
    // Reads the variable list; true when it ran into the "Values:" line.
    bool ReadVariables(int plot);
    void MakeCurves(std::string_view name);
    bool FindValues();
    // True for the line or word that starts the values; notes binary values.
    bool StartsValues(std::string_view text);
    // Reads the value rows; true when a "Title:" word announced another plot.
    bool ReadRows();
    // Reads the value of one variable and stores it when store; false at the end.
    bool ReadValue(int variable, int row, double x, bool store);
    void ReportProgress();

    PlovikState& m_state;
    TextFile& m_file;
    ReadProgress& m_progress;
    LineTokenizer m_tokens;
    bool m_namesScale;

    // Kept from one plot to the next, as the header may leave them out.
    int m_variables = 0;
    int m_points = 0;
    bool m_binary = false;

    // Per plot
    bool m_complex = false;
    int m_firstItem = 0;
    int m_curvesMade = 0;
    int m_lastPercent = 0;
    int m_rowsSinceCheck = 0;
};

} // namespace plovik
