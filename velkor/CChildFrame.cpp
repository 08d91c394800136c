/*
 * Puts a document's view into an MDI subwindow and lets the close handler decide each close.
 */
#include "velkor/CChildFrame.h"

#include <QCloseEvent>

#include <utility>

namespace velkor {

CChildFrame::CChildFrame(CloseHandler onClose, CVelkorDoc& doc, Kind kind, QWidget* view)
    : m_onClose(std::move(onClose)), m_doc(doc), m_kind(kind) {
    setWidget(view);
    // With deletion on close turned off, an accepted close only hides the frame.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    if (m_onClose(*this))
        event->accept();
    else
        event->ignore();
}

} // namespace velkor
