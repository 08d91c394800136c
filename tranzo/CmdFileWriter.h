#pragma once

#include <string_view>

namespace tranzo {

class TextWriter;
struct SimulationSetup;

// The IRSIM command file: header, the nodes to watch, then the walk from one stimulus event to
// the next with the level of every source at each event.
void WriteCmdFile(TextWriter& out, const SimulationSetup& setup, std::string_view infile);

// A time as a step line writes it: in nanoseconds, magnified as the IRSIM netlist's delays.
double Magnified(double seconds);

// The "s" lines that move the simulator from one event to the next; returns the time they
// reach. A step too short to show in the file's digits is not written (IRSIM refuses a step of
// 0), so the time reached may stay short of the event, and the next walk makes up for it.
double WriteSteps(TextWriter& out, double from, double to, double step);

} // namespace tranzo
