/*
 * Puts an XgGraph in a widget. Drawing passes go into an off-screen image, which is remade only
 * when it is marked dirty or the widget size changes. Each paint copies that image and then lays
 * the XOR zoom band and the cursor readout over it. Mouse events go to the graph, which keeps
 * track of the band. Commands edit the graph's fields directly or through dialogs, then call
 * Invalidate, and the zoom commands also emit zoomStateChanged. Printing reuses the same Draw call
 * through a printer canvas and a printer that is made on first use.
 */
#include "graph/widgets/CXgView.h"

#include "graph/widgets/CDlgLineDef.h"
#include "graph/widgets/CDlgTextIn.h"
#include "graph/widgets/CDlgXgFont.h"
#include "graph/widgets/CDlgXgXY.h"
#include "platform/core/Messages.h"
#include "platform/core/QPainterCanvas.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace graph {

namespace {

// Only the three channels are passed, so the QColor is always fully opaque.
QColor toQColor(platform::Color c) {
    return QColor(platform::redOf(c), platform::greenOf(c), platform::blueOf(c));
}

platform::Color fromQColor(const QColor& c) {
    return platform::rgb(c.red(), c.green(), c.blue());
}

// QPointF::toPoint rounds the floating position to the nearest whole pixel.
platform::Point pointOf(const QMouseEvent* event) {
    QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

constexpr platform::Color kRubberBand = 0xFF00FF;
constexpr platform::Color kRelativeReadout = 0x800080;

} // namespace

CXgView::CXgView(const XgGraphOptions& options, QWidget* parent)
    : QWidget(parent), m_graph(options) {
    // Without tracking, mouseMoveEvent would come only while a button is held, and the readout
    // would not follow the cursor.
    setMouseTracking(true);
    // The cached image covers the whole widget, so Qt need not clear the background before each
    // paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
}

CXgView::~CXgView() = default;

void CXgView::SetCurves(XgCurveList* curves) {
    m_pCurves = curves;
    m_graph.SetCurves(curves);
}

void CXgView::OnInitialUpdate() {
    m_graph.InitialUpdate();
    Invalidate();
    emit zoomStateChanged();
}

void CXgView::Invalidate() {
    // Only the flag forces a rebuild; update alone would repaint from the old cache.
    m_bCacheDirty = true;
    update();
}

void CXgView::RedrawCache() {
    // A new image at the current size, filled white so any area the graph leaves unpainted stays
    // white.
    m_cache = QImage(size(), QImage::Format_RGB32);
    m_cache.fill(Qt::white);
    QPainter painter(&m_cache);
    platform::QPainterCanvas canvas(painter);
    OnBeforeDraw();
    // The first member is false here and true in PrintTo; the size is the widget's in pixels.
    m_graph.Draw(canvas, {false, {width(), height()}});
    // The readout is dropped at each rebuild and comes back at the next mouse move.
    m_readout.clear();
    m_bCacheDirty = false;
}

void CXgView::paintEvent(QPaintEvent*) {
    // A resize brings a paint without Invalidate, so a size mismatch also rebuilds the cache.
    if (m_bCacheDirty || m_cache.size() != size())
        RedrawCache();
    QPainter painter(this);
    // Each paint starts from the cached image, so the band and readout of the last paint never
    // need erasing.
    painter.drawImage(0, 0, m_cache);
    if (m_graph.HasRegion()) {
        // Drawn with XOR as a band has always been, so it shows on any colour.
        platform::Point a = m_graph.BandStart();
        platform::Point b = m_graph.BandEnd();
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(toQColor(kRubberBand), 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(a.x, a.y), QPoint(b.x, b.y)).normalized());
        // Set back so the readout below draws normally rather than XORed.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (!m_readout.isEmpty()) {
        QFontMetrics metrics(font());
        QRect box = metrics.boundingRect(m_readout);
        // The width is replaced by the horizontal advance, so the filled box spans the distance
        // the text takes.
        box.setWidth(metrics.horizontalAdvance(m_readout));
        // At the lower right of the client area as the last screen drawing measured it.
        const platform::Size client = m_graph.ClientSize();
        // For a client size of 400×300 the box's bottom-right corner lands at (399, 299).
        box.moveBottomRight(QPoint(client.cx - 1, client.cy - 1));
        // The fill uses the graph's background colour, so the readout hides the graph drawing
        // beneath it.
        painter.fillRect(box, toQColor(m_graph.m_crBack));
        painter.setPen(toQColor(m_readoutColor));
        painter.drawText(box, Qt::AlignRight | Qt::AlignBottom, m_readout);
    }
}

void CXgView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_graph.ButtonDown(pointOf(event));
    else if (event->button() == Qt::RightButton)
        m_graph.RightButtonDown();
    // Repaints the overlay from the cache; the cache itself stays valid.
    update();
}

void CXgView::mouseMoveEvent(QMouseEvent* event) {
    m_graph.MouseMove(pointOf(event));
    m_readout = QString::fromStdString(m_graph.CursorReadout(pointOf(event)));
    // Relative mode shows the readout in kRelativeReadout, and otherwise in colour 0.
    m_readoutColor = m_graph.IsRelative() ? kRelativeReadout : 0;
    update();
}

void CXgView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_graph.ButtonUp();
}

void CXgView::OnZoomIn() {
    // When ZoomIn refuses, the warning asks for a region to be dragged first, and nothing is
    // redrawn or signalled.
    if (!m_graph.ZoomIn()) {
        platform::messageBox(QStringLiteral("領域を、まず先にドラッグして,指定してください。"), {},
                             platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return;
    }
    Invalidate();
    emit zoomStateChanged();
}

void CXgView::OnZoomOut() {
    m_graph.ZoomOut();
    Invalidate();
    emit zoomStateChanged();
}

void CXgView::OnInitialSize() {
    m_graph.InitialSize();
    Invalidate();
    emit zoomStateChanged();
}

void CXgView::OnGraphArea() {
    CDlgXgXY dlg(this);
    const XgRange& r = m_graph.m_range;
    dlg.m_dXMin = r.xmin;
    dlg.m_dXMax = r.xmax;
    dlg.m_dYMin = r.ymin;
    dlg.m_dYMax = r.ymax;
    dlg.m_dXDiv = m_graph.m_dXDiv;
    dlg.m_dXSca = m_graph.m_dXSca;
    dlg.m_dYDiv = m_graph.m_dYDiv;
    dlg.m_dYSca = m_graph.m_dYSca;
    // The dialog works on copies, so Cancel leaves the graph untouched.
    if (dlg.DoModal() != platform::ModalDialog::IDOK)
        return;
    // Taken exactly as typed: no scaling, and the zoom history stays as it is.
    m_graph.m_range = {dlg.m_dXMin, dlg.m_dYMin, dlg.m_dXMax, dlg.m_dYMax};
    m_graph.m_dXDiv = dlg.m_dXDiv;
    m_graph.m_dXSca = dlg.m_dXSca;
    m_graph.m_dYDiv = dlg.m_dYDiv;
    m_graph.m_dYSca = dlg.m_dYSca;
    Invalidate();
}

void CXgView::ChooseColor(platform::Color& color) {
    QColor chosen = QColorDialog::getColor(toQColor(color), this);
    // An invalid colour means the colour dialog was cancelled; the field keeps its value.
    if (!chosen.isValid())
        return;
    // The colour is written through the reference straight into the graph field that was passed.
    color = fromQColor(chosen);
    Invalidate();
}

void CXgView::OnGraphColor() {
    ChooseColor(m_graph.m_crGraph);
}

void CXgView::OnBackColor() {
    ChooseColor(m_graph.m_crBack);
}

void CXgView::OnLineTable() {
    // Without curves no table is shown, but the graph is still redrawn.
    if (m_pCurves) {
        CDlgLineDef dlg(*m_pCurves, m_graph, this);
        dlg.DoModal();
    }
    // Clicks on the previews change the curves at once, so the graph is redrawn either way.
    Invalidate();
}

void CXgView::OnRedraw() {
    Invalidate();
}

void CXgView::EditTextString(CXgText& text) {
    CDlgTextIn dlg(this);
    dlg.m_strText = QString::fromStdString(text.m_strText);
    if (dlg.DoModal() != platform::ModalDialog::IDOK)
        return;
    text.m_strText = dlg.m_strText.toStdString();
    Invalidate();
}

void CXgView::ChooseTextFont(CXgText& text) {
    // On OK both the font and the colour are replaced; since the dialog starts at black, OK
    // without picking a colour makes the text black.
    CDlgXgFont dlg(text.m_lf, this);
    if (dlg.DoModal() != platform::ModalDialog::IDOK)
        return;
    text.m_lf = dlg.ChosenFont();
    text.m_crColor = dlg.ChosenColor();
    Invalidate();
}

void CXgView::OnTitle1Text() {
    EditTextString(*m_graph.m_pTitle1);
}
void CXgView::OnTitle1Font() {
    ChooseTextFont(*m_graph.m_pTitle1);
}
void CXgView::OnTitle2Text() {
    EditTextString(*m_graph.m_pTitle2);
}
void CXgView::OnTitle2Font() {
    ChooseTextFont(*m_graph.m_pTitle2);
}
void CXgView::OnXTitleText() {
    EditTextString(*m_graph.m_pXTitle);
}
void CXgView::OnXTitleFont() {
    ChooseTextFont(*m_graph.m_pXTitle);
}
void CXgView::OnYTitleText() {
    EditTextString(*m_graph.m_pYTitle);
}
void CXgView::OnYTitleFont() {
    ChooseTextFont(*m_graph.m_pYTitle);
}
void CXgView::OnScaleFont() {
    ChooseTextFont(*m_graph.m_pXScale);
}

QPrinter& CXgView::Printer() {
    // Made once and kept, so choices from print set-up carry over to print and preview.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void CXgView::PrintTo(QPrinter& printer) {
    QPainter painter;
    // If the printer cannot be started, nothing is drawn and the call returns quietly.
    if (!painter.begin(&printer))
        return;
    platform::QPainterCanvas canvas(painter, true);
    OnBeforeDraw();
    // The printable area in device pixels; the graph keeps the page's proportions inside it.
    m_graph.Draw(canvas, {true, {printer.width(), printer.height()}});
    painter.end();
    // Repaints the window from its cache; this does not mark the cache dirty.
    update();
}

void CXgView::OnFilePrint() {
    QPrintDialog dialog(&Printer(), this);
    // Both calls return the same printer, so the dialog's choices are the ones printed with.
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(Printer());
}

void CXgView::OnFilePrintPreview() {
    QPrintPreviewDialog preview(&Printer(), this);
    // The preview may ask for pages more than once, for example after a layout change; each
    // request draws one page.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { PrintTo(*printer); });
    preview.exec();
}

void CXgView::OnFilePrintSetup() {
    QPageSetupDialog dialog(&Printer(), this);
    // The result is ignored: the choices stay in the printer either way.
    dialog.exec();
}

} // namespace graph
