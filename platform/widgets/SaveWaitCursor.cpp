#include "platform/widgets/SaveWaitCursor.h"

#include "platform/files/SaveLock.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QThread>

namespace platform {

namespace {

// The status bars of the main windows; a window without one does not get one made.
QList<QStatusBar*> statusBars() {
    QList<QStatusBar*> bars;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<QMainWindow*>(window)) {
            if (auto* bar = main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
                bars.append(bar);
        }
    }
    return bars;
}

} // namespace

SaveWaitCursor::SaveWaitCursor() {
    setSaveWaitNotice(&SaveWaitCursor::show);
}

SaveWaitCursor::~SaveWaitCursor() {
    setSaveWaitNotice({});
}

QString SaveWaitCursor::waitingText() {
    return QStringLiteral("他のプログラムがこのファイルを保存しています。終わるのを待っています…");
}

void SaveWaitCursor::show(bool waiting) {
    // Widgets belong to the thread of the windows alone.
    if (!qApp || QThread::currentThread() != qApp->thread())
        return;
    const QString text = waitingText();
    if (waiting) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The save holds the event loop: the text is painted now, not when it ends. No events
        // are taken meanwhile, which could start other work in the middle of the save.
        for (QStatusBar* bar : statusBars()) {
            bar->showMessage(text);
            bar->repaint();
        }
        return;
    }
    QApplication::restoreOverrideCursor();
    for (QStatusBar* bar : statusBars()) {
        if (bar->currentMessage() == text)
            bar->clearMessage();
    }
}

} // namespace platform
