#pragma once

#include <string>
#include <string_view>

namespace tranzo {

// A hierarchical node name a:b:c in IRSIM's form Xa/Xb/c (the instance path of subcircuit
// calls); a name of one piece stays as it is.
std::string ToIrsimNodeName(std::string_view name);

} // namespace tranzo
