#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tranzo {

// The whole translator run: "tranzo Infile Outfile" writes Outfile.sim, Outfile.cmd and
// Outfile.pre_sim.raw. args[0] is the program name. All console text goes to console.
// Returns the exit code: 0 when the outputs are written, 1 on a usage error, an unreadable
// Infile, an output that cannot be written or a run whose command and waveform files would pass
// what any IRSIM run can use (nothing is written then), and also 1 after an ERROR message (an
// unreadable include, a line too long), which still leaves the outputs written. Warnings keep 0.
int RunTranzo(const std::vector<std::string>& args, std::ostream& console);

void WriteBanner(std::ostream& console);
void PrintUsage(std::ostream& console);

} // namespace tranzo
