#pragma once
// The check the graph drawing makes before each curve: the input that arrived meanwhile is
// taken off the queue without being dispatched, and a key press or release or a right-button
// press or release stops the drawing. Other events are handled as usual.

#include <QObject>

namespace plovik {

class DrawAbortPoll : public QObject {
    Q_OBJECT
public:
    DrawAbortPoll();
    ~DrawAbortPoll() override;

    // True once an aborting input arrived during this drawing.
    bool operator()();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_aborted = false;
};

} // namespace plovik
