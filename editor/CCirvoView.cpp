/*
 * Draws one cell of the document in a scrollable viewport and turns mouse, wheel and key input
 * into edits of that cell. Painting composes a background image (grid, origin cross, drawing
 * frame) and an element image, blends them into a cached picture, and redraws that picture only
 * after InvalidateLogical clears m_bImageValid. The gesture in progress is drawn fresh over a copy
 * of the cache on each paint. The current mode lives in m_elemTemplate.m_nKind, and m_bCapture
 * marks a gesture in progress: a press starts it, moves update m_elemTemplate.m_pt2, and a
 * release, double-click or dropping press ends it. Finished edits go to the document through
 * CommitEdit, and selection-only changes through PushUndo.
 */
#include "editor/CCirvoView.h"

#include "editor/CCirvoDoc.h"
#include "editor/CDlgFixedInput.h"
#include "editor/CDlgIconInput.h"
#include "editor/CDlgIconProperty.h"
#include "editor/CDlgProperty.h"
#include "editor/CDlgReqEleSel.h"
#include "editor/CDlgSelectByName.h"
#include "editor/CDlgTerminal.h"
#include "editor/CDlgTextInput.h"
#include "editor/CEditingElement.h"
#include "editor/CommandIds.h"
#include "editor/EditorHost.h"
#include "editor/MenuResources.h"
#include "model/AppContext.h"
#include "model/CCircuit.h"
#include "model/CellContainment.h"
#include "model/CellLoader.h"
#include "model/Keywords.h"
#include "model/SnapToGrid.h"
#include "netlist/extcom/NetSimTexts.h"
#include "platform/core/Messages.h"
#include "platform/core/QPainterCanvas.h"
#include "platform/widgets/ClipboardPicture.h"

#include <QApplication>
#include <QFontDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>

#include <utility>

namespace editor {

using platform::Brush;
using platform::Pen;
using platform::PenStyle;
using platform::rgb;

namespace {

// White is both the fill of the two images that get composed and the canvas background colour, so
// any pixel left undrawn passes through the AND blends unchanged.
constexpr platform::Color kWhite = rgb(255, 255, 255);
// Light grey for the shadow field. ORing the element image onto it turns a black stroke pixel into
// 0|224 = 224 and leaves a white pixel at 255, which gives a pale copy of the drawing.
constexpr platform::Color kShadowField = rgb(224, 224, 224);
// The cell's draw mode that leaves out the selection and the node markers it touches.
constexpr int kAllButSelection = 4;

// Lines and wires are built one click at a time, and the capture is held from the first vertex
// until the double-click.
bool IsLineMode(int mode) {
    return mode == model::EditMode::Line || mode == model::EditMode::Wire;
}

// Rectangles and ellipses are dragged from the press to the release.
bool IsShapeMode(int mode) {
    return mode == model::EditMode::Rect || mode == model::EditMode::Elli;
}

// Modes in which the selection floats with the mouse until it is dropped.
bool IsFloatingMode(int mode) {
    // Move is listed here so that the overlay and Floats treat a move like a placement, but
    // OnLButtonUp still ends a move at the release.
    switch (mode) {
    case model::EditMode::Text:
    case model::EditMode::Icon:
    case model::EditMode::Terminal:
    case model::EditMode::Property:
    case model::EditMode::Netlist:
    case model::EditMode::Paste:
    case model::EditMode::Move:
        return true;
    default:
        return false;
    }
}

// Copies the corners one to one without reordering them, so a band dragged up or left keeps left
// greater than right.
platform::Rect ToCanvas(const model::LogicalRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// expandedTo keeps the image at least 1x1, so a viewport collapsed to 0x300 yields a 1x300 image.
// paintEvent compares the cache against the same expanded size.
QImage BlankImage(const QSize& size, platform::Color color) {
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(QColor(platform::redOf(color), platform::greenOf(color), platform::blueOf(color)));
    return image;
}

// The painter is a local object, so it finishes on return and the target is complete before the
// caller blends again or stores it.
void Blend(QImage& target, const QImage& source, QPainter::CompositionMode mode,
           const QPoint& offset = {}) {
    QPainter painter(&target);
    painter.setCompositionMode(mode);
    painter.drawImage(offset, source);
}

// Reads the "Font" section, with a default height of -14, width 0, weight 700, no italic and
// Arial. A negative height holds the pixel size, as OnFont shows when it reads the magnitude back.
platform::Font FontFromProfile(const model::EditorProfile& profile) {
    const QString s = QStringLiteral("Font");
    platform::Font font;
    font.height = profile.ReadInt(s, QStringLiteral("FontHeight"), -14);
    font.width = profile.ReadInt(s, QStringLiteral("FontWidth"), 0);
    font.weight = profile.ReadInt(s, QStringLiteral("FontWeight"), 700);
    font.italic = profile.ReadInt(s, QStringLiteral("FontItalic"), 0) != 0;
    font.face = profile.ReadString(s, QStringLiteral("FontFaceName"), QStringLiteral("Arial"))
                    .toStdString();
    return font;
}

// Every key is tried; false when any could not be stored.
bool WriteFontToProfile(model::EditorProfile& profile, const platform::Font& font) {
    // Each write is evaluated before "&& ok", so one failed key does not stop the keys after it
    // from being written. For example, a failure at FontWidth sets ok to false, but weight, italic
    // and the rest are still tried. The three keys that platform::Font does not hold are written
    // as fixed values.
    const QString s = QStringLiteral("Font");
    bool ok = profile.WriteInt(s, QStringLiteral("FontHeight"), font.height);
    ok = profile.WriteInt(s, QStringLiteral("FontWidth"), font.width) && ok;
    ok = profile.WriteInt(s, QStringLiteral("FontWeight"), font.weight) && ok;
    ok = profile.WriteInt(s, QStringLiteral("FontItalic"), font.italic ? 1 : 0) && ok;
    ok = profile.WriteInt(s, QStringLiteral("FontCharSet"), 0) && ok;
    ok = profile.WriteInt(s, QStringLiteral("FontOutPrecision"), 3) && ok;
    ok = profile.WriteInt(s, QStringLiteral("FontPitchAndFamily"), 34) && ok;
    return profile.WriteString(s, QStringLiteral("FontFaceName"),
                               QString::fromStdString(font.face)) &&
           ok;
}

} // namespace

// Both scroll bars stay visible, and mouse tracking reports moves with no button held so the
// status text follows the pointer. Strong focus lets keyPressEvent receive the view's keys. The
// view starts with the profile font, an unselected template and Select mode.
CCirvoView::CCirvoView(EditorHost& host, CCirvoDoc* doc, QWidget* parent)
    : QAbstractScrollArea(parent), m_host(host), m_pDoc(doc) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_lfTextFont = FontFromProfile(host.Profile());
    m_elemTemplate.m_nSelect = 0;
    SetEditMode(model::EditMode::Select);
    // Only the step and page actions scroll, in OnScrollBarAction. Dragging the thumb triggers
    // other actions, which fall to its default case, so the view follows a drag only at the
    // release handled below.
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { OnScrollBarAction(Qt::Horizontal, action); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { OnScrollBarAction(Qt::Vertical, action); });
    // Moves the visible rectangle to where the thumb was released, and then redraws.
    connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
        m_geo.ScrollHorizontalTo(horizontalScrollBar()->sliderPosition());
        InvalidateLogical(true);
    });
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
        m_geo.ScrollVerticalTo(verticalScrollBar()->sliderPosition());
        InvalidateLogical(true);
    });
}

// The host keeps a pointer to the view that rendered last, which OnLButtonDown compares with this.
// The pointer is cleared here so it is not left pointing at a destroyed view.
CCirvoView::~CCirvoView() {
    if (m_host.m_pLastDrawnView == this)
        m_host.m_pLastDrawnView = nullptr;
}

const model::ViewedDocument* CCirvoView::GetViewedDocument() const {
    return m_pDoc;
}

// Logical client area of the viewport, in device pixels with the origin at 0,0.
platform::Rect CCirvoView::GetClientRect() const {
    return {0, 0, viewport()->width(), viewport()->height()};
}

// Built again on each call from the current viewport size, so resizes and zooms take effect
// without any cached mapping to refresh.
platform::Mapping CCirvoView::CurrentMapping() const {
    return m_geo.MappingFor(GetClientRect());
}

QPoint CCirvoView::SnapPoint(const QPoint& p) const {
    return model::SnapToGrid(p);
}

// Leaving Modify, or re-entering it, drops the handles of the element being reshaped and redraws.
// Select clears the anchor so that the status text goes back to a single point.
void CCirvoView::SetEditMode(int mode) {
    if (m_elemTemplate.m_nKind == model::EditMode::Modify && m_pEditingElement) {
        m_pEditingElement.reset();
        InvalidateLogical(true);
    }
    m_elemTemplate.m_nKind = mode;
    if (mode == model::EditMode::Select)
        m_ptAnchor = {};
}

// True only while a placement, paste or move holds the capture. The stored picture and the drawing
// frame then leave the selection out.
bool CCirvoView::Floats() const {
    return m_bCapture && IsFloatingMode(GetEditMode());
}

int CCirvoView::CountSelected() const {
    return m_pDoc->m_pCircuit->CountSelected(GetViewKind());
}

int CCirvoView::CountElements() const {
    return m_pDoc->m_pCircuit->CountInView(GetViewKind());
}

// Coordinates, zoom and scrolling.

void CCirvoView::OnInitialUpdate() {
    // Opens on the symbol only when the schema view is empty and the symbol view is not. For
    // example, 0 schema elements and 5 symbol elements choose the symbol. An empty cell is fitted
    // to the fixed empty-cell rectangle, and any other cell to its elements with a margin of 20.
    const model::CCircuit& cell = *m_pDoc->m_pCircuit;
    const bool symbolOnly = cell.CountInView(model::ViewKind::Schema) == 0 &&
                            cell.CountInView(model::ViewKind::Symbol) > 0;
    m_elemTemplate.m_nView = symbolOnly ? model::ViewKind::Symbol : model::ViewKind::Schema;
    const model::LogicalRect drawing =
        cell.m_listElements.empty() ? ViewGeometry::EmptyCellRect()
                                    : cell.GetElementsRect(GetViewKind(), false, nullptr, 20);
    m_geo.InitialFit(drawing);
    SetArrowCursor();
    InvalidateLogical(true);
}

// Fits an empty cell to the fixed rectangle, and any other cell to the drawing measured freshly by
// FitDrawingRect.
void CCirvoView::OnZoomFit() {
    m_geo.ZoomFit(m_pDoc->m_pCircuit->m_listElements.empty() ? ViewGeometry::EmptyCellRect()
                                                             : FitDrawingRect());
    InvalidateLogical(true);
}

model::LogicalRect CCirvoView::FitDrawingRect() {
    // The boxes the last drawing left were measured at its zoom, or on paper. Measuring once
    // at one scale (a logical unit per pixel) first makes the fit the same whatever the view
    // showed before.
    const platform::Rect client = GetClientRect();
    // Measures with a fresh geometry whose visible rectangle is the one given, so the current zoom
    // of m_geo does not affect the boxes.
    const auto measuredAt = [&](const model::LogicalRect& visible) {
        ViewGeometry at;
        at.m_rcVisible = visible;
        return MeasureDrawing(at.MappingFor(client));
    };
    // The first measure uses the client rectangle as the visible area, which is one logical unit
    // per pixel. SettledFitRect receives that result and the measuring function for any further
    // measures it takes.
    return ViewGeometry::SettledFitRect(
        measuredAt({client.left, client.top, client.right, client.bottom}), measuredAt);
}

model::LogicalRect CCirvoView::MeasureDrawing(const platform::Mapping& mapping) {
    // Texts store their boxes as they are drawn; a drawing nobody sees measures them. The
    // device is an image as on the screen, so the metrics are those of the screen drawing.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    platform::QPainterCanvas dc(painter);
    PrepareCanvas(dc, mapping);
    dc.setFont(m_lfTextFont);
    model::CCircuit& cell = *m_pDoc->m_pCircuit;
    // Mode 0 draws every element, including the selection, so every box is refreshed before the
    // rectangle below is taken with a margin of 20.
    cell.DrawCircuit(dc, this, &m_elemIdentityParent, GetViewKind(), 0, 0);
    return cell.GetElementsRect(GetViewKind(), false, nullptr, 20);
}

// ZoomIn and ZoomOut report whether the zoom changed, so a step at a zoom limit does not
// re-render.
void CCirvoView::OnZoomIn() {
    if (m_geo.ZoomIn())
        InvalidateLogical(true);
}

void CCirvoView::OnZoomOut() {
    if (m_geo.ZoomOut())
        InvalidateLogical(true);
}

// ScrollBy reports whether the visible area moved, so a scroll clamped at the edge of the range
// costs no repaint.
void CCirvoView::ScrollVisible(int dx, int dy) {
    if (m_geo.ScrollBy(dx, dy))
        InvalidateLogical(true);
}

// Clearing the flag makes the next paintEvent call RenderScreenImage instead of reusing the cache.
// The arguments are accepted so that callers can pass a region, but they change nothing.
void CCirvoView::InvalidateLogical(bool whole, int nMargin, const model::LogicalRect& r) {
    // The picture is composed in one piece, so any repaint renders it all again.
    Q_UNUSED(whole);
    Q_UNUSED(nMargin);
    Q_UNUSED(r);
    m_bImageValid = false;
    viewport()->update();
}

void CCirvoView::OnUpdate() {
    InvalidateLogical(true);
}

// Nodes are rebuilt under a wait cursor when the view becomes active, before the repaint that
// draws them.
void CCirvoView::OnActivateView() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_pDoc->m_pCircuit->BuildNodes();
    QGuiApplication::restoreOverrideCursor();
    InvalidateLogical(true);
}

void CCirvoView::UpdateScrollBars() {
    const model::LogicalRect& range = m_geo.m_rcScrollRange;
    const model::LogicalRect& visible = m_geo.m_rcVisible;
    auto set = [](QScrollBar* bar, int min, int max, int page, int pos) {
        const QSignalBlocker block(bar);
        bar->setRange(min, std::max(min, max - std::max(page, 1) + 1));
        bar->setPageStep(std::max(page, 1));
        bar->setValue(pos);
    };
    set(horizontalScrollBar(), range.left, range.right, m_geo.Width(), visible.left);
    set(verticalScrollBar(), range.top, range.bottom, m_geo.Height(), visible.top);
}

void CCirvoView::OnScrollBarAction(Qt::Orientation orientation, int action) {
    // Both bars step by the visible height: a fifth of it for an arrow and half of it for a page.
    // A height of 500 gives steps of 100 and 250.
    int delta = 0;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        delta = -(m_geo.Height() / 5);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        delta = m_geo.Height() / 5;
        break;
    case QAbstractSlider::SliderPageStepSub:
        delta = -(m_geo.Height() / 2);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        delta = m_geo.Height() / 2;
        break;
    default:
        return;
    }
    if (orientation == Qt::Horizontal)
        ScrollVisible(delta, 0);
    else
        ScrollVisible(0, delta);
}

void CCirvoView::wheelEvent(QWheelEvent* event) {
    // Only the sign of the wheel delta is used, so each wheel event scrolls exactly one
    // ScrollStep: up when the wheel turns away from the user and down otherwise.
    const int step = m_geo.ScrollStep();
    ScrollVisible(0, event->angleDelta().y() > 0 ? -step : step);
    event->accept();
}

void CCirvoView::UpdateStatusText() {
    const QString mode = model::ModeNames().value(GetEditMode());
    // An anchor equal to the zero point counts as no anchor, which is what SetEditMode(Select)
    // stores. With an anchor, the status shows the anchor and the offset to the cursor: an anchor
    // of (100, 40) and a cursor at (130, 10) read "(100, 40) - (30, -30)".
    if (m_ptAnchor == QPoint())
        m_strStatus =
            QStringLiteral("%1 (%2, %3)").arg(mode).arg(m_ptLastCursor.x()).arg(m_ptLastCursor.y());
    else
        m_strStatus = QStringLiteral("%1 (%2, %3) - (%4, %5)")
                          .arg(mode)
                          .arg(m_ptAnchor.x())
                          .arg(m_ptAnchor.y())
                          .arg(m_ptLastCursor.x() - m_ptAnchor.x())
                          .arg(m_ptLastCursor.y() - m_ptAnchor.y());
    if (ViewFrame* frame = m_host.Frame())
        frame->SetCursorPaneText(m_strStatus);
}

void CCirvoView::SetArrowCursor() {
    viewport()->setCursor(Qt::ArrowCursor);
}

void CCirvoView::SetModeCursor(int mode) {
    // Move and Modify show the four-way arrow, and every other mode shows the crosshair.
    switch (mode) {
    case model::EditMode::Move:
    case model::EditMode::Modify:
        viewport()->setCursor(Qt::SizeAllCursor);
        break;
    case model::EditMode::Zoom:
        viewport()->setCursor(Qt::CrossCursor);
        break;
    default:
        viewport()->setCursor(Qt::CrossCursor);
        break;
    }
}

// Drawing.

void CCirvoView::PrepareCanvas(platform::Canvas& dc, const platform::Mapping& mapping) const {
    dc.setWindowExt(mapping.windowExt());
    dc.setViewportExt(mapping.viewportExt());
    dc.setWindowOrg(mapping.windowOrg());
    dc.setViewportOrg(mapping.viewportOrg());
    dc.setTextColor(m_crTextColor);
    dc.setBkColor(kWhite);
    dc.setBkTransparent(true);
}

void CCirvoView::DrawBackground(platform::Canvas& dc, bool printing) {
    // Paper gets neither the grid nor the origin cross.
    if (printing)
        return;
    const bool symbol = GetViewKind() == model::ViewKind::Symbol;
    if (m_bShowGrid) {
        const platform::Mapping mapping = CurrentMapping();
        const int step = ViewGeometry::GridStep(mapping);
        // GridStep returns 0 or less when the lines would be too dense to draw, and then no grid
        // is drawn. The grid is pink in the symbol view and grey in the schema.
        if (step > 0) {
            const platform::Pen previous = dc.setPen(
                Pen{PenStyle::Solid, 0, symbol ? rgb(255, 192, 192) : rgb(220, 220, 220)});
            // The client area converted to logical units, so the loops cover exactly what is
            // visible. Each loop starts at the first grid multiple at or past the left or top
            // edge.
            const platform::Rect area = mapping.toLogical(GetClientRect());
            for (int x = ViewGeometry::FirstGridLine(area.left, step); x < area.right; x += step) {
                dc.moveTo({x, area.top});
                dc.lineTo({x, area.bottom});
            }
            for (int y = ViewGeometry::FirstGridLine(area.top, step); y < area.bottom; y += step) {
                dc.moveTo({area.left, y});
                dc.lineTo({area.right, y});
            }
            dc.setPen(previous);
        }
    }
    const platform::Pen previous = dc.setPen(symbol ? Pen{PenStyle::Solid, 2, rgb(192, 128, 128)}
                                                    : Pen{PenStyle::Solid, 3, rgb(128, 192, 192)});
    // A cross extending 10 logical units each way marks the logical origin, and it is drawn in the
    // same pen as the drawing frame.
    dc.moveTo({0, -10});
    dc.lineTo({0, 10});
    dc.moveTo({-10, 0});
    dc.lineTo({10, 0});
    dc.setPen(previous);
}

void CCirvoView::DrawElements(platform::Canvas& dc, bool printing) {
    const platform::Font previous = dc.setFont(m_lfTextFont);
    // The reshape handles are drawn before the circuit, into the element image, so they are part
    // of the stored picture.
    if (m_pEditingElement)
        m_pEditingElement->Draw(dc);
    // The stored picture outlives the pointer's moves: what floats is left to the overlay, or
    // a repaint during the gesture (zoom, scroll, resize) would leave a copy where it was.
    const int drawMode = !printing && Floats() ? kAllButSelection : 0;
    m_pDoc->m_pCircuit->DrawCircuit(dc, this, &m_elemIdentityParent, GetViewKind(), drawMode,
                                    printing ? 1 : 0);
    dc.setFont(previous);
}

void CCirvoView::DrawBounds(platform::Canvas& dc) {
    const bool symbol = GetViewKind() == model::ViewKind::Symbol;
    const platform::Pen pen = symbol ? Pen{PenStyle::Solid, 2, rgb(192, 128, 128)}
                                     : Pen{PenStyle::Solid, 3, rgb(128, 192, 192)};
    const platform::Pen oldPen = dc.setPen(pen);
    const platform::Brush oldBrush = dc.setBrush(Brush{true, 0});
    // The frame is stored so that RenderScreenImage can test whether it fits the visible area
    // after a view switch.
    m_rcDrawingBounds = DrawingBounds();
    dc.rectangle(ToCanvas(m_rcDrawingBounds));
    dc.setBrush(oldBrush);
    dc.setPen(oldPen);
}

model::LogicalRect CCirvoView::DrawingBounds() const {
    const model::CCircuit& cell = *m_pDoc->m_pCircuit;
    // While nothing floats, the frame is the rectangle around all elements of the view with a
    // margin of 20.
    if (!Floats())
        return cell.GetElementsRect(GetViewKind(), false, nullptr, 20);
    // The frame goes into the stored picture too, so it must not depend on where the float was.
    model::LogicalRect still;
    // Unselected elements of the current view are united one by one, and the result is grown by
    // the same margin of 20.
    for (const auto& e : cell.m_listElements)
        if (e->m_nView == GetViewKind() && !e->IsSelected())
            still = still.United(e->GetRect(nullptr));
    return still.Inflated(20);
}

QImage CCirvoView::RenderScreenImage() {
    const QSize size = viewport()->size();
    // The grid and the frame go to one image and the elements to another, so they can be blended
    // with raster operations instead of painted over each other.
    QImage background = BlankImage(size, kWhite);
    QImage elements = BlankImage(size, kWhite);
    // This records which view's geometry the text boxes now hold. OnLButtonDown re-renders when
    // another view drew last.
    m_host.m_pLastDrawnView = this;
    const platform::Mapping mapping = CurrentMapping();
    {
        QPainter bgPainter(&background);
        platform::QPainterCanvas bg(bgPainter);
        PrepareCanvas(bg, mapping);
        QPainter elPainter(&elements);
        platform::QPainterCanvas el(elPainter);
        PrepareCanvas(el, mapping);
        DrawBackground(bg, false);
        DrawElements(el, false);
        DrawBounds(bg);
    }
    // The flag is cleared before the check, so the recursive render after a zoom-fit does not fit
    // again. A view switch therefore costs at most one extra render.
    if (m_bFitPending) {
        m_bFitPending = false;
        if (!m_geo.m_rcVisible.ContainsRect(m_rcDrawingBounds)) {
            OnZoomFit();
            return RenderScreenImage();
        }
    }
    // The pale copy of the drawing is ANDed onto the background, shifted by the device size of 2
    // logical units. On a white background, 255 & 224 leaves grey under each stroke.
    if (m_bShadow3D) {
        QImage shadow = BlankImage(size, kShadowField);
        Blend(shadow, elements, QPainter::RasterOp_SourceOrDestination);
        const platform::Point o = mapping.toDevice(platform::Point{0, 0});
        const platform::Point s = mapping.toDevice(platform::Point{2, 2});
        Blend(background, shadow, QPainter::RasterOp_SourceAndDestination,
              QPoint(s.x - o.x, s.y - o.y));
    }
    // ANDing the element image keeps the background wherever the elements are white, and lets the
    // strokes darken the pixels where they are drawn.
    Blend(background, elements, QPainter::RasterOp_SourceAndDestination);
    m_image = background;
    m_bImageValid = true;
    return m_image;
}

// The overlay is drawn on the copy that paintEvent passes in, never on the cache, so each paint
// starts from a clean picture and nothing has to be erased.
void CCirvoView::DrawOverlay(QImage& image) {
    if (!m_bCapture)
        return;
    const int mode = GetEditMode();
    QPainter painter(&image);
    platform::QPainterCanvas dc(painter);
    PrepareCanvas(dc, CurrentMapping());
    dc.setFont(m_lfTextFont);
    dc.setMixMode(platform::MixMode::NotXorPen);
    dc.setBrush(Brush{true, 0});
    if (IsLineMode(mode)) {
        model::CCirvoElement segment(m_elemTemplate);
        const std::vector<QPoint>& vertices = m_session.Vertices();
        // Draws one segment for each pair of clicked vertices, then the rubber segment from m_pt1
        // to the pointer.
        for (size_t i = 1; i < vertices.size(); ++i) {
            segment.m_pt1 = vertices[i - 1];
            segment.m_pt2 = vertices[i];
            segment.Draw(dc, this, GetViewKind(), 1, 0, &m_elemIdentityParent);
        }
        m_elemTemplate.Draw(dc, this, GetViewKind(), 1, 0, &m_elemIdentityParent);
    } else if (IsShapeMode(mode)) {
        m_elemTemplate.Draw(dc, this, GetViewKind(), 1, 0, &m_elemIdentityParent);
    } else if (IsFloatingMode(mode)) {
        // A placement, paste or move draws the circuit in mode 1 over the stored picture, which
        // left the selection out while Floats was true.
        m_pDoc->m_pCircuit->DrawCircuit(dc, this, &m_elemIdentityParent, GetViewKind(), 1, 0);
    } else if (mode == model::EditMode::Select || mode == model::EditMode::Zoom) {
        // A band of select or zoom is drawn as a thin outline from the press to the pointer.
        dc.setPen(Pen{PenStyle::Solid, 1, 0});
        dc.rectangle(ToCanvas(model::LogicalRect(m_elemTemplate.m_pt1, m_elemTemplate.m_pt2)));
    }
}

void CCirvoView::paintEvent(QPaintEvent*) {
    // A view hidden behind a maximised window of another view draws nothing.
    if (ViewFrame* frame = m_host.Frame(); frame && frame->IsHiddenBehindMaximized(this))
        return;
    // The scroll bars are synchronised on each paint, so every geometry change made before a
    // repaint reaches them.
    UpdateScrollBars();
    // Renders again when the cache was invalidated or the viewport size no longer matches, with
    // the same 1x1 minimum that BlankImage applies.
    if (!m_bImageValid || m_image.size() != viewport()->size().expandedTo(QSize(1, 1)))
        RenderScreenImage();
    // Copy the cache so that the overlay stays off the stored picture.
    QImage shown = m_image;
    DrawOverlay(shown);
    QPainter painter(viewport());
    painter.drawImage(0, 0, shown);
}

void CCirvoView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    InvalidateLogical(true);
}

void CCirvoView::DrawForPrinter(platform::Canvas& dc, const platform::Rect& page) {
    // Mapped to the page rather than to the viewport, with no grid or origin cross, and the
    // elements are drawn with the printing flag set.
    const platform::Mapping mapping = m_geo.MappingFor(page);
    PrepareCanvas(dc, mapping);
    DrawElements(dc, true);
    DrawBounds(dc);
}

void CCirvoView::Print(QPrinter& printer) {
    QPainter painter;
    // A printer that cannot begin painting gets nothing, and no message is shown.
    if (!painter.begin(&printer))
        return;
    // The printable area is taken in device pixels at the printer's resolution, so the page
    // rectangle starts at 0,0 with that width and height.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    platform::QPainterCanvas dc(painter, true);
    DrawForPrinter(dc, {0, 0, page.width(), page.height()});
    painter.end();
}

// Mouse and keyboard.

CCirvoView::MousePoint CCirvoView::PointsOf(const QMouseEvent* event, bool shiftMayFree) const {
    const QPoint device = event->position().toPoint();
    const platform::Point logical =
        CurrentMapping().toLogical(platform::Point{device.x(), device.y()});
    MousePoint m;
    m.raw = QPoint(logical.x, logical.y);
    m.snapped = SnapPoint(m.raw);
    m.p = shiftMayFree && (event->modifiers() & Qt::ShiftModifier) ? m.raw : m.snapped;
    return m;
}

void CCirvoView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        OnLButtonDown(PointsOf(event, true), event->modifiers() & Qt::ShiftModifier);
    } else if (event->button() == Qt::RightButton) {
        // The menu position is kept from the press, because the menu opens only at the release.
        m_ptMenuPos = event->globalPosition().toPoint();
        OnRButtonDown(PointsOf(event, false));
    }
    if (ViewFrame* frame = m_host.Frame())
        frame->UpdateCommandUI();
}

void CCirvoView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(PointsOf(event, false));
    else if (event->button() == Qt::RightButton)
        OnRButtonUp(PointsOf(event, false));
    if (ViewFrame* frame = m_host.Frame())
        frame->UpdateCommandUI();
}

// A double-click of any other button is handled as a second press, so a quick repeat of the right
// button still takes back a vertex or opens a menu.
void CCirvoView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(PointsOf(event, false));
    else
        mousePressEvent(event);
    if (ViewFrame* frame = m_host.Frame())
        frame->UpdateCommandUI();
}

void CCirvoView::mouseMoveEvent(QMouseEvent* event) {
    OnMouseMove(PointsOf(event, true));
}

void CCirvoView::OnLButtonDown(const MousePoint& m, bool shift) {
    // Hit tests use the text boxes recorded by the last drawing. When another view drew last, this
    // view renders first so the boxes match its own mapping.
    if (m_host.m_pLastDrawnView != this)
        RenderScreenImage();
    const QPoint p = m.p;
    const int mode = GetEditMode();
    model::CCircuit& cell = *m_pDoc->m_pCircuit;
    switch (mode) {
    case model::EditMode::Line:
    case model::EditMode::Wire:
        // The first click captures and puts both ends on the click. Each click then adds m_pt2 as
        // a vertex and starts the next segment from it. A first click at (40, 20) therefore stores
        // (40, 20) and the rubber segment starts there.
        if (!m_bCapture) {
            SetCapture();
            m_elemTemplate.m_nSelect = 0;
            m_elemTemplate.m_pt1 = m_elemTemplate.m_pt2 = p;
        }
        m_session.AddVertex(m_elemTemplate.m_pt2);
        m_elemTemplate.m_pt1 = m_elemTemplate.m_pt2;
        m_ptAnchor = p;
        break;
    case model::EditMode::Rect:
    case model::EditMode::Elli:
        m_elemTemplate.m_pt1 = m_elemTemplate.m_pt2 = p;
        SetCapture();
        m_ptAnchor = p;
        break;
    case model::EditMode::Text:
    case model::EditMode::Property:
    case model::EditMode::Netlist:
        // A press while a text, property or netlist entry floats drops it where it is.
        if (m_bCapture)
            DropFloating(false);
        break;
    case model::EditMode::Icon:
    case model::EditMode::Terminal:
    case model::EditMode::Paste:
        // Icons, terminals and pastes are dropped with their wires normalised.
        if (m_bCapture)
            DropFloating(true);
        break;
    case model::EditMode::Select:
        // The hit test uses the raw point, so a press on an element selected off the grid still
        // starts a move.
        if (cell.FindSelectedElementAt(GetViewKind(), m.raw.x(), m.raw.y())) {
            BeginMove(p);
        } else {
            // A press on empty space deselects first, unless Shift extends the selection. That
            // change is pushed to the undo ring before the band starts.
            if (!shift && cell.CountSelected(GetViewKind()) > 0) {
                cell.DeselectAll(GetViewKind());
                m_pDoc->PushUndo();
                InvalidateLogical(true);
            }
            SetCapture();
            m_elemTemplate.m_pt1 = m_elemTemplate.m_pt2 = p;
        }
        break;
    case model::EditMode::Zoom:
        SetCapture();
        m_ptAnchor = p;
        m_elemTemplate.m_pt1 = m_elemTemplate.m_pt2 = p;
        break;
    case model::EditMode::Modify:
        if (!m_pEditingElement)
            break;
        // A press on a handle starts dragging it from the snapped point. A press anywhere else
        // ends Modify.
        if (const int handle = m_pEditingElement->HitHandle(m.raw); handle >= 0) {
            m_pEditingElement->m_nHandle = handle;
            SetCapture();
            m_elemTemplate.m_pt1 = m_elemTemplate.m_pt2 = m.snapped;
            SetModeCursor(model::EditMode::Modify);
        } else {
            LeaveModify();
        }
        break;
    default:
        break;
    }
    viewport()->update();
}

void CCirvoView::LeaveModify() {
    // A handle drag still in progress is applied before leaving, so the shape keeps where it was
    // dragged to.
    if (m_bCapture) {
        // A handle drag in progress keeps the shape where it was dragged to.
        ReleaseCapture();
        ApplyReshape();
    }
    // The flag is read before SetEditMode drops the editing element. A commit happens only when
    // some drag actually moved a handle.
    const bool reshaped = m_bReshaped;
    m_bReshaped = false;
    SetEditMode(model::EditMode::Select);
    if (reshaped)
        m_pDoc->CommitEdit();
    InvalidateLogical(true);
    SetArrowCursor();
}

void CCirvoView::ApplyReshape() {
    if (!m_pEditingElement)
        return;
    m_pEditingElement->Apply();
    // The drag counts as a reshape only when the pointer moved from the press: m_pt1 was set at
    // the press and m_pt2 follows the moves.
    if (m_elemTemplate.m_pt1 != m_elemTemplate.m_pt2)
        m_bReshaped = true;
    InvalidateLogical(true);
}

void CCirvoView::EndGesture() {
    const int mode = GetEditMode();
    if (mode == model::EditMode::Modify) {
        LeaveModify();
        return;
    }
    if (!m_bCapture)
        return;
    switch (mode) {
    case model::EditMode::Text:
    case model::EditMode::Property:
    case model::EditMode::Netlist:
        DropFloating(false);
        break;
    case model::EditMode::Icon:
    case model::EditMode::Terminal:
    case model::EditMode::Paste:
        DropFloating(true);
        break;
    case model::EditMode::Move:
        FinishMove();
        break;
    case model::EditMode::Line:
    case model::EditMode::Wire:
        // The clicked vertices are kept; the rubber segment to the pointer is not.
        if (m_session.Vertices().size() >= 2) {
            // With two or more vertices the line is finished at the last pointer point.
            FinishLines(m_elemTemplate.m_pt2);
            break;
        }
        // With fewer than two vertices there is no segment to keep, so the vertices are dropped
        // and the gesture ends.
        m_session.ClearVertices();
        ReleaseCapture();
        break;
    default:
        // A shape, band or zoom drag has changed nothing yet.
        ReleaseCapture();
        break;
    }
    viewport()->update();
}

void CCirvoView::DropFloating(bool normalizeWires) {
    // The capture is released and Select is set before the render, so Floats turns false and the
    // dropped selection enters the stored picture.
    ReleaseCapture();
    SetEditMode(model::EditMode::Select);
    if (normalizeWires)
        m_pDoc->m_pCircuit->NormalizeWires(true);
    m_pDoc->CommitEdit();
    InvalidateLogical(true);
}

void CCirvoView::BeginMove(const QPoint& p) {
    SetEditMode(model::EditMode::Move);
    m_ptAnchor = p;
    SetModeCursor(model::EditMode::Move);
    SetCapture();
    // Both ends start at the press, so FinishMove can tell a real move from a plain click on the
    // selection.
    m_elemTemplate.m_pt1 = m_elemTemplate.m_pt2 = p;
    m_session.BeginMove(*m_pDoc->m_pCircuit, GetViewKind());
    InvalidateLogical(true);
}

void CCirvoView::OnMouseMove(const MousePoint& m) {
    const QPoint p = m.p;
    if (m_bCapture) {
        const int mode = GetEditMode();
        if (IsLineMode(mode) || IsShapeMode(mode)) {
            m_elemTemplate.m_pt2 = p;
        } else if (IsFloatingMode(mode)) {
            // The floating selection moves by the step since the last move. With m_pt2 at (100,
            // 100) and the pointer snapped to (120, 100), it moves by (20, 0).
            m_session.MoveBy(*m_pDoc->m_pCircuit, p - m_elemTemplate.m_pt2);
            m_elemTemplate.m_pt2 = p;
        } else if (mode == model::EditMode::Select || mode == model::EditMode::Zoom) {
            // A band follows the raw pointer, so selection and zoom areas are not bound to the
            // grid.
            m_elemTemplate.m_pt2 = m.raw;
        } else if (mode == model::EditMode::Modify && m_pEditingElement) {
            // A handle drag changes an element inside the stored picture, so the picture is
            // rendered again on each move.
            const QPoint d = p - m_elemTemplate.m_pt2;
            m_pEditingElement->DragHandle(d.x(), d.y(), p);
            m_elemTemplate.m_pt2 = p;
            InvalidateLogical(true);
        }
        viewport()->update();
    }
    m_ptLastCursor = p;
    UpdateStatusText();
}

void CCirvoView::OnLButtonUp(const MousePoint& m) {
    // A line or wire keeps the capture from its first vertex to the double-click, and a
    // placement from its command to the dropping press.
    const int mode = GetEditMode();
    // Placements end at their next press, and lines end at the double-click. Only Move among the
    // floating modes ends when the button is released.
    if (!m_bCapture || IsLineMode(mode) || (IsFloatingMode(mode) && mode != model::EditMode::Move))
        return;
    ReleaseCapture();
    model::CCircuit& cell = *m_pDoc->m_pCircuit;
    const QPoint p = m.snapped;
    switch (GetEditMode()) {
    case model::EditMode::Rect:
    case model::EditMode::Elli:
        // When PlaceShape declines the shape, the mode stays on the shape so the next drag tries
        // again.
        if (model::DrawingSession::PlaceShape(cell, m_elemTemplate, GetViewKind())) {
            m_pDoc->CommitEdit();
            InvalidateLogical(true);
            SetEditMode(model::EditMode::Select);
        }
        SetArrowCursor();
        break;
    case model::EditMode::Select: {
        m_elemTemplate.m_pt2 = p;
        // The band selects what it encloses. Because the selection is kept in the undo ring, a
        // changed selection is pushed there.
        const model::LogicalRect changed = cell.SelectInRect(
            GetViewKind(), m_elemTemplate.m_pt1.x(), m_elemTemplate.m_pt1.y(), p.x(), p.y(), true);
        if (!changed.IsNull())
            m_pDoc->PushUndo();
        InvalidateLogical(true);
        break;
    }
    case model::EditMode::Move:
        FinishMove();
        break;
    case model::EditMode::Zoom:
        // The zoom band becomes the visible area, and the mode goes back to Select.
        m_geo.ZoomToArea(model::LogicalRect(m_elemTemplate.m_pt1, m_elemTemplate.m_pt2));
        InvalidateLogical(true);
        SetArrowCursor();
        SetEditMode(model::EditMode::Select);
        break;
    case model::EditMode::Modify:
        ApplyReshape();
        SetArrowCursor();
        break;
    default:
        break;
    }
    viewport()->update();
}

void CCirvoView::FinishMove() {
    ReleaseCapture();
    // Wires are normalised after every move, including a click that moved nothing. The commit
    // happens only when the pointer moved from the press.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    SetEditMode(model::EditMode::Select);
    m_pDoc->m_pCircuit->NormalizeWires(true);
    if (m_elemTemplate.m_pt1 != m_elemTemplate.m_pt2)
        m_pDoc->CommitEdit();
    InvalidateLogical(true);
    QGuiApplication::restoreOverrideCursor();
    SetArrowCursor();
}

void CCirvoView::FinishLines(const QPoint& p) {
    ReleaseCapture();
    // The session turns the collected vertices into elements and returns the area they cover, so
    // the commit sees the finished line.
    const model::LogicalRect repaint =
        m_session.FinishLines(*m_pDoc->m_pCircuit, m_elemTemplate, p);
    m_pDoc->CommitEdit();
    InvalidateLogical(false, 20, repaint);
    SetEditMode(model::EditMode::Select);
    SetArrowCursor();
}

void CCirvoView::OnLButtonDblClk(const MousePoint& m) {
    const int mode = GetEditMode();
    // A double-click in line mode finishes the line at the snapped point.
    if (IsLineMode(mode) && m_bCapture) {
        FinishLines(m.snapped);
        return;
    }
    if (mode != model::EditMode::Select)
        return;
    model::CCircuit& cell = *m_pDoc->m_pCircuit;
    // The raw point is tried first and then the grid point, so a double-click near an element
    // placed on the grid still finds it.
    model::CCirvoElement* element = cell.FindSelectedElementAt(GetViewKind(), m.raw.x(), m.raw.y());
    if (!element)
        element = cell.FindSelectedElementAt(GetViewKind(), m.snapped.x(), m.snapped.y());
    if (element)
        EditElement(element);
}

void CCirvoView::EditElement(model::CCirvoElement* element) {
    model::CCircuit& cell = *m_pDoc->m_pCircuit;
    // Lines, rectangles and ellipses get reshape handles. Wires select their whole net. Every
    // other kind opens a dialog and commits only when the dialog is accepted.
    switch (element->m_nKind) {
    case model::EditMode::Line:
    case model::EditMode::Rect:
    case model::EditMode::Elli:
        SetEditMode(model::EditMode::Modify);
        m_bReshaped = false;
        m_pEditingElement = std::make_unique<CEditingElement>(element);
        m_elemTemplate.m_pt1 = m_elemTemplate.m_pt2 = QPoint();
        InvalidateLogical(true);
        break;
    case model::EditMode::Wire: {
        // Nets are named first so that the wire's first node reports its current net. A wire with
        // no node selects by an empty name. The selection change goes only to the undo ring.
        cell.NameNets(model::app().settings);
        const QString net =
            element->GetNodeCount() > 0 ? element->GetNode(0)->GetNetName() : QString();
        cell.SelectWiresByNet(GetViewKind(), net, 0, false);
        m_pDoc->PushUndo();
        InvalidateLogical(true);
        break;
    }
    case model::EditMode::Text: {
        CDlgTextInput dlg(this);
        dlg.m_strText = element->m_strText;
        dlg.m_nAnchor = element->m_nAnchor;
        if (dlg.DoModal(m_host.DialogRunner()) == platform::ModalDialog::IDOK) {
            // The dialog text replaces both the shown text and the name.
            element->m_strName = element->m_strText = dlg.m_strText;
            element->m_nAnchor = dlg.m_nAnchor;
            m_pDoc->CommitEdit();
            InvalidateLogical(true);
        }
        break;
    }
    case model::EditMode::Icon:
    case model::EditMode::Terminal: {
        CDlgIconProperty dlg(this);
        dlg.m_pElement = element;
        if (dlg.DoModal(m_host.DialogRunner()) == platform::ModalDialog::IDOK) {
            // The icon dialog edits the element itself. A commit happens only when the dialog
            // reports a change, but the view is redrawn after any OK.
            if (dlg.m_bChanged)
                m_pDoc->CommitEdit();
            InvalidateLogical(true);
        }
        break;
    }
    case model::EditMode::Property: {
        CDlgProperty dlg(this);
        dlg.m_strName = element->m_strName;
        dlg.m_strDefault = element->GetValue();
        if (dlg.DoModal(m_host.DialogRunner()) == platform::ModalDialog::IDOK) {
            element->m_strName = dlg.m_strName;
            element->SetValue(dlg.m_strDefault);
            m_pDoc->CommitEdit();
            InvalidateLogical(true);
        }
        break;
    }
    case model::EditMode::Netlist: {
        CDlgFixedInput dlg(this);
        dlg.m_strFormat = element->m_strName;
        dlg.m_strText = element->GetValue();
        if (dlg.DoModal(m_host.DialogRunner()) == platform::ModalDialog::IDOK) {
            element->m_strName = dlg.m_strFormat;
            element->SetValue(dlg.m_strText);
            m_pDoc->CommitEdit();
            InvalidateLogical(true);
        }
        break;
    }
    default:
        break;
    }
}

void CCirvoView::TakeBackVertex() {
    // With no vertices there is nothing to take back. When the session's TakeBackVertex returns
    // false, the line gesture ends.
    if (m_session.Vertices().empty())
        return;
    if (!m_session.TakeBackVertex()) {
        ReleaseCapture();
        return;
    }
    // The rubber segment restarts from the vertex that is now last.
    m_elemTemplate.m_pt1 = m_session.Vertices().back();
}

void CCirvoView::OnRButtonDown(const MousePoint& m) {
    const int mode = GetEditMode();
    model::CCircuit& cell = *m_pDoc->m_pCircuit;
    // The menu is chosen by the press and shown once the button is up, so that the release
    // still ends the gesture the press began.
    if (GetViewKind() == model::ViewKind::Symbol)
        m_nPendingMenu = Res::SymbolContextMenu;
    else if (!cell.FindSelectedElementAt(GetViewKind(), m.raw.x(), m.raw.y()))
        m_nPendingMenu = Res::SchemaContextMenu;
    else
        m_nPendingMenu = cell.CountSelected(GetViewKind()) == 1 ? Res::SelectionContextMenu : 0;
    // Inside a line, the right button takes back the last vertex instead of cancelling the line.
    if (IsLineMode(mode) && m_bCapture) {
        TakeBackVertex();
    } else if (IsShapeMode(mode) || IsLineMode(mode)) {
        SetEditMode(model::EditMode::Select);
        SetArrowCursor();
    } else if (mode == model::EditMode::Select && m_nPendingMenu != Res::SelectionContextMenu) {
        // No deselect band under the menu of the selected element: its commands act on it.
        SetCapture();
        m_elemTemplate.m_pt1 = m_elemTemplate.m_pt2 = m.snapped;
    }
    viewport()->update();
}

void CCirvoView::OnRButtonUp(const MousePoint& m) {
    const int mode = GetEditMode();
    model::CCircuit& cell = *m_pDoc->m_pCircuit;
    if (m_bCapture) {
        switch (mode) {
        case model::EditMode::Text:
        case model::EditMode::Icon:
        case model::EditMode::Terminal:
        case model::EditMode::Property:
        case model::EditMode::Netlist:
            // Right-clicking a floating insertion throws it away. The floating copy is deleted and
            // nothing is committed, so the undo ring never saw it.
            ReleaseCapture();
            cell.DeleteSelected(GetViewKind());
            InvalidateLogical(true);
            SetEditMode(model::EditMode::Select);
            break;
        case model::EditMode::Select: {
            ReleaseCapture();
            m_elemTemplate.m_pt2 = m.snapped;
            // The band started by the right button runs SelectInRect with its last flag false, and
            // only the area it changed is redrawn.
            const model::LogicalRect changed =
                cell.SelectInRect(GetViewKind(), m_elemTemplate.m_pt1.x(), m_elemTemplate.m_pt1.y(),
                                  m.snapped.x(), m.snapped.y(), false);
            if (!changed.IsNull())
                InvalidateLogical(false, 0, changed);
            break;
        }
        default:
            break;
        }
    }
    viewport()->update();
    // The menu chosen at the press opens after the band has ended. The pending choice is cleared
    // whether or not a menu opened.
    if (m_nPendingMenu != 0)
        ShowContextMenu(m_ptMenuPos);
    m_nPendingMenu = 0;
}

void CCirvoView::ShowContextMenu(const QPoint& globalPos) {
    ViewFrame* frame = m_host.Frame();
    if (!frame)
        return;
    QMenu* menu = frame->BuildContextMenu(m_nPendingMenu, this);
    // The menu deletes itself when closed, and popup returns at once, so menus do not pile up.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

void CCirvoView::keyPressEvent(QKeyEvent* event) {
    // The view's own keys are commands of the frame that work only while the view has the focus.
    if (ViewFrame* frame = m_host.Frame())
        frame->RunViewKey(event->key());
    // The key is also passed to the base class, so scrolling keys keep working after the frame has
    // handled the view's commands.
    QAbstractScrollArea::keyPressEvent(event);
    if (ViewFrame* frame = m_host.Frame())
        frame->UpdateCommandUI();
}

void CCirvoView::RotateMirrorSelection(char c) {
    const int mode = GetEditMode();
    // Only R, X and Y are accepted, and only in Icon, Terminal, Select or Move mode. The letter is
    // passed on as the orientation command.
    if ((c != 'R' && c != 'X' && c != 'Y') ||
        (mode != model::EditMode::Icon && mode != model::EditMode::Terminal &&
         mode != model::EditMode::Select && mode != model::EditMode::Move))
        return;
    model::CCircuit& cell = *m_pDoc->m_pCircuit;
    const bool turned = cell.RotateMirrorSelected(QString(QChar(c)));
    // Wires are normalised even when nothing turned. The commit is made only when the selection
    // did turn.
    cell.NormalizeWires(true);
    if (turned)
        m_pDoc->CommitEdit();
    InvalidateLogical(true);
}

void CCirvoView::Toggle(bool& option) {
    option = !option;
    InvalidateLogical(true);
}

void CCirvoView::OnDrawMode(int mode) {
    SetEditMode(mode);
    SetModeCursor(mode);
}

void CCirvoView::PrepareFloating(const model::CCirvoElement& element, int mode) {
    SetEditMode(mode);
    // The copy joins the cell's element list and is selected, because the callers set m_nSelect to
    // 1. BeginFloating then makes that selection follow the pointer.
    element.AddCopyTo(m_pDoc->m_pCircuit->m_listElements);
    SetCapture();
    // The ends start at the logical origin, so the first move shifts the copy by the whole pointer
    // position. A pointer at (200, 80) brings the copy's origin (0, 0) under it.
    m_elemTemplate.m_pt1 = m_elemTemplate.m_pt2 = QPoint();
    m_session.BeginFloating(*m_pDoc->m_pCircuit, GetViewKind());
    InvalidateLogical(true);
}

void CCirvoView::DeselectBeforeInsert() {
    // Every insertion deselects first, so only the new element floats. The deselection stays even
    // if its dialog is cancelled.
    m_pDoc->m_pCircuit->DeselectAll(GetViewKind());
    InvalidateLogical(true);
}

void CCirvoView::FloatTemplate(int mode, int anchor) {
    // The template itself is copied into the cell, selected and placed at the origin with the
    // anchor chosen in the dialog.
    m_elemTemplate.m_nSelect = 1;
    m_elemTemplate.m_ptOrigin = QPoint();
    m_elemTemplate.m_pt1 = m_elemTemplate.m_pt2 = QPoint();
    m_elemTemplate.m_nAnchor = anchor;
    m_elemTemplate.m_nKind = mode;
    PrepareFloating(m_elemTemplate, mode);
}

void CCirvoView::FloatNewInstance(model::CCirvoElement& element, int mode) {
    // A new instance takes its cell's name and starts unrotated (R0) at the origin, with its
    // properties bound before it is copied.
    element.m_strName = element.m_pCell->m_strCellName;
    element.m_ptOrigin = QPoint();
    element.SetOrient(QStringLiteral("R0"));
    element.m_nSelect = 1;
    element.BindProperties();
    PrepareFloating(element, mode);
}

void CCirvoView::OnInsertText() {
    DeselectBeforeInsert();
    CDlgTextInput dlg(this);
    if (dlg.DoModal(m_host.DialogRunner()) != platform::ModalDialog::IDOK)
        return;
    m_elemTemplate.m_strName = m_elemTemplate.m_strText = dlg.m_strText;
    FloatTemplate(model::EditMode::Text, dlg.m_nAnchor);
}

void CCirvoView::OnInsertProperty() {
    DeselectBeforeInsert();
    CDlgProperty dlg(this);
    if (dlg.DoModal(m_host.DialogRunner()) != platform::ModalDialog::IDOK)
        return;
    m_elemTemplate.m_strName = dlg.m_strName;
    m_elemTemplate.SetValue(dlg.m_strDefault);
    FloatTemplate(model::EditMode::Property, 0);
}

void CCirvoView::OnInsertNetlist() {
    DeselectBeforeInsert();
    CDlgFixedInput dlg(this);
    if (dlg.DoModal(m_host.DialogRunner()) != platform::ModalDialog::IDOK)
        return;
    m_elemTemplate.m_strName = dlg.m_strFormat;
    m_elemTemplate.SetValue(dlg.m_strText);
    FloatTemplate(model::EditMode::Netlist, 0);
}

void CCirvoView::OnInsertIcon() {
    DeselectBeforeInsert();
    model::AppContext& context = m_host.Context();
    CDlgIconInput dlg(this);
    // The dialog is given the current library paths, the current folders, the folder chosen last
    // in this document and the host cell.
    dlg.m_pLibPathSet = context.libPathSets.Current();
    dlg.m_pCurrentDirs = &context.currentDirs.Folders();
    dlg.m_strFolderSel = m_pDoc->m_strLastIconFolder;
    dlg.m_pHostCell = m_pDoc->m_pCircuit;
    if (dlg.DoModal(m_host.DialogRunner()) != platform::ModalDialog::IDOK)
        return;
    // The folder is remembered on the document, so the next insertion in it opens there.
    m_pDoc->m_strLastIconFolder = dlg.m_strFolder;
    model::CCirvoElement element;
    element.m_nView = model::ViewKind::Schema;
    element.m_nKind = model::EditMode::Icon;
    element.m_pCell = dlg.ChosenCell();
    FloatNewInstance(element, model::EditMode::Icon);
}

void CCirvoView::OnInsertTerminal() {
    DeselectBeforeInsert();
    CDlgTerminal dlg(this);
    dlg.m_bSymbolView = GetViewKind() == model::ViewKind::Symbol;
    if (dlg.DoModal(m_host.DialogRunner()) != platform::ModalDialog::IDOK)
        return;
    model::CCircuit scratch;
    model::CCirvoElement element;
    element.m_nView = GetViewKind();
    // The symbol view gets a Terminal element and the schema an Icon element, but both float in
    // Terminal mode.
    element.m_nKind = GetViewKind() == model::ViewKind::Symbol ? model::EditMode::Terminal
                                                               : model::EditMode::Icon;
    element.m_pCell = model::CellLoader::LoadCell(scratch, dlg.m_strPriority);
    FloatNewInstance(element, model::EditMode::Terminal);
}

void CCirvoView::SwitchView(int kind) {
    // Deselection happens in the old view before the view kind changes. The pending fit makes the
    // next render zoom out again if the frame still sticks out of the visible area.
    OnDeselectAll();
    m_elemTemplate.m_nView = kind;
    InvalidateLogical(true);
    m_bFitPending = true;
    OnZoomFit();
}

void CCirvoView::OnViewSymbol() {
    model::CCircuit& cell = *m_pDoc->m_pCircuit;
    // When the cell has ports but its symbol view is empty, the user is asked whether to generate
    // the symbol's terminals.
    if (cell.CountPorts() > 0 && cell.CountInView(model::ViewKind::Symbol) == 0) {
        const auto answer = platform::messageBox(
            QStringLiteral("シンボルが未定義です。\nシンボルの作成容易化のため、シンボルの端子を"
                           "自動生成しますか？"),
            {}, platform::MsgButtons::YesNo, platform::MsgIcon::Question);
        if (answer == platform::MsgAnswer::Yes) {
            cell.GenerateSymbol();
            // The generated terminals are an edit like any other: saved, undone, asked about.
            m_pDoc->CommitEdit();
        }
    }
    // The symbol's ports are checked on each switch, into the symbol view or back to the schema.
    cell.CheckSymbolPorts();
    SwitchView(model::ViewKind::Symbol);
}

void CCirvoView::OnViewSchema() {
    m_pDoc->m_pCircuit->CheckSymbolPorts();
    SwitchView(model::ViewKind::Schema);
}

void CCirvoView::OnDelete() {
    // With nothing selected there is no delete and no commit.
    if (CountSelected() == 0)
        return;
    m_pDoc->m_pCircuit->DeleteSelected(GetViewKind());
    m_pDoc->CommitEdit();
    InvalidateLogical(true);
}

void CCirvoView::OnToBack(bool front) {
    if (CountSelected() == 0)
        return;
    model::CCircuit& cell = *m_pDoc->m_pCircuit;
    // front true brings the selection forward and false sends it back. Only the area returned is
    // passed for the repaint.
    const model::LogicalRect r =
        front ? cell.BringSelectedToFront(GetViewKind()) : cell.SendSelectedToBack(GetViewKind());
    m_pDoc->CommitEdit();
    InvalidateLogical(false, 20, r);
}

void CCirvoView::OnDuplicate() {
    if (CountSelected() == 0)
        return;
    // The copies are made in place and then centred on the last pointer point. They float as a
    // paste until a press drops them or a right-click throws them away.
    m_pDoc->m_pCircuit->DuplicateSelected(GetViewKind(), 0, 0);
    model::DrawingSession::CentreSelectionAt(*m_pDoc->m_pCircuit, GetViewKind(),
                                             m_elemTemplate.m_pt2);
    SetEditMode(model::EditMode::Paste);
    SetCapture();
    m_session.BeginFloating(*m_pDoc->m_pCircuit, GetViewKind());
    InvalidateLogical(true);
}

void CCirvoView::OnSelectAll() {
    m_pDoc->m_pCircuit->SelectAllInView(GetViewKind());
    InvalidateLogical(true);
}

void CCirvoView::OnDeselectAll() {
    if (CountSelected() == 0)
        return;
    m_pDoc->m_pCircuit->DeselectAll(GetViewKind());
    InvalidateLogical(true);
}

// Wires are normalised with false under a wait cursor. Nothing is committed to the undo ring.
void CCirvoView::OnReconnect() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_pDoc->m_pCircuit->NormalizeWires(false);
    QGuiApplication::restoreOverrideCursor();
    InvalidateLogical(true);
    SetArrowCursor();
}

void CCirvoView::CopyPictureToClipboard() {
    model::CCircuit& cell = *m_pDoc->m_pCircuit;
    // The frame has no margin, and the size is kept at least 1x1. A frame of (-50, -20, 150, 80)
    // gives a 200x100 picture whose logical point (-50, -20) lands on pixel (0, 0), one unit per
    // pixel.
    const model::LogicalRect frame =
        model::ClipboardPictureFrame(cell.GetElementsRect(GetViewKind(), false, nullptr, 0));
    const QSize size(std::max(1, frame.right - frame.left), std::max(1, frame.bottom - frame.top));

    // The same drawing function feeds both the SVG and the bitmap, so the two formats show the
    // same picture.
    auto draw = [&](QPaintDevice& device) {
        QPainter painter(&device);
        platform::QPainterCanvas dc(painter);
        dc.setWindowOrg({frame.left, frame.top});
        dc.setWindowExt({size.width(), size.height()});
        dc.setViewportOrg({0, 0});
        dc.setViewportExt({size.width(), size.height()});
        dc.setTextColor(m_crTextColor);
        dc.setBkTransparent(true);
        dc.setFont(m_lfTextFont);
        cell.DrawCircuit(dc, this, &m_elemIdentityParent, GetViewKind(), 1, 2);
    };
    const QByteArray svg = platform::drawSvg(size, draw, 0, QStringLiteral("Trazel"));
    QImage bitmap(size, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    draw(bitmap);
    // A message is shown when the clipboard could not be opened.
    if (!platform::putPictureOnClipboard({{}, svg, bitmap}))
        platform::messageBox(QStringLiteral("クリップボードがOpenできませんでした"));
}

void CCirvoView::OnEditCopy() {
    CopyPictureToClipboard();
    // The picture goes to the system clipboard, and the elements go to the application's own
    // clipboard that OnEditPaste reads.
    m_pDoc->m_pCircuit->CopyToClipboard(m_host.Context().clipboard);
}

void CCirvoView::OnEditCut() {
    OnEditCopy();
    m_pDoc->m_pCircuit->DeleteSelected(GetViewKind());
    m_pDoc->CommitEdit();
    InvalidateLogical(true);
}

void CCirvoView::OnEditPaste() {
    model::CCircuit& cell = *m_pDoc->m_pCircuit;
    // An icon that would place this cell inside itself, directly or through its own contents,
    // stops the whole paste with a warning before anything changes.
    for (const auto& e : m_host.Context().clipboard.Elements())
        if (e->m_nKind == model::EditMode::Icon && e->m_pCell &&
            model::WouldContainItself(*e->m_pCell, cell)) {
            platform::messageBox(model::SelfContainmentText(*e->m_pCell, cell), {},
                                 platform::MsgButtons::Ok, platform::MsgIcon::Warning);
            return;
        }
    cell.DeselectAll(GetViewKind());
    if (!m_host.Context().clipboard.IsEmpty()) {
        cell.PasteClipboard(m_host.Context().clipboard);
        // Pasted elements arrive selected and centred on the last pointer point, then float until
        // a press drops them.
        model::DrawingSession::CentreSelectionAt(*m_pDoc->m_pCircuit, GetViewKind(),
                                                 m_elemTemplate.m_pt2);
    } else {
        platform::messageBox(
            QStringLiteral("クリップボード内には、回路図データがありませんでした。"));
    }
    SetEditMode(model::EditMode::Paste);
    SetCapture();
    m_session.BeginFloating(cell, GetViewKind());
    InvalidateLogical(true);
}

void CCirvoView::OnSelectionInfo() {
    const QString text = m_pDoc->m_strHierarchyText + QStringLiteral("\r\n") +
                         m_pDoc->m_pCircuit->GetSelectionInfo(m_host.Context().settings);
    CDlgReqEleSel dlg(this);
    dlg.m_strText = text;
    dlg.DoModal(m_host.DialogRunner());
}

void CCirvoView::OnSelectByName() {
    CDlgSelectByName dlg(this);
    if (dlg.DoModal(m_host.DialogRunner()) != platform::ModalDialog::IDOK)
        return;
    model::CCircuit& cell = *m_pDoc->m_pCircuit;
    const int type = m_host.Context().settings.NetlistType;
    // Net names, instance lines and instance names are rebuilt first, so the name matches compare
    // against current names for the netlist type in the settings.
    cell.NameNets(model::app().settings);
    cell.BuildInstanceLines(type, model::app().settings);
    cell.AssignInstanceNames(type);
    model::LogicalRect selected;
    const int view = GetViewKind();
    // Each chosen kind of match adds its area, so the selection is the union of nets, instances
    // and cells. Nothing matched shows a message and pushes no undo step.
    if (dlg.m_bNets)
        selected = selected.United(
            cell.SelectWiresByNet(view, dlg.m_strName, dlg.m_nMatch, dlg.m_bIgnoreCase));
    if (dlg.m_bInstances)
        selected = selected.United(
            cell.SelectInstancesByName(view, dlg.m_strName, dlg.m_nMatch, dlg.m_bIgnoreCase));
    if (dlg.m_bCells)
        selected = selected.United(
            cell.SelectInstancesByCell(view, dlg.m_strName, dlg.m_nMatch, dlg.m_bIgnoreCase));
    if (selected.IsEmpty()) {
        platform::messageBox(QStringLiteral("何も選択されませんでした。"));
        return;
    }
    m_pDoc->PushUndo();
    InvalidateLogical(true);
}

void CCirvoView::OnFont() {
    QFont initial(QString::fromStdString(m_lfTextFont.face));
    // The stored height's magnitude is taken as the pixel size, and any weight of 700 or more
    // opens the dialog as bold.
    initial.setPixelSize(std::max(1, std::abs(m_lfTextFont.height)));
    initial.setWeight(m_lfTextFont.weight >= 700 ? QFont::Bold : QFont::Normal);
    initial.setItalic(m_lfTextFont.italic);
    QFontDialog dlg(initial, this);
    if (m_host.ExecDialog(dlg) != QDialog::Accepted)
        return;
    const QFont chosen = dlg.selectedFont();
    // A size chosen in points is converted at 96 pixels per 72 points and rounded. 10.5 pt gives
    // 10.5*96/72 + 0.5 = 14.5, so 14 pixels and a height of -14.
    const int pixels =
        chosen.pixelSize() > 0 ? chosen.pixelSize() : int(chosen.pointSizeF() * 96.0 / 72.0 + 0.5);
    m_lfTextFont.height = -pixels;
    m_lfTextFont.width = 0;
    m_lfTextFont.weight = chosen.bold() ? 700 : 400;
    m_lfTextFont.italic = chosen.italic();
    m_lfTextFont.face = chosen.family().toStdString();
    model::EditorProfile& profile = m_host.Profile();
    // The font in use changes even when the profile could not be written, and the failure is
    // reported.
    if (!WriteFontToProfile(profile, m_lfTextFont))
        netlist::ReportUnwrittenProfile(profile);
    InvalidateLogical(true);
}

} // namespace editor
