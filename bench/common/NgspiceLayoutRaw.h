/*
 * Builds the whole RAW text in memory, a header and then one block per point: the index and time
 * on one line, each voltage on its own tab-led line, then a blank line. The text goes to the file
 * each time it passes 1 MiB and once at the end, so the buffer never holds much more than that.
 */
#pragma once
// Writes an ASCII Spice3 RAW file in the layout ngspice writes with "set filetype=ascii": a
// transient of `points` points of time and three node voltages (about 100 bytes a point).

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace bench {

// Time plus three voltages.
constexpr int kRawVariables = 4;

inline void AppendScientific(std::string& out, double v) {
    char buf[40];
    // Fifteen digits after the point, e.g. 1e-12 becomes "1.000000000000000e-12", which fits in 40
    // chars.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 15);
    out.append(buf, r.ptr);
}

inline bool WriteNgspiceLayoutRaw(const std::string& path, int points) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::string text = "Title: bench\nDate: Sun Dec 13 12:00:00  2026\nPlotname: Transient "
                       "Analysis\nFlags: real\nNo. Variables: " +
                       std::to_string(kRawVariables) + "\nNo. Points: " + std::to_string(points) +
                       "\nVariables:\n\t0\ttime\ttime\n\t1\tv(a)\tvoltage\n\t2\tv(b)\tvoltage\n"
                       "\t3\tv(c)\tvoltage\nValues:\n";
    bool written = true;
    for (int i = 0; i < points; ++i) {
        const double t = i * 1e-12;
        text += ' ';
        text += std::to_string(i);
        text += '\t';
        AppendScientific(text, t);
        text += '\n';
        for (int v = 1; v < kRawVariables; ++v) {
            text += '\t';
            // At t = 0 every voltage is 0.125.
            AppendScientific(text, std::sin(t * 1e9 * v) * v + 0.125);
            text += '\n';
        }
        text += '\n';
        if (text.size() > (1 << 20)) {
            // Once a write fails, written stays false and the later writes are skipped.
            written = written && std::fwrite(text.data(), 1, text.size(), f) == text.size();
            text.clear();
        }
    }
    written = written && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose runs even after a failed write, since it is tested first.
    return std::fclose(f) == 0 && written;
}

} // namespace bench
