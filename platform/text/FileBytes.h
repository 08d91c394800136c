#pragma once

#include "platform/text/ChunkedFileSource.h"

#include <string>

namespace platform {

// The whole file as it is stored; false when it cannot be opened or read, and then fault, when
// given, tells why the reading stopped (None: the file did not open). A device or a pipe is
// read up to ChunkedFileSource::streamByteLimit().
bool readFileBytes(const std::string& path, std::string& bytes, ReadFault* fault = nullptr);

} // namespace platform
