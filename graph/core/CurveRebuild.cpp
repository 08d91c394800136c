/*
 * Clears the list, then runs each layout's test in turn on one shared word reader, and the first
 * test that matches reads the curves. Only a RAW read reports what it left unread, and text that
 * no layout claims reports NoLayout.
 */
#include "graph/core/CurveRebuild.h"

#include "graph/core/AlterListingReader.h"
#include "graph/core/ColumnTableReader.h"
#include "graph/core/RawCurveReader.h"
#include "graph/core/XYBlockReader.h"

namespace graph {

namespace {

// Rewinds first, because the tests before it leave the reader partway through the text. True when
// any line holds a character other than a blank.
bool holdsText(TextWordReader& reader) {
    reader.Rewind();
    const bool any = reader.NextTextLine();
    reader.ClearPendingLine();
    return any;
}

} // namespace

UnreadData RebuildCurves(const TextLineSource& text, XgCurveList& curves) {
    curves.clear();
    TextWordReader reader(text);
    UnreadData unread = UnreadData::None;
    if (IsRawFile(reader))
        unread = UnreadDataOf(ReadRaw(reader, curves));
    else if (IsAlterListing(reader))
        ReadAlterListing(reader, curves);
    else if (IsXYBlockListing(reader))
        ReadXYBlockListing(reader, curves);
    else if (IsColumnTable(reader))
        ReadColumnTable(reader, curves);
    else if (holdsText(reader))
        unread = UnreadData::NoLayout;
    reader.Rewind();
    return unread;
}

} // namespace graph
