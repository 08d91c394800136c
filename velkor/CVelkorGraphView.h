#pragma once

#include "graph/widgets/CXgView.h"

#include <QTimer>

namespace velkor {

class CVelkorDoc;

// velkor's graph: every curve of the text drawn once, the page drawn even without curves.
graph::XgGraphOptions VelkorGraphOptions();

// A graph window of a velkor document: the shared graph view on the document's curves, which
// it has parsed again from the text whenever the text has changed since the last drawing.
class CVelkorGraphView : public graph::CXgView {
    Q_OBJECT
public:
    explicit CVelkorGraphView(CVelkorDoc& doc, QWidget* parent = nullptr);

    CVelkorDoc& GetDocument() const { return m_doc; }

    // The curves are parsed from the text, then the range is taken from their bounds.
    void OnInitialUpdate() override;

    // Whether typing has paused for less than the delay after which the graph is redrawn.
    bool IsRedrawPending() const { return m_redrawDelay.isActive(); }
    // The pause after the last change of the text before the graph is drawn again.
    void SetRedrawDelay(int ms) { m_redrawDelay.setInterval(ms); }

protected:
    void OnBeforeDraw() override;

private:
    CVelkorDoc& m_doc;
    // Parsing a large text takes long; the graph is drawn again once typing pauses, so a key
    // never waits for it.
    QTimer m_redrawDelay;
};

} // namespace velkor
