/*
 * Drives the Kurvel main window as a user would, under one QApplication. Each fixture test builds
 * a fresh CMainFrame whose profile lies in a temporary directory, opens RAW fixtures, and checks
 * painted pixels, action states, dialog outcomes, a printed PDF and the texts recorded by a
 * ScriptedMessages service installed for the test. A dialog is driven by queuing its steps with
 * whenDialogOpens before the action that opens it. Any expected message gets an answer queued with
 * messages.answer before the action that shows it. The last test starts CKurvelApp itself with
 * command-line arguments and an XDG_CONFIG_HOME of its own.
 */
#include "kurvel/CKurvelApp.h"
#include "kurvel/CKurvelView.h"
#include "kurvel/CMainFrame.h"
#include "kurvel/KurvelCommands.h"
#include "platform/core/IniProfile.h"
#include "platform/core/ReadFaultText.h"
#include "platform/core/RecordingCanvas.h"
#include "platform/core/ScriptedMessages.h"
#include "tests/support/KeyBindings.h"
#include "tests/support/StreamByteLimit.h"
#include "tests/support/TestApplication.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>

namespace kurvel {

namespace {

// Registered during static initialisation, before main runs any test, so one QApplication exists
// before any widget is built; the constant only serves to make that call.
[[maybe_unused]] testing::Environment* const kQt =
    testing::AddGlobalTestEnvironment(new ApplicationEnvironment<QApplication>);

// TEST_DATA_DIR comes from the build as a string literal, so it joins "/" by literal concatenation
// before the name is appended.
QString fixture(const char* name) {
    return QStringLiteral(TEST_DATA_DIR "/") + name;
}

class KurvelProgram : public testing::Test {
protected:
    // The profile lies in the temporary directory, so the recent-file list starts empty in every
    // test and never reaches the user's own. The frame is shown at a fixed size so that grabs and
    // pixelOf work on the same geometry.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        frame = std::make_unique<CMainFrame>(dir.filePath("kurvel.ini").toStdString());
        frame->resize(1000, 760);
        frame->show();
    }
    // Reached through frame on every call, since a test may replace frame with another window.
    CKurvelView& view() { return *frame->View(); }
    // Grabbing paints the widget into an image of its own size, so its pixels line up with
    // pixelOf; some tests call it only to have the view paint.
    QImage render() { return view().grab().toImage(); }
    // Device pixel of a data point on the screen drawing.
    QPoint pixelOf(double x, double y) {
        const graph::XgGraph& g = view().Graph();
        platform::Point page = g.DataToPage(x, y);
        // Scales page units to widget pixels and flips y, since page y grows upward and widget y
        // downward: with a page height of 1000 and a widget 760 high, page y 250 lands on row
        // int(750 * 0.76) = 570. Truncation can put the result a pixel off the drawn line.
        return {int(page.x * double(view().width()) / g.m_nPageWidth),
                int((g.m_nPageHeight - page.y) * double(view().height()) / g.m_nPageHeight)};
    }
    // Runs the next modal dialog's steps once it is open.
    template <class Steps> void whenDialogOpens(Steps steps) {
        // A zero-delay timer fires from the next event loop to run, which is the modal loop of the
        // dialog opened by the action the test triggers next, so by then the dialog is the active
        // modal widget. The ASSERT inside the lambda only leaves the lambda, not the test.
        QTimer::singleShot(0, [steps] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            steps(dialog);
        });
    }

    // Members are destroyed in reverse order: frame goes first, while the message service and the
    // directory holding its profile still exist, and scoped goes before the messages object it
    // refers to.
    QTemporaryDir dir;
    platform::ScriptedMessages messages;
    platform::ScopedMessageService scoped{messages};
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(KurvelProgram, OpensRawFileAndPaintsTheGraph) {
    ASSERT_TRUE(frame->OpenDocumentFile(fixture("two_curves.raw")));
    EXPECT_EQ(frame->windowTitle(), "two_curves.raw - Kurvel");
    QImage image = render();
    const QPoint corner(view().width() - 4, view().height() - 4);
    // The point near the bottom-right corner is checked against the page's own background colour,
    // the next point against the graph area's white.
    EXPECT_EQ(image.pixelColor(corner), QColor(0xC0, 0xC0, 0xC0)) << "page background";
    EXPECT_EQ(view().Graph().m_pTitle1->m_strText, "Graphic Plot by Kurvel");
    EXPECT_EQ(image.pixelColor(pixelOf(4.5, 0.25)), QColor(Qt::white)) << "graph area";
    // The "level" curve (colour index 1, red) runs at y = 0.55.
    const QPoint onCurve = pixelOf(4.5, 0.55);
    // The computed pixel can miss the line through truncation or pen width, so the seven rows
    // centred on it are searched for red.
    bool red = false;
    for (int dy = -3; dy <= 3; ++dy)
        red = red || image.pixelColor(onCurve + QPoint(0, dy)) == QColor(Qt::red);
    EXPECT_TRUE(red);
    EXPECT_FALSE(messages.hadUnexpected());
}

TEST_F(KurvelProgram, NoKeyIsBoundTwice) {
    // The program's rows and the shared graph rows fill one table: a key in both would run
    // neither command.
    EXPECT_EQ(keysBoundTwice(*frame), QStringList());
    // Checks that the table is filled at all, so an empty table cannot pass the check above.
    EXPECT_EQ(frame->Action(Cmd::FileOpen)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
}

TEST_F(KurvelProgram, NoCommandNumberIsGivenTwoRows) {
    // The program's rows and the shared graph rows fill one table, where a second row of a
    // number used to replace the first without a word.
    EXPECT_EQ(frame->Commands().RepeatedIds(), std::vector<int>());
}

TEST_F(KurvelProgram, EmptyDocumentPaintsNothing) {
    frame->OnFileNew();
    QImage image = render();
    // With no file, the centre of the view stays white and the title carries the name given to a
    // new document.
    EXPECT_EQ(image.pixelColor(view().width() / 2, view().height() / 2), QColor(Qt::white));
    EXPECT_EQ(frame->windowTitle(), "無題 - Kurvel");
}

TEST_F(KurvelProgram, ZoomsIntoADraggedRegionAndBack) {
    ASSERT_TRUE(frame->OpenDocumentFile(fixture("two_curves.raw")));
    // Painted first, so the range read next is the one the screen shows.
    render();
    const graph::XgRange before = view().Graph().m_range;
    EXPECT_FALSE(frame->Action(Cmd::ZoomOut)->isEnabled());
    // The drag runs from data point (2, 0.8) down to (6, 0.2), so the zoom should cover x from 2
    // to 6 and y from 0.2 to 0.8.
    QTest::mousePress(&view(), Qt::LeftButton, {}, pixelOf(2, 0.8));
    QTest::mouseMove(&view(), pixelOf(6, 0.2));
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, pixelOf(6, 0.2));
    EXPECT_TRUE(view().Readout().startsWith("  ")) << "readout relative to the press";
    frame->Action(Cmd::ZoomIn)->trigger();
    const graph::XgRange& zoomed = view().Graph().m_range;
    // x may be off by half a unit through pixel rounding; y gets its own bound because the zoom
    // widens it to whole axis steps.
    EXPECT_NEAR(zoomed.xmin, 2, 0.5);
    EXPECT_NEAR(zoomed.xmax, 6, 0.5);
    EXPECT_NEAR(zoomed.ymin, 0.2, 0.11); // widened to whole steps
    EXPECT_NEAR(zoomed.ymax, 0.8, 0.11);
    EXPECT_TRUE(frame->Action(Cmd::ZoomOut)->isEnabled());
    // Painting here uses up the dragged region, which the second zoom below relies on.
    render();

    // The region is used up by the drawing: a second zoom in only asks for a drag.
    messages.answer(platform::MsgAnswer::Ok);
    frame->Action(Cmd::ZoomIn)->trigger();
    ASSERT_EQ(messages.shownTexts(),
              QStringList{QStringLiteral("領域を、まず先にドラッグして,指定してください。")});

    // Initial size returns to the range before any zoom and then has nothing left to undo, so it
    // is disabled.
    frame->Action(Cmd::InitialSize)->trigger();
    EXPECT_EQ(view().Graph().m_range, before);
    EXPECT_FALSE(frame->Action(Cmd::InitialSize)->isEnabled());
}

TEST_F(KurvelProgram, EyePatternOfThreeDrawsThreeCopies) {
    ASSERT_TRUE(frame->OpenDocumentFile(fixture("eye.raw")));
    whenDialogOpens([](QWidget* dialog) {
        // Field 2001 feeds m_dEyePeriod and field 2002 m_nEyeCount, as the checks in this and the
        // next test show; clicking button 1 takes the values.
        dialog->findChild<QLineEdit*>("2001")->setText("1e-9");
        dialog->findChild<QLineEdit*>("2002")->setText("3");
        dialog->findChild<QPushButton*>("1")->click();
    });
    frame->Action(Cmd::EyePattern)->trigger();
    EXPECT_EQ(view().Graph().m_nEyeCount, 3);
    // Records the drawing instead of painting it, so the curve's polylines can be counted by pen
    // colour.
    platform::RecordingCanvas canvas;
    view().Graph().Draw(canvas, {false, {1000, 700}});
    int copies = 0;
    // Only polylines with pen colour 0x0000FF count, less the legend sample, whose first argument
    // is 0; three copies of the curve give 3.
    for (const auto& op : canvas.opsOfKind("polyline"))
        copies += op.pen.color == 0x0000FF && op.args[0] != 0; // the legend's sample starts at 0
    EXPECT_EQ(copies, 3);
}

TEST_F(KurvelProgram, EyeDialogRefusesACountBelowOneAndCancelStillApplies) {
    ASSERT_TRUE(frame->OpenDocumentFile(fixture("eye.raw")));
    // Answers the message that refuses the count of 0.
    messages.answer(platform::MsgAnswer::Ok);
    whenDialogOpens([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "アイパターン設定");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("2001")->text(), "1e-09");
        dialog->findChild<QLineEdit*>("2001")->setText("2e-9");
        dialog->findChild<QLineEdit*>("2002")->setText("0");
        dialog->findChild<QPushButton*>("1")->click();
        // After the refusal the dialog is still open and the count field reads 1 again, before
        // button 2 closes it.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->findChild<QLineEdit*>("2002")->text(), "1");
        dialog->findChild<QPushButton*>("2")->click();
    });
    frame->Action(Cmd::EyePattern)->trigger();
    EXPECT_EQ(messages.shownTexts(),
              QStringList{QStringLiteral("繰り返し数は、１以上でなければなりません。")});
    // The period typed along with the refused count still reaches the graph, although the dialog
    // was closed with button 2; the count stays 1.
    EXPECT_DOUBLE_EQ(view().Graph().m_dEyePeriod, 2e-9);
    EXPECT_EQ(view().Graph().m_nEyeCount, 1);

    // Text that is not a number is refused; Cancel then keeps what the dialog opened with.
    messages.answer(platform::MsgAnswer::Ok);
    whenDialogOpens([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("2001")->setText("nan");
        dialog->findChild<QPushButton*>("1")->click();
        EXPECT_TRUE(dialog->isVisible());
        dialog->findChild<QPushButton*>("2")->click();
    });
    frame->Action(Cmd::EyePattern)->trigger();
    EXPECT_DOUBLE_EQ(view().Graph().m_dEyePeriod, 2e-9);
    EXPECT_FALSE(messages.hadUnexpected());
}

TEST_F(KurvelProgram, GraphAreaDialogTakesValuesAsTyped) {
    ASSERT_TRUE(frame->OpenDocumentFile(fixture("two_curves.raw")));
    whenDialogOpens([](QWidget* dialog) {
        // Field 1010 opens with 10; fields 1009 and 1002 set the x minimum and the x step, as the
        // checks below show.
        EXPECT_EQ(dialog->findChild<QLineEdit*>("1010")->text(), "10");
        dialog->findChild<QLineEdit*>("1009")->setText("1.5");
        dialog->findChild<QLineEdit*>("1002")->setText("0.7");
        dialog->findChild<QPushButton*>("1")->click();
    });
    frame->Action(Cmd::GraphArea)->trigger();
    EXPECT_DOUBLE_EQ(view().Graph().m_range.xmin, 1.5);
    EXPECT_DOUBLE_EQ(view().Graph().m_dXDiv, 0.7);
    // Setting the area through the dialog leaves no zoom step to undo.
    EXPECT_FALSE(frame->Action(Cmd::ZoomOut)->isEnabled());
}

TEST_F(KurvelProgram, PrintsOnePageToPdf) {
    ASSERT_TRUE(frame->OpenDocumentFile(fixture("two_curves.raw")));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("graph.pdf"));
    view().PrintTo(printer);
    QFile pdf(dir.filePath("graph.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Counts page objects: the character after "/Type /Page" is matched so that the "/Type /Pages"
    // tree node is not counted as well.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                  bytes.count("/Type /Page/") + bytes.count("/Type /Page>"),
              1);
}

TEST_F(KurvelProgram, SaveNeverWritesTheRawFile) {
    // Works on a copy, so a save that wrote the file would change the copy and not the fixture it
    // is compared with.
    QFile::copy(fixture("two_curves.raw"), dir.filePath("copy.raw"));
    ASSERT_TRUE(frame->OpenDocumentFile(dir.filePath("copy.raw")));
    frame->Action(Cmd::FileSave)->trigger();
    QFile copy(dir.filePath("copy.raw"));
    QFile original(fixture("two_curves.raw"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), original.readAll());
}

// A device used to be read without end, until std::bad_alloc ended the viewer; it is refused
// with the reason now, like a missing file.
TEST_F(KurvelProgram, UnreadableFileIsReportedAndTheGraphStays) {
    ASSERT_TRUE(frame->OpenDocumentFile(fixture("two_curves.raw")));
    // The byte limit holds for the whole loop, so reading /dev/zero, which never ends, stops and
    // is reported with the text of ReadFault::NoEnd.
    const ScopedStreamByteLimit soon;
    // The missing file expects an empty reason, which any text ends with, so for it only the path
    // at the start of the message is checked.
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {dir.filePath("missing.raw"), {}},
        {"/dev/zero", platform::readFaultText(platform::ReadFault::NoEnd)},
    };
    for (const auto& c : cases) {
        messages.answer(platform::MsgAnswer::Ok);
        // Counting from the texts shown so far checks that each case adds exactly one message.
        const qsizetype before = messages.shownTexts().size();
        EXPECT_FALSE(frame->OpenDocumentFile(c.path));
        const QStringList shown = messages.shownTexts().mid(before);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(c.path + "\n") && shown[0].endsWith(c.reason))
            << shown[0].toStdString();
        // The failed open keeps the document from before: both curves and its title.
        EXPECT_EQ(frame->Document().m_listCurves.size(), 2u);
        EXPECT_EQ(frame->windowTitle(), "two_curves.raw - Kurvel");
    }
}

// A binary RAW file and a file that is no RAW file used to open as an empty window without a
// word.
TEST_F(KurvelProgram, FilesWithoutAsciiValuesSaySo) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"binary.raw",
         QByteArray("Title: t\nPlotname: Transient Analysis\nFlags: real\nNo. Variables: 2\n"
                    "No. Points: 1\nVariables:\n\t0\ttime\ttime\n\t1\tv(a)\tvoltage\n"
                    "Binary:\n") +
             QByteArray(16, '\x01'),
         "set filetype=ascii"},
        {"notes.txt", "just some text\n1 2\n", "ではありません"},
    };
    // Each case must add exactly one message, so shown counts them as the loop goes.
    std::size_t shown = 0;
    for (const auto& c : cases) {
        QFile file(dir.filePath(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        messages.answer(platform::MsgAnswer::Ok);
        // Such a file still opens; its message begins with the file's path and holds the case's
        // expected words.
        EXPECT_TRUE(frame->OpenDocumentFile(file.fileName()));
        ASSERT_EQ(messages.shown().size(), ++shown) << c.name;
        const QString text = messages.shownTexts().back();
        EXPECT_TRUE(text.startsWith(file.fileName()) && text.contains(QString::fromUtf8(c.says)))
            << text.toStdString();
    }
    // Opening a good file afterwards must add no message.
    ASSERT_TRUE(frame->OpenDocumentFile(fixture("two_curves.raw")));
    EXPECT_EQ(messages.shown().size(), shown);
    EXPECT_FALSE(messages.hadUnexpected());
}

TEST_F(KurvelProgram, RecentFileListKeepsFourNewestFirst) {
    QStringList paths;
    // Opens f0 to f4 in turn, each becoming the newest, then f2 again, which moves it to the
    // front.
    for (int i = 0; i < 5; ++i) {
        paths << dir.filePath(QStringLiteral("f%1.raw").arg(i));
        QFile::copy(fixture("two_curves.raw"), paths.back());
        ASSERT_TRUE(frame->OpenDocumentFile(paths.back()));
    }
    ASSERT_TRUE(frame->OpenDocumentFile(paths[2]));
    platform::IniProfile ini(dir.filePath("kurvel.ini").toStdString());
    // Only four entries are kept, newest first: f2, then f4, f3 and f1; f0 drops off and no File5
    // key is written.
    const char* expected[] = {"f2", "f4", "f3", "f1"};
    for (int i = 0; i < 4; ++i) {
        std::string value = ini.readString("Recent File List", "File" + std::to_string(i + 1), "");
        EXPECT_NE(value.find(expected[i]), std::string::npos) << value;
    }
    EXPECT_EQ(ini.readString("Recent File List", "File5", "none"), "none");
    // Menu entry FileMruFirst + 3 is the fourth one, which shows f1.raw.
    EXPECT_TRUE(frame->Action(Cmd::FileMruFirst + 3)->text().contains("f1.raw"));
}

// A recent-file list that could not be stored was passed over without a word; then it was told
// with every file opened, as if a file of the user's had not been saved.
TEST_F(KurvelProgram, RecentFileListThatCannotBeStoredIsReportedOnceAsTheSettings) {
    // The profile's folder does not exist, so storing the list fails with ENOENT, whose text
    // appears in the message.
    const QString unwritable = dir.filePath("missing/kurvel.ini");
    // Replaces the fixture's frame, so this window uses the profile that cannot be written.
    frame = std::make_unique<CMainFrame>(unwritable.toStdString());
    messages.answer(platform::MsgAnswer::Ok);
    ASSERT_TRUE(frame->OpenDocumentFile(fixture("two_curves.raw")));
    ASSERT_TRUE(frame->OpenDocumentFile(fixture("eye.raw")));
    // Two opens, one message: it is not shown again for the second file.
    EXPECT_EQ(
        messages.shownTexts(),
        QStringList(
            QStringLiteral("設定ファイル %1 に、最近使ったファイルの一覧を保存できませんでした。\n")
                .arg(unwritable) +
            QString::fromLocal8Bit(std::strerror(ENOENT)) +
            QStringLiteral(
                "\n文書の保存とは関係ありません。この表示は、終了するまで繰り返しません。")));
    // The menu still holds the list: its second entry is the file opened first.
    EXPECT_TRUE(frame->Action(Cmd::FileMruFirst + 1)->text().contains("two_curves.raw"));
    EXPECT_FALSE(messages.hadUnexpected());
}

TEST(KurvelStartUp, ProfileLivesUnderXdgConfigHome) {
    QTemporaryDir dir;
    // Points the profile at a temporary directory before the app reads it.
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    EXPECT_EQ(CKurvelApp::ProfilePath(), (dir.path() + "/kurvel.ini").toStdString());
    CKurvelApp app;
    // Three answers are queued for the three starts below that fail.
    platform::ScriptedMessages messages{platform::MsgAnswer::Ok, platform::MsgAnswer::Ok,
                                        platform::MsgAnswer::Ok};
    platform::ScopedMessageService scoped(messages);
    // A missing file fails the start, with or without /p in front of it.
    EXPECT_FALSE(app.InitInstance({dir.filePath("missing.raw")}));
    EXPECT_FALSE(app.InitInstance({"/p", dir.filePath("missing.raw")}));
    // The graph of a file that opens, for a printer that does not exist.
    EXPECT_FALSE(app.InitInstance({"/pt", fixture("two_curves.raw"), "no-such-printer"}));
    EXPECT_TRUE(messages.shownTexts().back().startsWith("no-such-printer"));
    // With no arguments the start succeeds, and the program does not end right after it.
    EXPECT_TRUE(app.InitInstance({}));
    EXPECT_FALSE(app.EndsAfterStart());
    // Unsets the variable so that later tests run without it.
    qunsetenv("XDG_CONFIG_HOME");
}

} // namespace

} // namespace kurvel
