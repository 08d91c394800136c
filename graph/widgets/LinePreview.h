#pragma once

#include <QFrame>

namespace graph {

class CXgLine;
class XgGraph;

// A line display table preview: the curve's line as the graph draws it, on the graph colour,
// measured in thousandths of an inch. Clicks go to the table as +1 (left) or -1 (right).
class LinePreview : public QFrame {
    Q_OBJECT
public:
    LinePreview(const XgGraph& graph, QWidget* parent);

    void SetCurve(const CXgLine* curve);

signals:
    void stepRequested(QPoint posInPreview, int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const XgGraph& m_graph;
    const CXgLine* m_pCurve = nullptr;
};

} // namespace graph
