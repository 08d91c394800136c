#pragma once
// The check the graph drawing makes before each curve: the events that arrived meanwhile are
// taken off the queue, and a key press or a right-button press stops the drawing. Nothing else
// may act inside a drawing: a resize, a layout, a repaint or a drop would change the window or
// the data under the picture being drawn, and a button release taken there would be lost. Such
// events wait and go back to the queue, in their order, when the drawing ends (a resize then draws
// again). A held key's repeats and the shortcuts of the aborting key are dropped.

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QEvent;
class QMimeData;

namespace plovik {

class DrawAbortPoll : public QObject {
    Q_OBJECT
public:
    DrawAbortPoll();
    // Gives the held events back to the queue.
    ~DrawAbortPoll() override;

    // True once an aborting input arrived during this drawing.
    bool operator()();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct HeldEvent {
        QPointer<QObject> receiver;
        std::shared_ptr<QEvent> event;
        // A drop's data belong to the drag, which ends before the event is delivered.
        std::shared_ptr<QMimeData> dropData;
    };
    void Hold(QObject* receiver, const QEvent& event);

    std::vector<HeldEvent> m_held;
    bool m_aborted = false;
    // Events are judged only while the poll takes them off the queue; what the drawing itself
    // sends goes its way.
    bool m_polling = false;
};

} // namespace plovik
