#pragma once
// How the stages of the post-processor hand lines on.

#include <QString>

#include <functional>

namespace netlist {

// Takes the lines a stage passes on, one at a time.
using LineSink = std::function<void(const QString&)>;

} // namespace netlist
