/*
 * Reads HSPICE .print tables line by line through a small state machine and stores the columns of
 * each table as new curves. Outside waits for the line x, and SkipLine drops the line after it.
 * XName puts the X name into item 0, and CurveNames opens one item per name after the items
 * already loaded. Rows stores points until a line y returns to Outside, where a later table can
 * add further curves. The percent progress is updated for each line read.
 */
#include "plovik/core/HspiceListingReader.h"

#include "plovik/core/DataStore.h"
#include "plovik/core/PercentReporter.h"
#include "plovik/core/PlovikState.h"
#include "plovik/core/ReadProgress.h"
#include "plovik/core/ReaderSupport.h"
#include "plovik/core/TextFile.h"
#include "plovik/core/TextRoutines.h"

namespace plovik {

namespace {

constexpr std::size_t LineBuffer = 256;

enum class TableState { Outside, SkipLine, XName, CurveNames, Rows };

} // namespace

void ReadHspiceListing(PlovikState& state, TextFile& file, ReadProgress& progress) {
    PercentReporter percent(progress, file);
    TableState table = TableState::Outside;
    int firstItem = 0;
    int keptItems = 0;
    int rows = 0;
    std::string line;
    // Lines keep their newline, as the exact tests against x\n and y\n show; a ReadLine result of
    // 0 or less ends the read.
    while (file.ReadLine(line, LineBuffer) > 0) {
        percent.Update();
        if (table == TableState::Outside) {
            if (line == "x\n")
                table = TableState::SkipLine;
            continue;
        }
        if (table == TableState::SkipLine) {
            table = TableState::XName;
            continue;
        }
        // This test comes before CleanLine, so only a bare y line closes a table, whether it is
        // met in XName, CurveNames or Rows.
        if (line == "y\n") {
            table = TableState::Outside;
            continue;
        }
        CleanLine(line);
        const auto words = SplitFields(line, ' ', true);
        if (table == TableState::XName) {
            // A blank X name line ends the whole read, not just this table.
            if (words.empty())
                return;
            state.Items[0].SetName(words[0]);
            table = TableState::CurveNames;
        } else if (table == TableState::CurveNames) {
            const int n = static_cast<int>(words.size());
            firstItem = state.ItemCount + 1;
            // Names beyond MaxCurves are dropped and the data is marked truncated. For example,
            // with room for 5 more items and 10 names, 5 are kept, yet the count shown still adds
            // all 10.
            keptItems = std::min(n, MaxCurves - state.ItemCount);
            progress.ShowItemCount(state.ItemCount + n);
            if (keptItems < n)
                state.Data.Truncated = 1;
            for (int j = 0; j < keptItems; ++j)
                StartItem(state, firstItem + j, words[j], n);
            state.ItemCount += keptItems;
            rows = 0;
            table = TableState::Rows;
        } else {
            if (words.empty())
                continue;
            // Rows past MaxPoints are dropped and the data is marked truncated, but reading goes
            // on so that the closing y line and any later tables are still found.
            if (rows >= state.Data.MaxPoints) {
                state.Data.Truncated = 1;
                continue;
            }
            // Column 0 is the X of every curve in the row, and the curve values start at column 1.
            const double x = ParseScaledNumber(words[0]);
            for (int k = 0; k < keptItems; ++k) {
                // A short row gives its missing curves the value 0, so no gap keeps old data.
                const std::size_t w = static_cast<std::size_t>(k) + 1;
                const double y = w < words.size() ? FlushTiny(ParseScaledNumber(words[w])) : 0.0;
                // Points are numbered from 1, and every kept curve of a table gets the same point
                // number for a row.
                StorePoint(state, firstItem + k, rows + 1, x, y);
            }
            ++rows;
        }
    }
}

} // namespace plovik
