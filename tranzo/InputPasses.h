#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace tranzo {

class InputFile;
class TextWriter;
struct SimulationSetup;

// Each pass returns the number of ERROR messages it wrote to console; the pass goes on after
// each, but the run must not end as a success.

// Include expansion: appends the file at path to out with every ".include" line replaced by
// the file it names, to any depth. A file that cannot be opened, or that is already being
// expanded (an include cycle), is reported and left as an ".include" line.
std::size_t ExpandIncludes(const std::string& path, TextWriter& out, std::ostream& console);

// Continuation join: a line beginning with "+" joins the line before it.
std::size_t JoinContinuations(InputFile& in, TextWriter& out, std::ostream& console);

// Line filter: keeps dot cards and the element letters c, i, l, m, q, r, v, and drops every
// line of a ".control" ... ".endc" block. A source on vdd sets the logic threshold of setup to
// half its value, and the first ".option scale" the scale of its MOS sizes, wherever it stands.
// Subcircuit calls are dropped with one warning that counts them.
std::size_t FilterLines(InputFile& in, TextWriter& out, SimulationSetup& setup,
                        std::ostream& console);

} // namespace tranzo
