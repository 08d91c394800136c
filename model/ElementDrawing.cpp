// Drawing of elements, node markers and whole cells on the platform canvas, so that the
// window, the printer, the clipboard picture and the tests share one routine.
#include "model/CCircuit.h"
#include "model/CCirvoElement.h"
#include "model/CCirvoNode.h"
#include "model/DrawingView.h"
#include "model/Keywords.h"
#include "platform/core/Canvas.h"
#include "platform/core/Mapping.h"

#include <string>
#include <utility>

namespace model {

namespace {

using platform::Brush;
using platform::Canvas;
using platform::Color;
using platform::Pen;
using platform::PenStyle;
using platform::rgb;

constexpr Color kBlack = rgb(0, 0, 0);
constexpr Color kBlue = rgb(0, 0, 255);
constexpr Color kRed = rgb(255, 0, 0);
constexpr Color kWhite = rgb(255, 255, 255);

// Output of a drawing: the screen, a printer or the picture of the selection.
enum : int { kScreen = 0, kPrinter = 1, kPicture = 2 };
// Draw modes: everything, the drag image, newly selected, selected in normal colours, and
// everything the selection does not touch (the still picture under a floating selection).
enum : int { kNormal = 0, kDragImage = 1, kNormalColours = 3, kAllButSelection = 4 };

platform::Point ToCanvas(const QPoint& p) {
    return {p.x(), p.y()};
}

platform::Rect ToCanvas(const LogicalRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// Half-size square around p: (100,100) with half 5 gives 95,95 to 105,105.
platform::Rect SquareAround(const QPoint& p, int half) {
    return {p.x() - half, p.y() - half, p.x() + half, p.y() + half};
}

// The canvas has no getter for its background colour; setting returns the old one.
Color BackgroundOf(Canvas& dc) {
    // Setting 0 and then restoring the returned value reads the colour while leaving the canvas as
    // it was.
    const Color background = dc.setBkColor(0);
    dc.setBkColor(background);
    return background;
}

// Selects a pen for one drawing step and restores the previous one after it.
class ScopedPen {
public:
    // The previous pen is captured in the initializer and put back on destruction, so nested
    // scopes restore in reverse order.
    ScopedPen(Canvas& dc, const Pen& pen) : m_dc(dc), m_previous(dc.setPen(pen)) {}
    ~ScopedPen() { m_dc.setPen(m_previous); }
    ScopedPen(const ScopedPen&) = delete;
    ScopedPen& operator=(const ScopedPen&) = delete;

private:
    Canvas& m_dc;
    Pen m_previous;
};

// A pen and a brush for one drawing step, both restored after it.
class ScopedTools {
public:
    // m_pen is declared first, so it is built first and destroyed last. The brush is restored in
    // the destructor body, and the pen after it.
    ScopedTools(Canvas& dc, const Pen& pen, const Brush& brush)
        : m_pen(dc, pen), m_dc(dc), m_brush(dc.setBrush(brush)) {}
    ~ScopedTools() { m_dc.setBrush(m_brush); }
    ScopedTools(const ScopedTools&) = delete;
    ScopedTools& operator=(const ScopedTools&) = delete;

private:
    ScopedPen m_pen;
    Canvas& m_dc;
    Brush m_brush;
};

const Brush kHollow{true, 0};

struct DrawColours {
    Color line;
    Color wire;
    Color mark;
};

// Printer and picture ignore mode and selection: black lines, blue wires, white marks.
// Normal-colours mode gives black, blue and red. On screen, selected items are all red. Otherwise
// marks take the canvas background colour.
DrawColours ColoursFor(Canvas& dc, int nDrawMode, int nOutput, bool selected) {
    if (nOutput == kPrinter || nOutput == kPicture)
        return {kBlack, kBlue, kWhite};
    if (nDrawMode == kNormalColours)
        return {kBlack, kBlue, kRed};
    if (selected)
        return {kRed, kRed, kRed};
    return {kBlack, kBlue, BackgroundOf(dc)};
}

// The placement of top-level elements: origin (0, 0), no turn, no mirror.
const CCirvoElement& PlacementOf(const CCirvoElement* pParent) {
    // Static, so the returned reference stays valid after the call.
    static const CCirvoElement identity;
    return pParent ? *pParent : identity;
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

} // namespace

void CCirvoNode::Draw(platform::Canvas& dc) const {
    // The marker depends on how many elements meet: 1 gives a red hollow square, 3 a blue filled
    // disc, 4 a blue filled square. Any other count draws nothing.
    const platform::Rect box = SquareAround(m_ptPos, 5);
    switch (m_nCount) {
    case 1: {
        ScopedTools tools(dc, Pen{PenStyle::Solid, 2, kRed}, kHollow);
        dc.rectangle(box);
        break;
    }
    case 3: {
        ScopedTools tools(dc, Pen{PenStyle::Solid, 0, kBlue}, Brush{false, kBlue});
        dc.ellipse(box);
        break;
    }
    case 4: {
        ScopedTools tools(dc, Pen{PenStyle::Solid, 0, kBlue}, Brush{false, kBlue});
        dc.rectangle(box);
        break;
    }
    default:
        break;
    }
}

namespace {

// The steps shared by texts, properties and netlist specifiers: the element keeps its own
// unplaced box as its points, and the text is written upright in the box that the placing
// instance gives it.
void DrawTextElement(CCirvoElement& e, Canvas& dc, const QString& shown, int nDrawMode, int nOutput,
                     const CCirvoElement& parent, const DrawColours& colours, bool showBox) {
    // The text is measured in the same UTF-8 form that textOut writes, so the extent matches what
    // is drawn.
    const std::string text = Utf8(shown);
    const platform::Size extent = dc.textExtent(text);
    const LogicalRect own =
        e.GetTextRect(e.m_nAnchor, e.m_ptOrigin.x(), e.m_ptOrigin.y(), extent.cx, extent.cy);
    // The element's points hold this box only once it has been drawn, sized by the canvas's
    // current font.
    e.m_pt1 = QPoint(own.left, own.top);
    e.m_pt2 = QPoint(own.right, own.bottom);

    const QPoint origin = parent.ToSheet(e.m_ptOrigin);
    const LogicalRect box =
        parent.GetTextRect(e.m_nAnchor, origin.x(), origin.y(), extent.cx, extent.cy);
    dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    // In drag-image mode the text itself is not written; only the dotted box below can appear.
    if (nDrawMode != kDragImage) {
        dc.setTextColor(colours.line);
        dc.textOut({box.left, box.top}, text);
    }
    // The box and origin mark are skipped when printing or making the picture, and when showBox is
    // false.
    if (!showBox || dc.isPrinting() || nOutput == kPicture)
        return;
    // The previous mix mode is restored after the inner scope closes, so the pen and brush are
    // back first.
    const platform::MixMode previous = dc.setMixMode(platform::MixMode::NotXorPen);
    {
        ScopedTools tools(dc, Pen{PenStyle::Dot, 0, colours.mark}, kHollow);
        dc.rectangle(ToCanvas(box));
        dc.ellipse(SquareAround(origin, 2));
    }
    dc.setMixMode(previous);
}

// Name W with value 1u gives "Property:  W  ( = 1u )"; an empty value leaves only the name.
QString PropertyText(const CCirvoElement& e) {
    QString text = QStringLiteral("Property:  ") + e.m_strName;
    if (!e.GetValue().isEmpty())
        text += QStringLiteral("  ( = ") + e.GetValue() + QStringLiteral(" )");
    return text;
}

QString NetlistSpecText(const CCirvoElement& e) {
    return QStringLiteral("NetList: ") + e.m_strName + QStringLiteral("  Format: ") + e.GetValue();
}

} // namespace

void CCirvoElement::Draw(platform::Canvas& dc, const DrawingView* pView, int nView, int nDrawMode,
                         int nOutput, const CCirvoElement* pParent) {
    // IconDraw means drawing inside an instance, where only Symbol-view elements pass. Otherwise
    // the element's view must equal the requested one.
    const bool insideInstance = nView == ViewKind::IconDraw;
    if (m_nView != (insideInstance ? int(ViewKind::Symbol) : nView))
        return;
    const CCirvoElement& parent = PlacementOf(pParent);
    const QPoint p1 = parent.ToSheet(m_pt1);
    const QPoint p2 = parent.ToSheet(m_pt2);
    // An element inside a selected instance takes selected colours too.
    const bool selected = IsSelected() || parent.IsSelected();
    const DrawColours colours = ColoursFor(dc, nDrawMode, nOutput, selected);
    const Pen outline{PenStyle::Solid, 2, colours.line};

    switch (m_nKind) {
    case EditMode::Line: {
        ScopedTools tools(dc, outline, kHollow);
        dc.moveTo(ToCanvas(p1));
        dc.lineTo(ToCanvas(p2));
        break;
    }
    case EditMode::Rect: {
        ScopedTools tools(dc, outline, kHollow);
        dc.rectangle(ToCanvas(LogicalRect(p1, p2).Normalized()));
        break;
    }
    case EditMode::Elli: {
        ScopedTools tools(dc, outline, kHollow);
        const platform::Rect bounds = ToCanvas(LogicalRect(p1, p2).Normalized());
        // Extents beyond ±350 draw a whole ellipse: 351 does, 350 draws an arc.
        if (m_nExtent > 350 || m_nExtent < -350) {
            dc.ellipse(bounds);
            break;
        }
        // The arc ends are computed from the unplaced points and then placed, so the parent's turn
        // and mirror apply to them.
        QPoint start =
            parent.ToSheet(EllipsePoint(m_pt1.x(), m_pt1.y(), m_pt2.x(), m_pt2.y(), m_nStartAngle));
        // Angles read from a file may be anything; the sum must not overflow.
        const int stop = int(static_cast<long long>(m_nStartAngle) + m_nExtent);
        QPoint end = parent.ToSheet(EllipsePoint(m_pt1.x(), m_pt1.y(), m_pt2.x(), m_pt2.y(), stop));
        // A mirror reverses the turning sense; the arc must stay on the same side.
        if (parent.m_bMirror)
            std::swap(start, end);
        dc.arc(bounds, ToCanvas(start), ToCanvas(end));
        break;
    }
    case EditMode::Wire: {
        ScopedPen pen(dc, Pen{PenStyle::Solid, 2, colours.wire});
        // Horizontal first when wider than tall, vertical first otherwise (ties included), the
        // same choice FinishLines makes.
        const LogicalRect span = LogicalRect(p1, p2).Normalized();
        // The corner by which the wire clean-up splits a stretch wire.
        const QPoint corner = span.right - span.left > span.bottom - span.top
                                  ? QPoint(p2.x(), p1.y())
                                  : QPoint(p1.x(), p2.y());
        dc.moveTo(ToCanvas(p1));
        dc.lineTo(ToCanvas(corner));
        dc.lineTo(ToCanvas(p2));
        break;
    }
    case EditMode::Text: {
        QString shown = m_strText;
        // Expansion happens only inside an instance: first the placing instance's property
        // references, then the document macros.
        if (insideInstance && pParent) {
            shown = pParent->ExpandPropertyRefs(shown, true);
            shown = ExpandTextMacros(pView ? pView->GetViewedDocument() : nullptr, shown);
        }
        // The box shows for selected texts, including those inside a selected instance.
        DrawTextElement(*this, dc, shown, nDrawMode, nOutput, parent, colours, selected);
        break;
    }
    case EditMode::Property:
    case EditMode::Netlist:
        // Properties and netlist specifiers are hidden inside instances, and their box depends
        // only on their own selection.
        if (insideInstance)
            break;
        DrawTextElement(
            *this, dc, m_nKind == EditMode::Property ? PropertyText(*this) : NetlistSpecText(*this),
            nDrawMode, nOutput, parent, colours, IsSelected());
        break;
    case EditMode::Terminal:
    case EditMode::Icon: {
        // Global terminals are not drawn; an unbound reference has nothing to show.
        if (insideInstance || !m_pCell)
            break;
        if (m_nKind == EditMode::Terminal && !GetValue().isEmpty())
            break;
        // The referenced cell draws its symbol with this element as placement, then its terminal
        // squares. The instance's points then take the symbol's placed bounds.
        m_pCell->DrawCircuit(dc, pView, this, ViewKind::IconDraw, nDrawMode, nOutput);
        m_pCell->DrawTerminalMarks(dc, this);
        const LogicalRect box = m_pCell->GetElementsRect(ViewKind::IconDraw, false, this, 0);
        m_pt1 = QPoint(box.left, box.top);
        m_pt2 = QPoint(box.right, box.bottom);
        break;
    }
    default:
        break;
    }
}

void CCircuit::DrawCircuit(platform::Canvas& dc, const DrawingView* pView,
                           const CCirvoElement* pParent, int nView, int nDrawMode, int nOutput) {
    const bool parentSelected = pParent && pParent->IsSelected();
    // Reverse order draws the list's first elements last, so they end up on top.
    for (auto it = m_listElements.rbegin(); it != m_listElements.rend(); ++it) {
        CCirvoElement& e = **it;
        // For the picture, Normal mode draws everything and any other mode draws only the
        // selection, always in Normal mode.
        if (nOutput == kPicture) {
            if (nDrawMode == kNormal || e.IsSelected())
                e.Draw(dc, pView, nView, kNormal, kPicture, pParent);
        } else if (nDrawMode == kAllButSelection) {
            if (!e.IsSelected())
                e.Draw(dc, pView, nView, kNormal, nOutput, pParent);
        } else if (nDrawMode == kNormal || e.IsSelected() ||
                   (nView == ViewKind::IconDraw && parentSelected)) {
            e.Draw(dc, pView, nView, nDrawMode, nOutput, pParent);
        }
    }

    // Node markers appear only in the schema view. For the picture the area is the selected
    // elements' rectangle. On screen it is the client rectangle converted through a mapping copied
    // from the canvas.
    if (nView == ViewKind::Schema) {
        LogicalRect area;
        if (nOutput == kPicture) {
            area = GetElementsRect(nView, true, nullptr, 0);
        } else if (nOutput == kScreen && pView) {
            platform::Mapping mapping;
            mapping.setWindowOrg(dc.windowOrg());
            mapping.setWindowExt(dc.windowExt());
            mapping.setViewportOrg(dc.viewportOrg());
            mapping.setViewportExt(dc.viewportExt());
            const platform::Rect r = mapping.toLogical(pView->GetClientRect());
            area = LogicalRect(r.left, r.top, r.right, r.bottom);
        }
        for (const auto& entry : m_mapNodes) {
            const CCirvoNode& node = entry.value;
            const QPoint p = node.m_ptPos;
            bool draw = true;
            // The picture tests with Contains, while the screen uses strict bounds, so markers on
            // the client edge are skipped. The printer draws every marker, and a screen without a
            // view skips none by area.
            if (nOutput == kPicture)
                draw = area.Contains(p);
            else if (nOutput == kScreen)
                draw = nDrawMode != kDragImage &&
                       (nDrawMode != kAllButSelection || node.GetSelectedCount() == 0) &&
                       (!pView || (area.left < p.x() && p.x() < area.right && area.top < p.y() &&
                                   p.y() < area.bottom));
            if (draw)
                node.Draw(dc);
        }
    } else if (nView == ViewKind::Symbol && pView && pView->ShowTerminalOrder() &&
               nOutput != kPicture) {
        // Terminals are numbered from 1 in list order. The count advances even for selected
        // terminals left undrawn, so the numbers do not shift during a move.
        int number = 0;
        for (const auto& e : m_listElements) {
            if (e->m_nKind != EditMode::Terminal)
                continue;
            const std::string text = std::to_string(++number);
            if (nDrawMode == kAllButSelection && e->IsSelected())
                continue;
            const platform::Size extent = dc.textExtent(text);
            const LogicalRect box = e->GetTextRect(TextAnchor::CenterCenter, e->m_ptOrigin.x(),
                                                   e->m_ptOrigin.y(), extent.cx, extent.cy);
            if (nDrawMode != kDragImage) {
                dc.setTextColor(kBlue);
                dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
                dc.textOut({box.left, box.top}, text);
            }
        }
    }
}

void CCircuit::DrawTerminalMarks(platform::Canvas& dc, const CCirvoElement* pInstance) const {
    // Terminal instances get red squares and others blue, one square of half-size 2 at each symbol
    // terminal's placed origin.
    const Color colour = pInstance->m_nKind == EditMode::Terminal ? kRed : kBlue;
    for (const auto& e : m_listElements) {
        if (e->m_nView != ViewKind::Symbol || e->m_nKind != EditMode::Terminal)
            continue;
        ScopedTools tools(dc, Pen{PenStyle::Solid, 0, colour}, Brush{false, colour});
        dc.rectangle(SquareAround(pInstance->ToSheet(e->m_ptOrigin), 2));
    }
}

} // namespace model
