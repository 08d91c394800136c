#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The file's bytes as they are on disk; empty when it cannot be read.
inline std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
