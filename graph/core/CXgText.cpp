/*
 * Draws one graph text with the stored font scaled up, the color picked by ContrastColor against
 * the background, and the canvas's earlier font put back afterwards.
 */
#include "graph/core/CXgText.h"

#include "graph/core/XgStyleTables.h"

#include <cstdlib>
#include <utility>

namespace graph {

CXgText::CXgText(std::string text, platform::Font font, platform::Color color, int align, double x,
                 double y)
    : m_strText(std::move(text)), m_lf(std::move(font)), m_crColor(color), m_nAlign(align), m_dX(x),
      m_dY(y) {}

void CXgText::Draw(platform::Canvas& canvas, platform::Color background) const {
    platform::Font drawn = m_lf;
    // A stored height of 12 draws 240 high and 120 wide; abs keeps the width positive for a
    // negative height.
    drawn.height = 20 * m_lf.height;
    drawn.width = std::abs(10 * m_lf.height);
    platform::Font previous = canvas.setFont(drawn);
    canvas.setTextColor(ContrastColor(m_crColor, background));
    canvas.setBkTransparent(true);
    canvas.setTextAlign(m_nAlign);
    canvas.textOut({int(m_dX), int(m_dY)}, m_strText);
    canvas.setFont(previous);
}

} // namespace graph
