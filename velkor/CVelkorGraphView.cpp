#include "velkor/CVelkorGraphView.h"

#include "velkor/CVelkorDoc.h"

namespace velkor {

namespace {
constexpr int kRedrawDelayMs = 400;
}

graph::XgGraphOptions VelkorGraphOptions() {
    graph::XgGraphOptions options;
    options.title = "Graphic Plot by Velkor";
    return options;
}

CVelkorGraphView::CVelkorGraphView(CVelkorDoc& doc, QWidget* parent)
    : graph::CXgView(VelkorGraphOptions(), parent), m_doc(doc) {
    SetCurves(&doc.m_listCurves);
    m_redrawDelay.setSingleShot(true);
    m_redrawDelay.setInterval(kRedrawDelayMs);
    connect(&m_redrawDelay, &QTimer::timeout, this, &graph::CXgView::Invalidate);
    // Any drawing from now on parses the text again; the window asks for one after the pause.
    connect(&doc, &CVelkorDoc::textChanged, this, [this] {
        MarkStale();
        m_redrawDelay.start();
    });
}

void CVelkorGraphView::OnInitialUpdate() {
    m_doc.SetCurvesStale(false);
    m_doc.RebuildCurves();
    graph::CXgView::OnInitialUpdate();
}

void CVelkorGraphView::OnBeforeDraw() {
    // The range stays as it is: an edit does not undo the user's zoom.
    if (m_doc.AreCurvesStale()) {
        m_doc.SetCurvesStale(false);
        m_doc.RebuildCurves();
    }
}

} // namespace velkor
