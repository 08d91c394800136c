#include "editor/CChildFrame.h"

#include "editor/CCirvoApp.h"
#include "editor/CCirvoDoc.h"
#include "editor/CCirvoView.h"
#include "editor/CMainFrame.h"

#include <QApplication>
#include <QCloseEvent>

namespace editor {

CChildFrame::CChildFrame(CCirvoApp& app, CCirvoDoc* doc) : m_app(app), m_pDoc(doc) {
    setAttribute(Qt::WA_DeleteOnClose);
    m_pView = new CCirvoView(app, doc, this);
    setWidget(m_pView);
    UpdateTitle();
}

QString CChildFrame::TitleFor(const CCirvoDoc& doc) {
    if (doc.GetPathName().isEmpty())
        return QStringLiteral("新規回路図 (未保存)");
    return QStringLiteral("%1    (%2)").arg(doc.GetModuleName(), doc.GetPathName());
}

void CChildFrame::UpdateTitle() {
    setWindowTitle(TitleFor(*m_pDoc));
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    if (m_bClosingByApp || !m_app.MainFrame() || m_app.MainFrame()->FramesOf(m_pDoc).size() > 1) {
        event->accept();
        return;
    }
    // The last window of a document closes the document; the application does that once
    // this event has returned, after asking to save.
    event->ignore();
    CCirvoApp* app = &m_app;
    CCirvoDoc* doc = m_pDoc;
    QMetaObject::invokeMethod(
        qApp,
        [app, doc] {
            const auto docs = app->Documents();
            if (std::find(docs.begin(), docs.end(), doc) != docs.end())
                app->CloseDocument(doc);
        },
        Qt::QueuedConnection);
}

} // namespace editor
