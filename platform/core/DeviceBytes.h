#pragma once

#include "platform/text/ChunkedFileSource.h"

class QIODevice;

namespace platform {

// The bytes of an open Qt device, for a chunked file source to read; the device must outlive
// the source's reading.
ChunkedFileSource::ReadBytes deviceBytes(QIODevice& device);

} // namespace platform
