#pragma once

#include "platform/core/Canvas.h"

#include <string>

namespace graph {

// A text of the graph page: titles, and the carriers of the tick-label and legend fonts.
// The font height is stored in small units; each is drawn as 20 page units.
class CXgText {
public:
    CXgText(std::string text, platform::Font font, platform::Color color, int align, double x,
            double y);

    void Draw(platform::Canvas& canvas, platform::Color background) const;

    std::string m_strText;
    platform::Font m_lf;
    platform::Color m_crColor;
    int m_nAlign;
    double m_dX;
    double m_dY;
};

} // namespace graph
