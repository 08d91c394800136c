#include "plovik/app/DrawAbortPoll.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWindow>

namespace plovik {

namespace {

enum class Action { Pass, Abort, Drop, Hold };

bool IsRightButton(const QEvent& event) {
    return static_cast<const QMouseEvent&>(event).button() == Qt::RightButton;
}

bool IsKeyRepeat(const QEvent& event) {
    return static_cast<const QKeyEvent&>(event).isAutoRepeat();
}

Action ActionDuringDrawing(const QObject& receiver, const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        return IsKeyRepeat(event) ? Action::Drop : Action::Abort;
    case QEvent::Shortcut:
        return Action::Drop;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (IsRightButton(event))
            return Action::Abort;
        break;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::LayoutRequest:
    case QEvent::Expose:
    case QEvent::UpdateRequest:
    case QEvent::WindowStateChange:
        break;
    case QEvent::Close:
    case QEvent::Drop:
        // Held where the window system delivers them: the window then closes the widget, or
        // hands the drop to the widget it was dragged over.
        return receiver.isWindowType() ? Action::Hold : Action::Pass;
    default:
        return Action::Pass;
    }
    // Only what the windows receive waits: the objects behind timers and queued calls go on.
    return receiver.isWidgetType() || receiver.isWindowType() ? Action::Hold : Action::Pass;
}

// Kinds of which only the newest held one of a receiver counts.
bool NewestCounts(QEvent::Type type) {
    return type == QEvent::Resize || type == QEvent::Move || type == QEvent::LayoutRequest ||
           type == QEvent::UpdateRequest;
}

std::shared_ptr<QMimeData> CopyOf(const QMimeData& data) {
    auto copy = std::make_shared<QMimeData>();
    for (const QString& format : data.formats())
        copy->setData(format, data.data(format));
    return copy;
}

} // namespace

DrawAbortPoll::DrawAbortPoll() {
    QCoreApplication::instance()->installEventFilter(this);
}

DrawAbortPoll::~DrawAbortPoll() {
    QCoreApplication::instance()->removeEventFilter(this);
    for (HeldEvent& held : m_held) {
        QObject* const receiver = held.receiver;
        if (!receiver)
            continue;
        // Queued behind what is waiting already; dropped with a receiver that goes meanwhile.
        QMetaObject::invokeMethod(
            receiver,
            [receiver, event = held.event, data = held.dropData] {
                QCoreApplication::sendEvent(receiver, event.get());
            },
            Qt::QueuedConnection);
    }
}

bool DrawAbortPoll::operator()() {
    m_polling = true;
    QCoreApplication::processEvents();
    m_polling = false;
    return m_aborted;
}

bool DrawAbortPoll::eventFilter(QObject* watched, QEvent* event) {
    if (!m_polling)
        return false;
    switch (ActionDuringDrawing(*watched, *event)) {
    case Action::Pass:
        return false;
    case Action::Abort:
        m_aborted = true;
        return true;
    case Action::Drop:
        return true;
    case Action::Hold:
        Hold(watched, *event);
        // Not closed yet, as far as the window system is told.
        if (event->type() == QEvent::Close)
            event->ignore();
        return true;
    }
    return false;
}

void DrawAbortPoll::Hold(QObject* receiver, const QEvent& event) {
    const QEvent::Type type = event.type();
    if (NewestCounts(type) || type == QEvent::MouseMove) {
        // A pointer move replaces only the move right before it, keeping its order with the
        // buttons; a resize, a move or a layout or update request replaces any before it.
        const auto sameKind = [&](const HeldEvent& held) {
            return held.receiver == receiver && held.event->type() == type;
        };
        if (type == QEvent::MouseMove) {
            if (!m_held.empty() && sameKind(m_held.back()))
                m_held.pop_back();
        } else {
            std::erase_if(m_held, sameKind);
        }
    }
    HeldEvent held{receiver, std::shared_ptr<QEvent>(event.clone()), nullptr};
    if (type == QEvent::Drop) {
        const auto& drop = static_cast<const QDropEvent&>(event);
        held.dropData = CopyOf(*drop.mimeData());
        held.event =
            std::make_shared<QDropEvent>(drop.position(), drop.possibleActions(),
                                         held.dropData.get(), drop.buttons(), drop.modifiers());
    }
    m_held.push_back(std::move(held));
}

} // namespace plovik
