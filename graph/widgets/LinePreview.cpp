/*
 * A framed strip that draws one curve's line style across its middle with the graph's own
 * styled-polyline routine. It turns clicks into stepRequested signals that carry the click
 * position.
 */
#include "graph/widgets/LinePreview.h"

#include "graph/core/XgGraph.h"
#include "platform/core/QPainterCanvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace graph {

LinePreview::LinePreview(const XgGraph& graph, QWidget* parent) : QFrame(parent), m_graph(graph) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMinimumWidth(150);
    setFixedHeight(20);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LinePreview::SetCurve(const CXgLine* curve) {
    m_pCurve = curve;
    update();
}

void LinePreview::paintEvent(QPaintEvent* event) {
    // The frame is drawn first, so an empty strip still shows its box.
    QFrame::paintEvent(event);
    if (!m_pCurve)
        return;
    QPainter painter(this);
    platform::QPainterCanvas canvas(painter);
    // Thousandths of an inch with y upward.
    canvas.setWindowOrg({0, 0});
    // With 1000 logical units per inch and a negative extent, y grows upward; at 96 dpi a 96-pixel
    // run spans 1000 units.
    canvas.setWindowExt({1000, -1000});
    canvas.setViewportOrg({0, 0});
    canvas.setViewportExt({logicalDpiX(), logicalDpiY()});
    platform::Rect client = canvas.mapping().toLogical(platform::Rect{0, 0, width(), height()});
    canvas.fillRect(client, m_graph.m_crGraph);
    canvas.setBkTransparent(true);
    // For a height of 20 pixels at 96 dpi, bottom is about -208, so the middle is about -104.
    const int middle = (client.top + client.bottom) / 2;
    m_graph.DrawStyledPolyline(canvas, {{client.left, middle}, {client.right, middle}}, *m_pCurve);
}

void LinePreview::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit stepRequested(event->position().toPoint(), +1);
    else if (event->button() == Qt::RightButton)
        emit stepRequested(event->position().toPoint(), -1);
}

void LinePreview::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends a double-click in place of the second press, so treating it as a press lets quick
    // clicks each count as a step.
    mousePressEvent(event);
}

} // namespace graph
