/*
 * Detects and reads X/Y block listings from the reader's normalised lines, where each marker
 * compares as its letter plus the single trailing blank that normalisation leaves. Detection looks
 * only at the first block, while reading walks every block.
 */
#include "graph/core/XYBlockReader.h"

#include "graph/core/CurveListBuilder.h"
#include "graph/core/CurveRow.h"
#include "graph/core/ViewerNumbers.h"

#include <string>
#include <string_view>

namespace graph {
namespace {
constexpr std::string_view kOpenLine = "X ";
constexpr std::string_view kCloseLine = "Y ";
} // namespace

bool IsXYBlockListing(TextWordReader& reader) {
    reader.Rewind();
    bool inBlock = false;
    bool found = false;
    // A "Y" inside a block proves the layout; a non-numeric row there, or a "Y" before any "X",
    // rules it out.
    while (reader.NextTextLine()) {
        const std::string_view line = reader.Pending();
        if (inBlock) {
            if (line == kCloseLine) {
                found = true;
                break;
            }
            if (!BeginsWithNumber(line))
                break;
        } else if (line == kOpenLine) {
            inBlock = true;
        } else if (line == kCloseLine) {
            break;
        }
    }
    // Leaves nothing pending, so the next detector or reader starts clean.
    reader.ClearPendingLine();
    return found;
}

void ReadXYBlockListing(TextWordReader& reader, XgCurveList& curves) {
    reader.Rewind();
    CurveListBuilder builder(curves);
    std::string previousLine;
    bool inBlock = false;
    // Rows address the curves of their own block, so a stray "Y" cannot shift them.
    std::size_t blockFirst = 0;
    std::size_t blockCurves = 0;
    while (reader.NextTextLine()) {
        const std::string_view line = reader.Pending();
        if (!inBlock) {
            if (line == kOpenLine) {
                inBlock = true;
                blockFirst = builder.Size();
                blockCurves = AddCurvesNamedBy(previousLine, static_cast<int>(blockFirst), builder);
            } else {
                // Every line outside a block is kept, so a block's names come from the line just
                // before its "X".
                previousLine = line;
            }
        } else if (line == kCloseLine) {
            inBlock = false;
        } else if (BeginsWithNumber(line)) {
            AddRowPoints(line, blockFirst, blockCurves, builder);
        } else {
            // A non-numeric row inside a block ends the whole read; blocks already added stay.
            break;
        }
    }
    reader.ClearPendingLine();
}

} // namespace graph
