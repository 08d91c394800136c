#include "velkor/CChildFrame.h"

#include "velkor/CMainFrame.h"

#include <QCloseEvent>

namespace velkor {

CChildFrame::CChildFrame(CMainFrame& mainFrame, CVelkorDoc& doc, Kind kind, QWidget* view)
    : m_mainFrame(mainFrame), m_doc(doc), m_kind(kind) {
    setWidget(view);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    if (m_mainFrame.OnChildClose(*this))
        event->accept();
    else
        event->ignore();
}

} // namespace velkor
