#pragma once

#include "graph/core/CXgPoint.h"

#include <memory>
#include <string>
#include <vector>

namespace graph {

// A curve of the plot viewers: its points and its display settings.
class CXgLine {
public:
    CXgLine(std::string name, int creationIndex);

    void SetColorIndex(int value);
    void SetStyle(int value);
    void SetWidthIndex(int value);

    std::string m_strName;
    int m_nColor;
    int m_nWidth = 1;
    int m_nStyle = 0;
    int m_nPointType = 0;
    int m_nPointInterval = 0;
    int m_nInterpolation = 0;
    int m_nXAxis = 0;
    int m_nYAxis = 0;
    int m_bVisible = 1;
    // The curve owns its points by value, so no caller has to free them before the curve.
    std::vector<CXgPoint> m_listPoints;
};

// A document's curves in creation order; the unique pointers keep each curve at a fixed address
// while views and dialogs hold on to it.
using XgCurveList = std::vector<std::unique_ptr<CXgLine>>;

} // namespace graph
