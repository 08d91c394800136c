#pragma once
// Byte limits of fixed fields must not leave half a UTF-8 character behind.

#include <string>
#include <string_view>

namespace plovik {

// The longest prefix of text of at most maxBytes bytes that ends on a character boundary.
std::string_view CutUtf8(std::string_view text, std::size_t maxBytes);

} // namespace plovik
