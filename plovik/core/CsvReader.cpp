#include "plovik/core/CsvReader.h"

#include "plovik/core/DataStore.h"
#include "plovik/core/PercentReporter.h"
#include "plovik/core/PlovikState.h"
#include "plovik/core/ReadProgress.h"
#include "plovik/core/ReaderSupport.h"
#include "plovik/core/TextFile.h"
#include "plovik/core/TextRoutines.h"

#include <algorithm>

namespace plovik {

namespace {

// The line, its line end and the terminator of the classic line buffer.
constexpr std::size_t LineBuffer = CsvMaxLineChars + 2;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether a field after the row number holds anything: a row of its number alone (a blank line
// numbered by a script) is no point, and read as one it drew a line back to (0, 0).
bool HoldsValues(const std::vector<std::string_view>& fields) {
    return std::any_of(fields.begin() + 1, fields.end(), [](std::string_view field) {
        return field.find_first_not_of(" \t\r") != std::string_view::npos;
    });
}

} // namespace

std::int64_t ReadCsv(PlovikState& state, TextFile& file, ReadProgress& progress) {
    PercentReporter percent(progress, file);
    bool haveHeader = false;
    int firstItem = 0;
    int curves = 0;
    int rows = 0;
    std::int64_t lineNumber = 0;
    std::string line;
    while (file.ReadLine(line, LineBuffer) > 0) {
        percent.Update();
        ++lineNumber;
        if (line.back() != '\n') {
            // The last line of a file without a line end is not used; a line cut by the buffer
            // loses data, which the user is told.
            return line.size() == LineBuffer - 1 ? lineNumber : 0;
        }
        line.pop_back();
        while (!line.empty() && line.back() == ',')
            line.pop_back();
        if (line.empty())
            continue;
        const char first = line.front();
        if (first == 'N' || first == 'n') {
            const auto fields = SplitFields(line, ',', false);
            const int commas = static_cast<int>(fields.size()) - 1;
            int c = commas >= 2 ? commas - 1 : 0;
            if (state.ItemCount + c > MaxCurves) {
                c = MaxCurves - state.ItemCount;
                state.Data.Truncated = 1;
            }
            if (fields.size() >= 2)
                state.Items[0].SetName(fields[1]);
            firstItem = state.ItemCount + 1;
            for (int j = 0; j < c; ++j)
                StartItem(state, firstItem + j, fields[static_cast<std::size_t>(j) + 2], c);
            state.ItemCount += c;
            progress.ShowItemCount(state.ItemCount);
            curves = c;
            rows = 0;
            haveHeader = true;
        } else if ((IsDigit(first) || first == '.') && haveHeader) {
            if (rows >= state.Data.MaxPoints) {
                state.Data.Truncated = 1;
                continue;
            }
            const auto fields = SplitFields(line, ',', false);
            if (!HoldsValues(fields))
                continue;
            const double x = ParseScaledNumber(fields[1]);
            for (int k = 0; k < curves; ++k) {
                // A short row gives its missing curves the value 0, as an empty field would.
                const std::size_t f = static_cast<std::size_t>(k) + 2;
                const double y = f < fields.size() ? FlushTiny(ParseScaledNumber(fields[f])) : 0.0;
                StorePoint(state, firstItem + k, rows + 1, x, y);
            }
            ++rows;
        }
    }
    return 0;
}

} // namespace plovik
