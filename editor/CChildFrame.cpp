/*
 * Shows one view of a document in a sub-window that deletes itself on close; the constructor makes
 * the view and sets the title from the document's path and module name. closeEvent decides whether
 * closing the window also closes the document.
 */
#include "editor/CChildFrame.h"

#include "editor/CCirvoDoc.h"
#include "editor/CCirvoView.h"
#include "editor/EditorHost.h"

#include <QApplication>
#include <QCloseEvent>

namespace editor {

CChildFrame::CChildFrame(EditorHost& host, CCirvoDoc* doc) : m_host(host), m_pDoc(doc) {
    setAttribute(Qt::WA_DeleteOnClose);
    m_pView = new CCirvoView(host, doc, this);
    setWidget(m_pView);
    UpdateTitle();
}

QString CChildFrame::TitleFor(const CCirvoDoc& doc) {
    if (doc.GetPathName().isEmpty())
        return QStringLiteral("新規回路図 (未保存)");
    return QStringLiteral("%1    (%2)").arg(doc.GetModuleName(), doc.GetPathName());
}

QString CChildFrame::ListTitle() const {
    if (m_pDoc->GetPathName().isEmpty())
        return QStringLiteral("新規回路図 %1 (未保存)").arg(m_pDoc->GetTitle());
    return windowTitle();
}

void CChildFrame::UpdateTitle() {
    setWindowTitle(TitleFor(*m_pDoc));
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    const ViewFrame* frame = m_host.Frame();
    // Closing goes ahead at once when the application is closing the document itself, when there
    // is no frame, or when other windows still show the document.
    if (m_bClosingByApp || !frame || frame->WindowCountOf(m_pDoc) > 1) {
        event->accept();
        return;
    }
    // The last window of a document closes the document; the application does that once
    // this event has returned, after asking to save.
    event->ignore();
    EditorHost* host = &m_host;
    CCirvoDoc* doc = m_pDoc;
    // Queued, this runs after the event has returned; the document is looked up again because it
    // may already have been closed by then.
    QMetaObject::invokeMethod(
        qApp,
        [host, doc] {
            const auto docs = host->Documents();
            if (std::find(docs.begin(), docs.end(), doc) != docs.end())
                host->CloseDocument(doc);
        },
        Qt::QueuedConnection);
}

} // namespace editor
