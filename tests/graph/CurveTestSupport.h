/*
 * Helpers that turn text into a rebuilt curve list and flatten curves into plain names and
 * coordinate pairs, so tests can compare whole results with one EXPECT_EQ.
 */
#pragma once

#include "graph/core/CXgLine.h"
#include "graph/core/CurveRebuild.h"
#include "tests/graph/StringLineSource.h"

#include <string>
#include <utility>
#include <vector>

namespace graph {

namespace graphtest {

// Parses the text through a StringLineSource into a fresh, empty list.
inline XgCurveList curvesOfText(std::string text) {
    XgCurveList curves;
    graph::RebuildCurves(StringLineSource(std::move(text)), curves);
    return curves;
}

inline std::vector<std::string> namesOf(const XgCurveList& curves) {
    std::vector<std::string> names;
    for (const auto& curve : curves)
        names.push_back(curve->m_strName);
    return names;
}

// Keeps the points in the curve's own list order, so comparisons also check the ordering.
inline std::vector<std::pair<double, double>> pointsOf(const CXgLine& curve) {
    std::vector<std::pair<double, double>> points;
    for (const CXgPoint& p : curve.m_listPoints)
        points.emplace_back(p.m_dX, p.m_dY);
    return points;
}

using Points = std::vector<std::pair<double, double>>;

} // namespace graphtest

} // namespace graph
