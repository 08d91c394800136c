#pragma once

#include "graph/core/XgGraph.h"

#include <QImage>
#include <QWidget>

#include <memory>

class QPrinter;

namespace graph {

class CXgText;

// The graph window of the plot viewers: paints the graph's drawing pass, keeps the zoom band
// and cursor readout as an overlay, and runs the graph commands and their dialogs.
class CXgView : public QWidget {
    Q_OBJECT
public:
    explicit CXgView(const XgGraphOptions& options, QWidget* parent = nullptr);
    ~CXgView() override;

    XgGraph& Graph() { return m_graph; }
    const XgGraph& Graph() const { return m_graph; }

    // The document's curves; the line display table edits their display settings.
    void SetCurves(XgCurveList* curves);
    // A document was opened into the view.
    virtual void OnInitialUpdate();
    // The whole graph is drawn again at the next paint.
    void Invalidate();
    // The next drawing, whenever it comes, draws afresh; none is asked for now.
    void MarkStale() { m_bCacheDirty = true; }

    // One page through the printer mapping; the caller sets up the printer (or PDF file).
    void PrintTo(QPrinter& printer);
    // The printer that print set-up configures and print and preview start from.
    QPrinter& Printer();

    // The cursor readout shown at the lower right, empty before the first mouse move.
    QString Readout() const { return m_readout; }

public slots:
    void OnZoomIn();
    void OnZoomOut();
    void OnInitialSize();
    void OnGraphArea();
    void OnGraphColor();
    void OnBackColor();
    void OnLineTable();
    void OnRedraw();
    void OnTitle1Text();
    void OnTitle1Font();
    void OnTitle2Text();
    void OnTitle2Font();
    void OnXTitleText();
    void OnXTitleFont();
    void OnYTitleText();
    void OnYTitleFont();
    void OnScaleFont();
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();

signals:
    // The zoom history changed, so the enabling of zoom out and initial size may have.
    void zoomStateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // Runs before every drawing pass, on the screen and on the printer: a viewer whose
    // document can change under the graph brings its curves up to date here.
    virtual void OnBeforeDraw() {}

    void EditTextString(CXgText& text);
    void ChooseTextFont(CXgText& text);

    XgGraph m_graph;

private:
    void RedrawCache();
    void ChooseColor(platform::Color& color);

    XgCurveList* m_pCurves = nullptr;
    QImage m_cache;
    bool m_bCacheDirty = true;
    QString m_readout;
    platform::Color m_readoutColor = 0;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace graph
