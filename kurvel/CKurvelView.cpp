#include "kurvel/CKurvelView.h"

#include "kurvel/CDlgEyePattern.h"

#include <algorithm>

namespace kurvel {

graph::XgGraphOptions KurvelGraphOptions() {
    graph::XgGraphOptions options;
    options.title = "Graphic Plot by Kurvel";
    options.eyePattern = true;
    options.blankWithoutCurves = true;
    options.maxRunPoints = 4097;
    return options;
}

CKurvelView::CKurvelView(QWidget* parent) : graph::CXgView(KurvelGraphOptions(), parent) {}

void CKurvelView::OnEyePattern() {
    CDlgEyePattern dlg(this);
    dlg.m_dPeriod = m_graph.m_dEyePeriod;
    dlg.m_nRepeat = m_graph.m_nEyeCount;
    dlg.DoModal();
    // OK and Cancel alike end this dialog with a result that is not 0 (IDOK, IDCANCEL), and
    // the view takes that as a go-ahead; Cancel thus applies what a refused OK has taken.
    m_graph.m_dEyePeriod = dlg.m_dPeriod;
    m_graph.m_nEyeCount = std::max(1, dlg.m_nRepeat);
    Invalidate();
}

} // namespace kurvel
