#pragma once

#include "graph/core/RawCurveReader.h"

#include <QString>

// Why a file that opened shows no curves, told the same way by both viewers.
namespace graph {

enum class UnreadData {
    None,      // its data were read, or it holds no text at all
    BinaryRaw, // a RAW file whose values are binary, which are not read
    NotRaw,    // no RAW header (kurvel reads nothing else)
    NoLayout,  // neither RAW nor a text layout velkor plots
};

// What a RAW reader's result leaves unread.
UnreadData UnreadDataOf(RawLayout layout);

// The file's name, then the reason; empty for None.
QString UnreadDataMessage(const QString& name, UnreadData what);

// The message of a file that could not be opened or read: its name, then why reading
// stopped, when it was read at all.
QString OpenFailedMessage(const QString& name, platform::ReadFault fault);

// Shows that message under the viewer's caption; nothing for None.
void ReportUnreadData(const QString& name, UnreadData what, const QString& caption);

} // namespace graph
