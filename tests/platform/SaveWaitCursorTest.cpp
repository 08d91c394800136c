#include "platform/widgets/SaveWaitCursor.h"
#include "platform/files/FileReplacement.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

// A save that waited up to ten seconds for another program's save of the same file froze the
// window without a sign; it now shows a wait cursor and says so in the status bar meanwhile.
TEST(SaveWaitCursor, ShowsThatASaveWaitsForAnotherSaver) {
    ensureApplication<QApplication>();
    QMainWindow window;
    QStatusBar* bar = window.statusBar();
    window.show();
    QStringList messages;
    QList<Qt::CursorShape> cursors;
    QObject::connect(bar, &QStatusBar::messageChanged, [&](const QString& message) {
        messages << message;
        const QCursor* cursor = QApplication::overrideCursor();
        cursors << (cursor ? cursor->shape() : Qt::ArrowCursor);
    });
    ScratchDir dir;
    const QString path = dir.write(QStringLiteral("shared.txt"), "old\n");
    ASSERT_EQ(::link(QFile::encodeName(path), QFile::encodeName(dir.path("twin.txt"))), 0);
    const auto save = [&path] {
        platform::FileReplacement file(QFile::encodeName(path).toStdString());
        return file.open() && file.write("new\n", 4) == 4 && file.commit();
    };

    const platform::SaveWaitCursor waitCursor;
    EXPECT_TRUE(save());
    EXPECT_EQ(messages, QStringList()) << "a save nobody held showed a wait";

    // Another program saving the file (through its other name) holds it for a moment.
    const int holder = ::open(QFile::encodeName(dir.path("twin.txt")).constData(), O_RDWR);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    std::thread other([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::close(holder);
    });
    EXPECT_TRUE(save());
    other.join();

    EXPECT_EQ(messages, QStringList({platform::SaveWaitCursor::waitingText(), QString()}));
    EXPECT_EQ(cursors, QList<Qt::CursorShape>({Qt::WaitCursor, Qt::ArrowCursor}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor stayed";
}

} // namespace
