#pragma once

#include <string>

namespace platform {

// The whole file as it is stored; false when it cannot be opened or read.
bool readFileBytes(const std::string& path, std::string& bytes);

} // namespace platform
