#pragma once
// The client area of the main window. The graph is drawn into a picture whenever the view
// changes; the region frame, the read-out and the legend highlight are drawn over it at every
// paint, so mouse feedback never redraws the graph.

#include "plovik/core/PageLayout.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace platform {
class Canvas;
class Mapping;
} // namespace platform

namespace plovik {

struct PlovikState;
class AnnotationDialogs;

class GraphView : public QWidget {
    Q_OBJECT
public:
    GraphView(PlovikState& state, QWidget* parent = nullptr);

    // Draws the picture anew (the window's paint steps: selections end, the region collapses)
    // and shows it at once.
    void RedrawGraph();
    // Draws the picture again after an annotation changed, keeping the selections.
    void RefreshPicture();
    void SetAnnotationDialogs(AnnotationDialogs* dialogs) { m_dialogs = dialogs; }
    const QImage& Picture() const { return m_picture; }
    // The picture with the feedback drawn over it, as the screen shows it.
    QImage Composed();

    // Device pixel to page units by the mapping of the last drawing.
    IntPoint ToPage(QPoint device) const;
    QPoint ToDevice(IntPoint page) const;

signals:
    // Emitted before the picture is drawn, so the window can update its menus.
    void aboutToRedraw();
    void captionChanged(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void DrawOpeningPicture(QPainter& painter, int w, int h);
    void DrawFeedback(QPainter& painter);
    platform::Mapping PageMapping() const;
    void PointerMoved(QPoint device);
    // Draws the picture; a redraw asked for meanwhile is queued behind it.
    void RenderPicture();
    void RenderPictureNow();
    // A redraw from the event loop, once however often asked for before it runs.
    void QueueRedraw();
    void DrawAnnotationFeedback(platform::Canvas& dc);

    PlovikState& m_state;
    QImage m_picture;
    QImage m_opening;
    bool m_showReadout = false;
    bool m_rendering = false;
    // A redraw was asked for while the picture was being drawn.
    bool m_redrawAfterDrawing = false;
    bool m_redrawQueued = false;
    AnnotationDialogs* m_dialogs = nullptr;
};

} // namespace plovik
