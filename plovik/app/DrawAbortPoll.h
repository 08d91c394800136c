#pragma once
// The check the graph drawing makes before each curve: the input that arrived meanwhile is
// taken off the queue without being dispatched, and a key press or a right-button press that
// starts during the drawing stops it. Releases and held keys' repeats are dropped only: the
// release of the key or button that closed a dialog arrives after the drawing began. Other
// events are handled as usual.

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
