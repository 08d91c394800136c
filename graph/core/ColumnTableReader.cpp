#include "graph/core/ColumnTableReader.h"

#include "graph/core/CurveListBuilder.h"
#include "graph/core/CurveRow.h"

#include <string>
#include <string_view>

namespace graph {

bool IsColumnTable(TextWordReader& reader) {
    reader.Rewind();
    std::string line;
    while (reader.GetTextLine(line)) {
        if (TextWordReader::StartsWithTwoNumbers(line))
            return true;
    }
    return false;
}

void ReadColumnTable(TextWordReader& reader, XgCurveList& curves) {
    reader.Rewind();
    CurveListBuilder builder(curves);
    std::string previousLine;
    bool inTable = false;
    // Rows address the curves of their own table, however many text lines lie between tables.
    std::size_t tableFirst = 0;
    std::size_t tableCurves = 0;
    while (reader.NextTextLine()) {
        const std::string_view line = reader.Pending();
        if (!TextWordReader::StartsWithTwoNumbers(line)) {
            inTable = false;
            previousLine = line;
            continue;
        }
        if (!inTable) {
            inTable = true;
            tableFirst = builder.Size();
            // Rows that open the text have no line of names above them (ngspice's wrdata
            // writes none): their columns are numbered instead of giving no curve at all.
            tableCurves = previousLine.empty() ? AddCurvesNumberedBy(line, 0, builder)
                                               : AddCurvesNamedBy(previousLine, 0, builder);
        }
        AddRowPoints(line, tableFirst, tableCurves, builder);
    }
    reader.ClearPendingLine();
}

} // namespace graph
