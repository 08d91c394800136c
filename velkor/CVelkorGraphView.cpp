#include "CVelkorGraphView.h"

#include "CVelkorDoc.h"

CVelkorGraphView::CVelkorGraphView(CVelkorDoc& doc, QWidget* parent)
    : CXgView(XgProgram::Velkor, parent), m_doc(doc) {
    SetCurves(&doc.m_listCurves);
    // Drawn again at the next paint; the parsing waits for that paint.
    connect(&doc, &CVelkorDoc::textChanged, this, &CXgView::Invalidate);
}

void CVelkorGraphView::OnInitialUpdate() {
    m_doc.SetModifiedFlag(false);
    m_doc.RebuildCurves();
    CXgView::OnInitialUpdate();
}

void CVelkorGraphView::OnBeforeDraw() {
    // The range stays as it is: an edit does not undo the user's zoom.
    if (m_doc.IsModified()) {
        m_doc.SetModifiedFlag(false);
        m_doc.RebuildCurves();
    }
}
