#pragma once
// RAW texts as ngspice leaves them: written by a `-r` run that is still at work or was killed
// (the point count still 0, the last number cut), and with the words it prints for values that
// diverged. Every viewer's RAW reader is run over this one table.

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace rawends {

using Points = std::vector<std::pair<double, double>>;

struct Case {
    const char* what;
    std::string text;
    Points a; // v(a)
    Points b; // i(v1)
};

// ngspice's ASCII layout: the index and the time on one line, each further value on a line of
// its own after a TAB, a blank line after each row.
inline std::string Raw(int declaredPoints, const std::string& rows) {
    return "Title: cut run\nDate: Mon Dec 14 04:02:42  2026\nPlotname: Transient Analysis\n"
           "Flags: real\nNo. Variables: 3\nNo. Points: " +
           std::to_string(declaredPoints) +
           "\nVariables:\n\t0\ttime\ttime\n\t1\tv(a)\tvoltage\n\t2\ti(v1)\tcurrent\nValues:\n" +
           rows;
}

inline const std::string FullRows = "0\t0.000000000000000e+00\n\t1.000000000000000e+00\n"
                                    "\t2.000000000000000e-06\n\n"
                                    "1\t1.000000000000000e-03\n\t2.000000000000000e+00\n"
                                    "\t-2.000000000000000e-06\n\n";

inline std::vector<Case> Cases() {
    const double inf = INFINITY, nan = NAN;
    const Points a2{{0, 1}, {1e-3, 2}}, b2{{0, 2e-6}, {1e-3, -2e-6}};
    const Points a3{{0, 1}, {1e-3, 2}, {2e-3, 3}};
    return {
        {"complete rows",
         Raw(3, FullRows + "2\t2.0e-03\n\t3.0\n\t1.0e-06\n\n"),
         a3,
         {{0, 2e-6}, {1e-3, -2e-6}, {2e-3, 1e-6}}},
        // The cut -2.058612e-06 used to be stored as -2.058612 and set the Y scale.
        {"a number cut at the end", Raw(3, FullRows + "2\t2.0e-03\n\t3.0\n\t-2.058612"), a3, b2},
        {"a scale cut at the end", Raw(3, FullRows + "2\t2.0e-0"), a2, b2},
        {"a count of 0 before complete rows", Raw(0, FullRows), a2, b2},
        {"a count of 0 and a cut number", Raw(0, FullRows + "2\t2.0e-03\n\t3.0\n\t-2.05"), a3, b2},
        {"inf, -inf and nan",
         Raw(3, "0\t0.0e+00\n\tinf\n\tnan\n\n1\t1.0e-03\n\t-inf\n\t-nan\n\n2\t2.0e-03\n\t3.0\n"
                "\t1.0\n\n"),
         {{0, inf}, {1e-3, -inf}, {2e-3, 3}},
         {{0, nan}, {1e-3, nan}, {2e-3, 1}}},
    };
}

// Equal, or both NaN.
inline bool SameValue(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

inline bool SamePoints(const Points& actual, const Points& expected) {
    if (actual.size() != expected.size())
        return false;
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (!SameValue(actual[i].first, expected[i].first) ||
            !SameValue(actual[i].second, expected[i].second))
            return false;
    return true;
}

inline std::string Describe(const Points& points) {
    std::string text;
    char point[64];
    for (const auto& [x, y] : points) {
        std::snprintf(point, sizeof point, "(%g, %g) ", x, y);
        text += point;
    }
    return text;
}

} // namespace rawends
