#include "CurveRebuild.h"

#include "AlterListingReader.h"
#include "ColumnTableReader.h"
#include "RawCurveReader.h"
#include "XYBlockReader.h"

namespace graph {

void RebuildCurves(const TextLineSource& text, XgCurveList& curves) {
    curves.clear();
    TextWordReader reader(text);
    if (IsRawFile(reader))
        ReadRaw(reader, curves);
    else if (IsAlterListing(reader))
        ReadAlterListing(reader, curves);
    else if (IsXYBlockListing(reader))
        ReadXYBlockListing(reader, curves);
    else if (IsColumnTable(reader))
        ReadColumnTable(reader, curves);
    reader.Rewind();
}

} // namespace graph
