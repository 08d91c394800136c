/*
 * Shows the graph of the shared state in a widget. The graph is drawn once into m_picture, and
 * every paint copies that picture and draws the pointer feedback over it. Redraw requests that
 * come in while a drawing runs, and all resizes, go through QueueRedraw, which posts one redraw to
 * the event loop. Mouse handlers turn device positions into page units by the mapping of the last
 * drawing. They update the annotation, region and highlight state, then ask for a new picture or
 * only a repaint of the feedback.
 */
#include "plovik/app/GraphView.h"

#include "platform/core/Mapping.h"
#include "platform/core/QPainterCanvas.h"
#include "plovik/app/DrawAbortPoll.h"
#include "plovik/app/PlovikDialog.h"
#include "plovik/core/AnnotationEditing.h"
#include "plovik/core/Annotations.h"
#include "plovik/core/CurveStyle.h"
#include "plovik/core/GraphDrawing.h"
#include "plovik/core/GraphPage.h"
#include "plovik/core/PlovikState.h"
#include "plovik/core/ReadDataFile.h"
#include "plovik/core/ViewZoom.h"

#include <QFontDatabase>

#include <QMouseEvent>
#include <QPainter>
#include <array>
#include <utility>

namespace plovik {

namespace {

constexpr platform::Color RegionGreen = 0x00FF00;
constexpr platform::Color Magenta = 0xFF00FF;
constexpr platform::Color White = 0xFFFFFF;

// A fixed 320 by 120 image with the program name in its upper part and a subtitle below, shown
// centred while no graph is shown.
QImage MakeOpeningPicture() {
    QImage image(320, 120, QImage::Format_RGB32);
    image.fill(QColor(0x000080));
    QPainter p(&image);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(40);
    font.setBold(true);
    p.setFont(font);
    p.drawText(image.rect().adjusted(0, 0, 0, -30), Qt::AlignCenter, QStringLiteral("Plovik"));
    font.setPixelSize(14);
    font.setBold(false);
    p.setFont(font);
    p.drawText(image.rect().adjusted(0, 60, 0, 0), Qt::AlignCenter,
               QStringLiteral("Waveform Viewer"));
    return image;
}

// Takes the viewport from the page, so it must be built after SetWindowViewport has set it for the
// current size.
DrawTarget ScreenTarget(const PageLayout& page) {
    DrawTarget t;
    t.style = StyleScreen;
    t.viewportOrg = page.ViewportOrg;
    t.viewportExt = page.ViewportExt;
    t.outputSize = page.OutputSize;
    return t;
}

} // namespace

GraphView::GraphView(PlovikState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_opening(MakeOpeningPicture()) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 120);
}

void GraphView::RedrawGraph() {
    // A call made while the picture is being drawn only records the wish; RenderPicture queues it
    // once the drawing ends.
    if (m_rendering) {
        m_redrawAfterDrawing = true;
        return;
    }
    PlovikState& s = m_state;
    emit aboutToRedraw();
    s.TextEditState = 0;
    s.SengaEditState = 0;
    ApplyGraphColours(s);
    LayoutPage(s);
    const Moji& caption = s.MojiTable[1];
    SetMoji(s, 1, caption.Text, s.Page.W / 2, -486.2, 221, 88, 0, 0, 0, 0, 0, 0);
    emit captionChanged(QString::fromStdString(WindowCaption(s.CurrentDataName)) +
                        QString::fromUtf8("   ##### 描画中!!!　 右クリック、または、ESCキーで"
                                          "中断可能 #####"));
    // Collapsing the region to its anchor leaves no dragged area until a new drag.
    s.RegionCorner = s.RegionAnchor;
    s.ReadoutOrigin = {0, 0, 0};
    s.ReadoutRelative = 0;
    m_showReadout = false;
    RenderPicture();
    emit captionChanged(QString::fromStdString(WindowCaption(s.CurrentDataName)));
    s.HighlightedItem = 0;
    // Unlike update, repaint paints at once instead of waiting for the event loop.
    repaint();
}

void GraphView::RefreshPicture() {
    if (m_rendering) {
        m_redrawAfterDrawing = true;
        return;
    }
    RenderPicture();
    update();
}

void GraphView::QueueRedraw() {
    if (m_redrawQueued)
        return;
    m_redrawQueued = true;
    // Queued so that the redraw runs only after the current event, such as the layout of a resize,
    // has returned; m_redrawQueued turns three resizes before that point into one call.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_redrawQueued = false;
            // A resize needs none when a drawing since has drawn the picture at this size.
            const QSize size(std::max(1, width()), std::max(1, height()));
            // std::exchange reads and clears the deferred wish in one step. A view resized from
            // 400 by 300 to 500 by 300 still holds a picture of the old size, so it redraws even
            // with no wish.
            if (std::exchange(m_redrawAfterDrawing, false) || m_picture.size() != size)
                RedrawGraph();
        },
        Qt::QueuedConnection);
}

void GraphView::RenderPicture() {
    // The flag spans the whole drawing, so a RedrawGraph or RefreshPicture called meanwhile defers
    // instead of starting a second drawing.
    m_rendering = true;
    RenderPictureNow();
    m_rendering = false;
    if (m_redrawAfterDrawing)
        QueueRedraw();
}

void GraphView::RenderPictureNow() {
    PlovikState& s = m_state;
    // Sizes below 1 are raised to 1 so the image is never empty.
    const int w = std::max(1, width()), h = std::max(1, height());
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(QColor(PanelGrey));
    QPainter painter(&picture);
    if (!s.GraphShown)
        DrawOpeningPicture(painter, w, h);
    SetWindowViewport(s.Page, w + 1, h + 1, s.Settings.DefScrMode);
    s.Page.OutputSize = {w, h};
    if (s.GraphShown) {
        platform::QPainterCanvas canvas(painter);
        SetGraphMapping(canvas, s.Page, s.BackColor);
        DrawTarget target = ScreenTarget(s.Page);
        DrawAbortPoll poll;
        // The lambda holds poll by reference; poll lives until DrawGraph returns.
        target.pollAbort = [&poll] { return poll(); };
        DrawGraph(canvas, s, target);
        // A selected line drawing is shown only in its edit form.
        if (s.SengaEditState >= 1)
            DrawSenga(canvas, s, StyleErase, s.CurrentSenga);
    }
    painter.end();
    // m_picture keeps the previous image until the new one is complete.
    m_picture = picture;
}

void GraphView::DrawOpeningPicture(QPainter& painter, int w, int h) {
    platform::QPainterCanvas canvas(painter);
    DrawBevelBox(canvas, 0, 0, w - 1, h - 1, false);
    // Centres the image; the outer bevel frames the whole area and the inner one sits 3 pixels
    // around the image.
    const int x = (w - m_opening.width()) / 2, y = (h - m_opening.height()) / 2;
    DrawBevelBox(canvas, x - 3, y - 3, x + m_opening.width() + 3, y + m_opening.height() + 3, true);
    painter.drawImage(x, y, m_opening);
}

platform::Mapping GraphView::PageMapping() const {
    const PageLayout& page = m_state.Page;
    platform::Mapping m;
    m.setViewportExt({page.ViewportExt.x, page.ViewportExt.y});
    // The negative y extent makes page y grow upwards while device y grows downwards.
    m.setWindowExt({int(PageWidth), -int(PageHeight)});
    m.setViewportOrg({page.ViewportOrg.x, page.ViewportOrg.y});
    m.setWindowOrg(GraphWindowOrg(page));
    return m;
}

IntPoint GraphView::ToPage(QPoint device) const {
    // Uses the viewport stored in the page by the last drawing, so it follows a new size only
    // after RenderPictureNow has run.
    const platform::Point p = PageMapping().toLogical(platform::Point{device.x(), device.y()});
    return {p.x, p.y};
}

QPoint GraphView::ToDevice(IntPoint page) const {
    const platform::Point p = PageMapping().toDevice(platform::Point{page.x, page.y});
    return {p.x, p.y};
}

QImage GraphView::Composed() {
    // Draws on a copy so the feedback never enters m_picture.
    QImage image = m_picture;
    QPainter painter(&image);
    DrawFeedback(painter);
    return image;
}

void GraphView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Until the redraw that a resize asked for, the picture of the old size.
    if (m_picture.size() != size())
        painter.fillRect(rect(), QColor(PanelGrey));
    painter.drawImage(0, 0, m_picture);
    DrawFeedback(painter);
}

void GraphView::DrawFeedback(QPainter& painter) {
    PlovikState& s = m_state;
    if (!s.GraphShown || s.ItemCount == 0)
        return;
    platform::QPainterCanvas dc(painter);
    SetGraphMapping(dc, s.Page, s.BackColor);
    if (s.HighlightedItem != 0)
        DrawItemCurve(dc, s, ScreenTarget(s.Page), s.HighlightedItem, true);
    if (RegionFrameShown(s)) {
        dc.setPen({platform::PenStyle::Solid, 2, RegionGreen});
        dc.setBrush({true, 0});
        dc.rectangle({s.RegionAnchor.x, s.RegionAnchor.y, s.RegionCorner.x, s.RegionCorner.y});
    }
    DrawAnnotationFeedback(dc);
    if (m_showReadout) {
        platform::Font fixed;
        fixed.face = "Courier";
        fixed.height = -110;
        dc.setFont(fixed);
        // Magenta marks a read-out relative to a set origin.
        dc.setTextColor(s.ReadoutRelative ? Magenta : s.ForeColor);
        dc.setBkTransparent(false);
        dc.setTextAlign(platform::TextAlign::Right | platform::TextAlign::Bottom);
        // With right and bottom alignment the read-out ends 20 page units inside the right
        // margin's outer edge and 10 units from the bottom edge: with W 1000, R 200 and B 150 the
        // point is (1180, -140).
        const int x = int(s.Page.W + s.Page.R - 20), y = int(10 - s.Page.B);
        dc.textOut({x, y}, ReadoutText(s, s.PointerPos));
    }
}

void GraphView::DrawAnnotationFeedback(platform::Canvas& dc) {
    PlovikState& s = m_state;
    if (s.TextEditState >= 1) {
        const Moji& w = s.MojiEdit;
        const TextFrame f =
            TextFrameOf(int(w.X), int(w.Y), w.Length, w.Hight, s.MojiTable[s.CurrentMoji].KakiMode);
        // A dotted frame, magenta in edit state 2 and white otherwise.
        dc.setPen({platform::PenStyle::Dot, 2, s.TextEditState == 2 ? Magenta : White});
        dc.setBrush({true, 0});
        dc.rectangle({f.left, f.top, f.right, f.bottom});
    }
    if (s.DiffMarkPending) {
        const GuideLines g = DifferenceGuides(s.RegionAnchor, s.RegionCorner, s.DiffGuidePoint);
        dc.setPen({platform::PenStyle::Solid, 2, Magenta});
        // DifferenceGuides gives three segments, each drawn from its start to its end.
        for (int i = 0; i < 3; ++i) {
            dc.moveTo({g.from[i].x, g.from[i].y});
            dc.lineTo({g.to[i].x, g.to[i].y});
        }
    }
    if (s.SengaEditState >= 1)
        DrawSengaEditing(dc, s, s.SengaEdit, s.SengaEditState >= 2);
}

void GraphView::resizeEvent(QResizeEvent*) {
    // A resize arrives inside the layout of the window, which a drawing must not run in.
    QueueRedraw();
}

void GraphView::PointerMoved(QPoint device) {
    PlovikState& s = m_state;
    // Every move stores the page position and turns the read-out on.
    s.PointerPos = ToPage(device);
    m_showReadout = true;
    AnnotationPointerMove(s);
    if (s.RegionDragging)
        s.RegionCorner = s.PointerPos;
    const int hit = LegendItemAt(s, s.PointerPos);
    // True only beyond a quarter of a side margin: with L 400 the pointer must be left of -100.
    // Over an item, or out there, the highlight is set (to 0 when no item is hit); elsewhere the
    // old highlight stays.
    const bool inLegend =
        s.PointerPos.x < -0.25 * s.Page.L || s.PointerPos.x > s.Page.W + 0.25 * s.Page.R;
    if (hit != 0 || inLegend)
        s.HighlightedItem = hit;
    // update, not a drawing: the paint only puts the feedback over the stored picture.
    update();
}

void GraphView::mouseMoveEvent(QMouseEvent* event) {
    // Moves are ignored while no items are loaded.
    if (m_state.ItemCount > 0)
        PointerMoved(event->position().toPoint());
}

void GraphView::mousePressEvent(QMouseEvent* event) {
    PlovikState& s = m_state;
    // The press itself gives the position, also while no data are read.
    s.PointerPos = ToPage(event->position().toPoint());
    const QPoint device = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // Snapshot of six annotation fields, compared after the press to tell whether a region
        // start also changed an annotation.
        const auto annotations = [&s] {
            return std::array{s.TextEditState, s.SengaEditState, s.NumMoji,
                              s.NSenga,        s.CurrentMoji,    s.CurrentSenga};
        };
        const auto before = annotations();
        const PressFlow flow = AnnotationLeftPress(s);
        if (flow == PressFlow::StartRegion)
            StartRegion(s);
        // An Ended press leaves the pointer state and the read-out as they were.
        if (flow != PressFlow::Ended)
            PointerMoved(device);
        // A plain region start leaves the picture as it is.
        if (flow != PressFlow::StartRegion || annotations() != before)
            RefreshPicture();
    } else if (event->button() == Qt::RightButton) {
        // With no dialogs set, a right press never reaches the annotation code; when that code
        // handles the press, the read-out is left alone.
        if (m_dialogs && AnnotationRightPress(s, *m_dialogs)) {
            RefreshPicture();
            return;
        }
        // Otherwise the read-out is reset and the pointer state is refreshed at the press
        // position.
        ResetReadout(s);
        PointerMoved(device);
    }
}

void GraphView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_state.RegionDragging = 0;
}

} // namespace plovik
