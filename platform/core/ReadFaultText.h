#pragma once

#include "platform/text/ChunkedFileSource.h"

#include <QString>

namespace platform {

// Why an input stopped before its end, in the words the programs show; empty for None.
QString readFaultText(ReadFault fault);

} // namespace platform
