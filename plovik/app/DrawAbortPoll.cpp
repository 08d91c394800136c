#include "plovik/app/DrawAbortPoll.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace plovik {

DrawAbortPoll::DrawAbortPoll() {
    QCoreApplication::instance()->installEventFilter(this);
}

DrawAbortPoll::~DrawAbortPoll() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool DrawAbortPoll::operator()() {
    QCoreApplication::processEvents();
    return m_aborted;
}

bool DrawAbortPoll::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
            m_aborted = true;
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            m_aborted = true;
        return true;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

} // namespace plovik
