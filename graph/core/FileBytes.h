#pragma once

#include <string>

namespace graph {

// The whole file as it is stored; false when it cannot be opened or read.
bool ReadFileBytes(const std::string& path, std::string& bytes);

} // namespace graph
