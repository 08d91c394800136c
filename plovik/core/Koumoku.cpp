/*
 * SetName stores the name cut by CutUtf8 to the name slot.
 */
#include "plovik/core/Koumoku.h"

#include "plovik/core/Utf8Cut.h"

namespace plovik {

void Koumoku::SetName(std::string_view name) {
    Name = std::string(CutUtf8(name, MaxNameBytes));
}

} // namespace plovik
