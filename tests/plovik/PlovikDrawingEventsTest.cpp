// Events that reach the viewer while it draws a large graph: a key press or a right press stops
// the drawing; resizes, repaints, closes and the rest of the mouse wait until it has ended.

#include "tests/plovik/PlovikAppSupport.h"

#include "plovik/app/CommandIds.h"
#include "plovik/app/GraphView.h"
#include "plovik/core/AnnotationEditing.h"
#include "plovik/core/Annotations.h"

#include <QCloseEvent>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace plovik {
namespace {

constexpr int Curves = 12;
constexpr int Points = 20000;

// An ASCII RAW file of sines, large enough that a redraw polls the queue many times.
QByteArray LargeRaw() {
    QByteArray raw = "Title: drawing events\nPlotname: Transient Analysis\nFlags: real\n";
    raw += "No. Variables: " + QByteArray::number(Curves + 1) + "\n";
    raw += "No. Points: " + QByteArray::number(Points) + "\nVariables:\n\t0\ttime\ttime\n";
    for (int n = 1; n <= Curves; ++n)
        raw += "\t" + QByteArray::number(n) + "\tv(n" + QByteArray::number(n) + ")\tvoltage\n";
    raw += "Values:\n";
    for (int j = 0; j < Points; ++j) {
        raw += QByteArray::number(j) + "\t" + QByteArray::number(j * 1e-9) + "\n";
        for (int n = 1; n <= Curves; ++n)
            raw += "\t" + QByteArray::number(std::sin(j * n * 1e-3) + n * 0.1) + "\n";
    }
    return raw;
}

struct LargeGraph : test::AppFixture {
    LargeGraph() {
        answer = test::AcceptDataDisplay;
        // No clock in the footer: two drawings of the same view give the same picture.
        state->Settings.DefPriWaku = 0;
        const QString path = QString::fromStdString(Temp("large.raw"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(LargeRaw()) > 0);
        file.close();
        window->show();
        window->OpenNamedFile(path.toStdString());
        test::Settle();
        // The caption tells when a drawing starts and ends.
        QObject::connect(View(), &GraphView::captionChanged, [this](const QString& caption) {
            depth += caption.contains(QString::fromUtf8("描画中")) ? 1 : -1;
            deepest = std::max(deepest, depth);
        });
    }
    GraphView* View() const { return window->View(); }
    bool Drawing() const { return depth > 0; }
    // Runs act at each pass of the event loop until it returns false, the first pass inside a
    // redraw; returns how many passes came during a drawing.
    int DuringRedraw(const std::function<bool()>& act) {
        int duringDrawing = 0;
        bool more = true;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            duringDrawing += Drawing();
            more = more && act();
        });
        timer.start(0);
        window->Dispatch(Cmd::Redraw);
        while (more)
            QCoreApplication::processEvents();
        timer.stop();
        test::Settle();
        return duringDrawing;
    }
    int depth = 0;
    // The most drawings that ran at once.
    int deepest = 0;
};

TEST(PlovikDrawingEvents, ResizesAndRepaintsDuringTheDrawingWaitAndDrawAgain) {
    LargeGraph f;
    ASSERT_EQ(f.state->ItemCount, Curves);
    // Each resize and repaint used to run a drawing inside the drawing, which then went on
    // with the page of the other size and crashed.
    int resizes = 0;
    const int duringDrawing = f.DuringRedraw([&] {
        ++resizes;
        f.window->resize(640 + 37 * (resizes % 7), 480 + 23 * (resizes % 5));
        f.View()->repaint();
        f.View()->update();
        return resizes < 60;
    });
    EXPECT_GT(duringDrawing, 10);
    EXPECT_EQ(f.deepest, 1);
    EXPECT_FALSE(f.Drawing());
    const QImage settled = f.View()->Picture();
    EXPECT_EQ(settled.size(), f.View()->size());
    f.window->Dispatch(Cmd::Redraw);
    EXPECT_EQ(settled, f.View()->Picture());
}

TEST(PlovikDrawingEvents, ACloseDuringTheDrawingClosesAfterIt) {
    LargeGraph f;
    bool closed = false;
    f.DuringRedraw([&] {
        // As the window system asks: the window's own handle gets the event.
        QCloseEvent event;
        QCoreApplication::sendEvent(f.window->windowHandle(), &event);
        closed = true;
        // Still drawing when the close came: the window stayed until the drawing ended.
        EXPECT_TRUE(f.window->isVisible());
        return false;
    });
    EXPECT_TRUE(closed);
    EXPECT_FALSE(f.window->isVisible());
}

TEST(PlovikDrawingEvents, AClickOnATextDuringItsRedrawEndsWithNoButtonHeld) {
    LargeGraph f;
    PlovikState& s = *f.state;
    GraphView* view = f.View();
    const Moji& caption = s.MojiTable[1];
    const TextFrame frame = TextFrameOf(int(MojiPageX(s, 1)), int(MojiPageY(s, 1)), caption.Length,
                                        caption.Hight, caption.KakiMode);
    const QPoint onText =
        view->ToDevice({(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2});
    // The press selects the text and redraws; the release comes during that drawing, where it
    // used to be lost, leaving the region frame to follow the pointer with no button held.
    bool released = false;
    QTimer::singleShot(0, view, [&] {
        QTest::mouseRelease(view, Qt::LeftButton, {}, onText);
        released = true;
    });
    QTest::mousePress(view, Qt::LeftButton, {}, onText);
    ASSERT_TRUE(released);
    EXPECT_EQ(s.TextEditState, 1);
    test::Settle();
    EXPECT_EQ(s.RegionDragging, 0);
    const IntPoint corner = s.RegionCorner;
    QTest::mouseMove(view, onText + QPoint(80, 60));
    EXPECT_EQ(s.RegionCorner.x, corner.x);
    EXPECT_EQ(s.RegionCorner.y, corner.y);
    EXPECT_EQ(s.TextEditState, 1);
}

TEST(PlovikDrawingEvents, AbortingInputStillStopsTheDrawing) {
    const struct {
        const char* name;
        std::function<void(QWidget*)> send;
    } cases[] = {
        {"escape", [](QWidget* w) { QTest::keyPress(w, Qt::Key_Escape); }},
        {"right press",
         [](QWidget* w) {
             QTest::mousePress(w, Qt::RightButton, {}, {20, 20});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LargeGraph f;
        const QImage full = f.View()->Picture();
        f.DuringRedraw([&] {
            c.send(f.View());
            return false;
        });
        EXPECT_NE(f.View()->Picture(), full);
        f.window->Dispatch(Cmd::Redraw);
        EXPECT_EQ(f.View()->Picture(), full);
    }
}

} // namespace
} // namespace plovik
