#pragma once

#include <QMdiSubWindow>

#include <functional>

namespace velkor {

class CVelkorDoc;

// A window of a document inside the main frame: its text window or one of its graph windows.
// The title is the document's; it closes through the main frame, which decides what closing
// means for the document.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    enum Kind { TextWindow, GraphWindow };
    // Asked when the window is to close; false keeps it open.
    using CloseHandler = std::function<bool(CChildFrame&)>;

    CChildFrame(CloseHandler onClose, CVelkorDoc& doc, Kind kind, QWidget* view);

    Kind GetKind() const { return m_kind; }
    CVelkorDoc& GetDocument() const { return m_doc; }
    QWidget* GetActiveView() const { return widget(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CloseHandler m_onClose;
    CVelkorDoc& m_doc;
    Kind m_kind;
};

} // namespace velkor
