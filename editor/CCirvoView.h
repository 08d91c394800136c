#pragma once

#include "editor/CmdUI.h"
#include "editor/ViewGeometry.h"
#include "model/CCirvoElement.h"
#include "model/DrawingSession.h"
#include "model/DrawingView.h"
#include "platform/core/Canvas.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;

namespace editor {

class EditorHost;
class CCirvoDoc;
class CEditingElement;

// The schematic view: shows the schematic or the symbol of a document's cell and edits it
// with the mouse and the keyboard in one edit mode at a time.
class CCirvoView : public QAbstractScrollArea, public model::DrawingView {
    Q_OBJECT
public:
    CCirvoView(EditorHost& host, CCirvoDoc* doc, QWidget* parent = nullptr);
    ~CCirvoView() override;

    CCirvoDoc* GetDocument() const { return m_pDoc; }

    // DrawingView.
    const model::ViewedDocument* GetViewedDocument() const override;
    bool ShowTerminalOrder() const override { return m_bShowTerminalOrder; }
    platform::Rect GetClientRect() const override;

    void OnInitialUpdate();
    // The document changed: draw everything again.
    void OnUpdate();
    void OnActivateView();

    // The view's commands; each runs on the view activeView gives and is greyed while it
    // gives none.
    static std::vector<platform::Command> Commands(std::function<CCirvoView*()> activeView);

    int GetViewKind() const { return m_elemTemplate.m_nView; }
    int GetEditMode() const { return m_elemTemplate.m_nKind; }
    void SetEditMode(int mode);
    QPoint SnapPoint(const QPoint& p) const;
    const ViewGeometry& Geometry() const { return m_geo; }
    bool HasCapture() const { return m_bCapture; }
    QString StatusText() const { return m_strStatus; }

    // The mapping of the window: the visible rectangle fills the client area.
    platform::Mapping CurrentMapping() const;
    // The picture the window shows, without the drag feedback.
    QImage RenderScreenImage();
    // Draws for the printer on a page of the given device size.
    void DrawForPrinter(platform::Canvas& dc, const platform::Rect& page);
    void Print(QPrinter& printer);

    void OnZoomIn();
    void OnZoomOut();
    void OnZoomFit();
    void ScrollVisible(int dx, int dy);
    void InvalidateLogical(bool whole, int nMargin = 0, const model::LogicalRect& r = {});
    void RotateMirrorSelection(char c);
    // Ends the gesture in progress as its own end would, before a command changes the mode
    // or the document: what floats is dropped and committed, a line or wire with two
    // vertices is finished, a moved selection or reshaped shape committed; a drag that has
    // changed nothing is let go. The capture is released.
    void EndGesture();
    bool ShowsGrid() const { return m_bShowGrid; }
    // The shape whose handles Modify mode drags, or null outside that mode.
    const CEditingElement* EditingElement() const { return m_pEditingElement.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int, int) override {}

private:
    struct MousePoint {
        QPoint raw;
        QPoint snapped;
        QPoint p; // snapped, or raw while Shift is held where the gesture allows it
    };
    MousePoint PointsOf(const QMouseEvent* event, bool shiftMayFree) const;
    // The selection follows the pointer: a placement, a paste or a move is in progress.
    bool Floats() const;

    void OnLButtonDown(const MousePoint& m, bool shift);
    void OnLButtonUp(const MousePoint& m);
    void OnLButtonDblClk(const MousePoint& m);
    void OnRButtonDown(const MousePoint& m);
    void OnRButtonUp(const MousePoint& m);
    void OnMouseMove(const MousePoint& m);
    void BeginMove(const QPoint& p);
    void FinishLines(const QPoint& p);
    void TakeBackVertex();
    void DropFloating(bool normalizeWires);
    void FinishMove();
    // Leaves Modify mode, committing when a handle drag changed the shape.
    void LeaveModify();
    // Writes the reshaped copy back into the element at the end of a handle drag.
    void ApplyReshape();
    void EditElement(model::CCirvoElement* element);
    void ShowContextMenu(const QPoint& globalPos);
    void SetCapture() { m_bCapture = true; }
    void ReleaseCapture() { m_bCapture = false; }
    void SetArrowCursor();
    void SetModeCursor(int mode);
    void UpdateStatusText();
    void UpdateScrollBars();
    void OnScrollBarAction(Qt::Orientation orientation, int action);

    // Commands.
    void OnDrawMode(int mode);
    // Switches a display option and draws again.
    void Toggle(bool& option);
    void OnInsertText();
    void OnInsertProperty();
    void OnInsertNetlist();
    void OnInsertIcon();
    void OnInsertTerminal();
    void PrepareFloating(const model::CCirvoElement& element, int mode);
    void DeselectBeforeInsert();
    // The template, placed at the origin and selected, floats in mode with that anchor.
    void FloatTemplate(int mode, int anchor);
    // A new instance of element's cell, named after the cell, unrotated and selected, floats.
    void FloatNewInstance(model::CCirvoElement& element, int mode);
    void OnViewSchema();
    void OnViewSymbol();
    void SwitchView(int kind);
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnDelete();
    void OnDuplicate();
    void OnSelectAll();
    void OnDeselectAll();
    void OnToBack(bool front);
    void OnReconnect();
    void OnSelectionInfo();
    void OnSelectByName();
    void OnFont();
    void CopyPictureToClipboard();
    int CountSelected() const;
    int CountElements() const;

    // Drawing.
    void PrepareCanvas(platform::Canvas& dc, const platform::Mapping& mapping) const;
    void DrawBackground(platform::Canvas& dc, bool printing);
    void DrawElements(platform::Canvas& dc, bool printing);
    // The drawing's rectangle for a fit, its texts measured at the scale of that fit.
    model::LogicalRect FitDrawingRect();
    // The drawing's rectangle with every text measured at this mapping.
    model::LogicalRect MeasureDrawing(const platform::Mapping& mapping);
    // The frame around the drawing: around what stays while the selection floats.
    model::LogicalRect DrawingBounds() const;
    void DrawBounds(platform::Canvas& dc);
    void DrawOverlay(QImage& image);

    EditorHost& m_host;
    CCirvoDoc* m_pDoc;
    ViewGeometry m_geo;
    bool m_bCapture = false;
    // A handle drag changed the shape since Modify mode was entered.
    bool m_bReshaped = false;
    bool m_bImageValid = false;
    QImage m_image;
    QString m_strStatus;
    int m_nPendingMenu = 0;
    QPoint m_ptMenuPos;
    model::CCirvoElement m_elemTemplate;
    model::CCirvoElement m_elemIdentityParent;
    model::LogicalRect m_rcDrawingBounds;
    bool m_bFitPending = true;
    bool m_bShowGrid = true;
    bool m_bShadow3D = true;
    bool m_bShowTerminalOrder = false;
    model::DrawingSession m_session;
    std::unique_ptr<CEditingElement> m_pEditingElement;
    platform::Font m_lfTextFont;
    platform::Color m_crTextColor = 0;
    QPoint m_ptLastCursor;
    QPoint m_ptAnchor;
};

} // namespace editor
