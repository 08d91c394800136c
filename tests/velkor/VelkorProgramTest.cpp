#include "platform/core/ReadFaultText.h"
#include "platform/core/ScriptedMessages.h"
#include "tests/support/KeyBindings.h"
#include "tests/support/StreamByteLimit.h"
#include "tests/velkor/VelkorTestSupport.h"
#include "velkor/CChildFrame.h"
#include "velkor/CDlgFindReplace.h"
#include "velkor/CDlgPrintSet.h"
#include "velkor/CMainFrame.h"
#include "velkor/CVelkorApp.h"
#include "velkor/CVelkorDoc.h"
#include "velkor/CVelkorGraphView.h"
#include "velkor/CVelkorView.h"
#include "velkor/VelkorCommands.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMimeData>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

#include <unistd.h>

namespace velkor {

namespace {

[[maybe_unused]] testing::Environment* const kQt =
    testing::AddGlobalTestEnvironment(new ApplicationEnvironment<QApplication>);

const QStringList kMainMenu = {"ファイル(&F)", "表示(&V)", "ﾍﾙﾌﾟ(&H)"};

class VelkorProgram : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        frame = std::make_unique<CMainFrame>(ini());
        frame->resize(1000, 760);
        frame->show();
    }
    void TearDown() override {
        // Whatever a test left modified is dropped without asking.
        for (CVelkorDoc* doc : frame->Documents())
            doc->Text().SetModified(false);
        frame.reset();
    }
    std::string ini() const { return dir.filePath("velkor.ini").toStdString(); }
    QString file(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        writeBytes(path, bytes);
        return path;
    }
    CVelkorView& textView() { return *frame->ActiveTextView(); }
    // A graph window on the active document, filling most of the frame.
    CVelkorGraphView& openGraph() {
        frame->Action(Cmd::GraphWindow)->trigger();
        CVelkorGraphView* view = frame->ActiveGraphView();
        EXPECT_NE(view, nullptr);
        frame->MDIGetActive()->resize(800, 600);
        return *view;
    }
    static QImage render(CVelkorGraphView& view) { return view.grab().toImage(); }
    static QPoint pixelOf(const CVelkorGraphView& view, double x, double y) {
        const graph::XgGraph& g = view.Graph();
        platform::Point page = g.DataToPage(x, y);
        return {int(page.x * double(view.width()) / g.m_nPageWidth),
                int((g.m_nPageHeight - page.y) * double(view.height()) / g.m_nPageHeight)};
    }
    // Whether the curve's colour is drawn within a few pixels of the data point.
    static bool curveNear(const CVelkorGraphView& view, const QImage& image, int curve, double x,
                          double y) {
        const platform::Color c =
            view.Graph().LineColor(view.GetDocument().m_listCurves.at(curve)->m_nColor);
        const QColor colour(platform::redOf(c), platform::greenOf(c), platform::blueOf(c));
        const QPoint p = pixelOf(view, x, y);
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                if (image.pixelColor(p + QPoint(dx, dy)) == colour)
                    return true;
            }
        }
        return false;
    }

    QTemporaryDir dir;
    platform::ScriptedMessages messages;
    platform::ScopedMessageService scoped{messages};
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(VelkorProgram, EmptyCommandLineStartsWithoutADocument) {
    frame.reset();
    CVelkorApp app;
    ASSERT_TRUE(app.InitInstance({}, ini()));
    CMainFrame& main = *app.MainFrame();
    EXPECT_TRUE(main.Documents().empty());
    EXPECT_TRUE(main.MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(main.MenuTitles(), kMainMenu);
    EXPECT_EQ(main.windowTitle(), "Velkor");

    // New gives a text window, never a graph window.
    main.Action(Cmd::FileNew)->trigger();
    ASSERT_EQ(main.Documents().size(), 1u);
    ASSERT_NE(main.ActiveTextView(), nullptr);
    EXPECT_EQ(main.CurrentMenu(), CMainFrame::MenuKind::Text);
    EXPECT_EQ(main.MDIGetActive()->windowTitle(), "Velkor1");
    EXPECT_FALSE(messages.hadUnexpected());

    frame = std::make_unique<CMainFrame>(ini());
}

TEST_F(VelkorProgram, CommandLineFileThatCannotBeReadEndsStartUp) {
    CVelkorApp app;
    messages.answer(platform::MsgAnswer::Ok);
    EXPECT_FALSE(app.InitInstance({dir.filePath("missing.txt")}, ini()));
    EXPECT_EQ(messages.shown().size(), 1u);
}

// A device used to be read without end, until std::bad_alloc ended velkor with every unsaved
// document.
TEST_F(VelkorProgram, DeviceIsRefusedWithItsReasonAndNothingIsLost) {
    CVelkorDoc* unsaved = frame->OnFileNew();
    unsaved->Text().SetText(QStringLiteral("typed, not saved"));
    unsaved->Text().SetModified(true);
    const ScopedStreamByteLimit soon;
    messages.answer(platform::MsgAnswer::Ok);
    EXPECT_EQ(frame->OpenDocumentFile("/dev/zero"), nullptr);
    EXPECT_EQ(messages.shownTexts(),
              QStringList{QStringLiteral("/dev/zero\nファイルを開けませんでした。\n") +
                          platform::readFaultText(platform::ReadFault::NoEnd)});
    ASSERT_EQ(frame->Documents().size(), 1u);
    EXPECT_EQ(frame->Documents().front()->PlainText(), "typed, not saved");
    EXPECT_TRUE(frame->Documents().front()->Text().IsModified());
}

TEST_F(VelkorProgram, PrintRequestsThatCannotBeCarriedOutSaySoAndEnd) {
    const QString text = file("t.txt", "x a\n0 1\n");
    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"/pt", text, "no-such-printer"}, "no-such-printer"},
        {{"/p", dir.filePath("missing.txt")}, "missing.txt"},
        {{"/pt", text}, "コマンドの実行に失敗しました。"},
    };
    for (const auto& c : cases) {
        CVelkorApp app;
        messages.answer(platform::MsgAnswer::Ok);
        EXPECT_FALSE(app.InitInstance(c.arguments, ini()));
        ASSERT_FALSE(messages.shown().empty());
        EXPECT_TRUE(messages.shownTexts().back().contains(QString::fromUtf8(c.says)))
            << messages.shownTexts().back().toStdString();
        EXPECT_FALSE(app.MainFrame()->isVisible());
    }
    EXPECT_FALSE(messages.hadUnexpected());
}

// A window that opens at a usable size, neither minimised nor shrunk to its title bar.
void expectOpenAtUsableSize(const CMainFrame& main) {
    const CChildFrame* child = main.MDIGetActive();
    ASSERT_NE(child, nullptr);
    const QSize area = main.MdiArea()->viewport()->size();
    EXPECT_FALSE(child->isMinimized());
    EXPECT_TRUE(child->isVisible());
    EXPECT_TRUE(child->GetActiveView()->isVisible());
    EXPECT_GE(child->width(), area.width() / 2) << "area " << area.width();
    EXPECT_GE(child->height(), area.height() / 2) << "area " << area.height();
    EXPECT_TRUE(main.MdiArea()->viewport()->rect().contains(child->geometry()));
}

TEST_F(VelkorProgram, WindowsOpenAtAUsableSizeFromTheCommandLine) {
    CVelkorApp app;
    ASSERT_TRUE(app.InitInstance({QStringLiteral(EXAMPLES_DIR "/velkor/rc_step.txt")}, ini()));
    CMainFrame& main = *app.MainFrame();
    expectOpenAtUsableSize(main);
    main.Action(Cmd::GraphWindow)->trigger();
    ASSERT_NE(main.ActiveGraphView(), nullptr);
    expectOpenAtUsableSize(main);
}

TEST_F(VelkorProgram, GraphWindowsAreFurtherViewsOfTheTextDocument) {
    CVelkorApp app;
    ASSERT_TRUE(app.InitInstance({QStringLiteral(EXAMPLES_DIR "/velkor/rc_step.txt")}, ini()));
    CMainFrame& main = *app.MainFrame();
    ASSERT_EQ(main.Documents().size(), 1u);
    CVelkorDoc& doc = *main.Documents().front();
    EXPECT_EQ(main.MDIGetActive()->windowTitle(), "rc_step.txt");
    EXPECT_EQ(main.CurrentMenu(), CMainFrame::MenuKind::Text);
    EXPECT_EQ(main.Action(Cmd::GraphWindow)->statusTip(), "波形を描画します。");

    main.Action(Cmd::GraphWindow)->trigger();
    EXPECT_EQ(main.CurrentMenu(), CMainFrame::MenuKind::Graph);
    EXPECT_EQ(main.Action(Cmd::GraphWindow), nullptr) << "a graph window's menu lacks it";
    ASSERT_EQ(main.FramesOf(doc).size(), 2);
    main.MdiArea()->setActiveSubWindow(main.FramesOf(doc).front());
    main.Action(Cmd::GraphWindow)->trigger();
    const QList<CChildFrame*> frames = main.FramesOf(doc);
    ASSERT_EQ(frames.size(), 3);
    EXPECT_EQ(frames[0]->windowTitle(), "rc_step.txt:1");
    EXPECT_EQ(frames[1]->windowTitle(), "rc_step.txt:2");
    EXPECT_EQ(frames[2]->windowTitle(), "rc_step.txt:3");
    EXPECT_EQ(frames[2]->GetKind(), CChildFrame::GraphWindow);
    // vin, vout, then vout2 of the second table.
    ASSERT_EQ(doc.m_listCurves.size(), 3u);
    EXPECT_EQ(doc.m_listCurves[2]->m_strName, "vout2");
    EXPECT_FALSE(messages.hadUnexpected());
}

TEST_F(VelkorProgram, NoKeyIsBoundTwiceInAnyWindowsCommands) {
    // The text and graph windows' commands share one frame: a key in two of its tables would
    // run neither command.
    ASSERT_NE(frame->OpenDocumentFile(file("tri.txt", "x a\n0 0\n1 1\n")), nullptr);
    openGraph();
    EXPECT_EQ(keysBoundTwice(*frame), QStringList());
    EXPECT_EQ(frame->Action(Cmd::EditCopy)->shortcuts().size(), 2);
}

TEST_F(VelkorProgram, NoCommandNumberIsGivenTwoRowsInOneTable) {
    // A second row of a number used to replace the first without a word. The same number in
    // two tables is allowed: each window's menu reads its own table first.
    for (const platform::CommandTable* table : frame->CommandTables())
        EXPECT_EQ(table->RepeatedIds(), std::vector<int>());
}

TEST_F(VelkorProgram, GraphDrawsTheCurvesAndRedrawsThemAfterAnEdit) {
    // Curve b (red) lies on curve a (black), so its pixels tell it apart from grid and frame.
    ASSERT_NE(frame->OpenDocumentFile(file("tri.txt", "x a b\n0 0 0\n1 1 1\n2 0 0\n")), nullptr);
    CVelkorDoc& doc = *frame->GetActiveDocument();
    CVelkorView& text = textView();
    CVelkorGraphView& graph = openGraph();
    QImage image = render(graph);
    const QPoint corner(graph.width() - 4, graph.height() - 4);
    EXPECT_EQ(image.pixelColor(corner), QColor(0xC0, 0xC0, 0xC0)) << "page background";
    EXPECT_EQ(graph.Graph().m_pTitle1->m_strText, "Graphic Plot by Velkor");
    EXPECT_TRUE(curveNear(graph, image, 1, 0.45, 0.45));
    EXPECT_TRUE(curveNear(graph, image, 1, 1.55, 0.45));
    EXPECT_FALSE(curveNear(graph, image, 1, 0.5, 0.25));

    // The middle row becomes "1 0.5 0.5": the peak flattens in the graph window.
    text.Select({2, 0}, {2, doc.Text().Line(2).size()});
    QTest::keyClicks(&text, QStringLiteral("1 0.5 0.5"));
    EXPECT_TRUE(doc.AreCurvesStale());
    image = render(graph);
    EXPECT_FALSE(doc.AreCurvesStale());
    ASSERT_EQ(doc.m_listCurves.size(), 2u);
    EXPECT_DOUBLE_EQ(doc.m_listCurves[1]->m_listPoints[1].m_dY, 0.5);
    EXPECT_TRUE(curveNear(graph, image, 1, 0.5, 0.25));
    EXPECT_FALSE(curveNear(graph, image, 1, 0.45, 0.45));
    EXPECT_TRUE(doc.IsTextModified());
}

// Every key used to repaint the graph window at once, parsing the whole text again: seconds a
// key on a large text.
TEST_F(VelkorProgram, TypingRedrawsTheGraphOnlyOnceItPauses) {
    ASSERT_NE(frame->OpenDocumentFile(file("t.txt", "x a\n0 0\n1 1\n")), nullptr);
    CVelkorDoc& doc = *frame->GetActiveDocument();
    CVelkorView& text = textView();
    CVelkorGraphView& graph = openGraph();
    render(graph);
    // A pause longer than any test: on a loaded machine the real one used to pass between the
    // keys and the checks, so the graph was redrawn before they ran.
    graph.SetRedrawDelay(3600 * 1000);
    text.setFocus();
    text.SetCursorPosition(doc.Text().End());
    // The focus change repaints the windows; typing starts after that.
    QCoreApplication::processEvents();
    // Checked before the event loop runs again: a paint that the window system happens to send
    // (and that machines send differently) must read the text, so it may not come in between.
    QTest::keyClick(&text, Qt::Key_Return);
    QTest::keyClicks(&text, QStringLiteral("2 5"));
    EXPECT_TRUE(doc.AreCurvesStale()) << "parsed while typing";
    EXPECT_TRUE(graph.IsRedrawPending());
    EXPECT_EQ(doc.m_listCurves[0]->m_listPoints.size(), 2u);
    graph.SetRedrawDelay(0); // the typing pauses
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !doc.AreCurvesStale() && !graph.IsRedrawPending(); }, 10000));
    EXPECT_FALSE(graph.IsRedrawPending());
    EXPECT_EQ(doc.m_listCurves[0]->m_listPoints.size(), 3u);
}

TEST_F(VelkorProgram, CurvesDoNotDependOnTheTextWindowWidth) {
    QByteArray header = "x";
    QByteArray row = "1";
    for (int i = 0; i < 40; ++i) {
        header += " curve" + QByteArray::number(i);
        row += " " + QByteArray::number(i * 1.5);
    }
    ASSERT_NE(
        frame->OpenDocumentFile(file("wide.txt", header + "\n" + row + "\n2" + row.mid(1) + "\n")),
        nullptr);
    frame->MDIGetActive()->resize(160, 300);
    QApplication::processEvents();
    ASSERT_GT(textView().RowCount(0), 4) << "the long lines wrap on the screen";
    CVelkorGraphView& graph = openGraph();
    render(graph);
    const graph::XgCurveList& curves = graph.GetDocument().m_listCurves;
    ASSERT_EQ(curves.size(), 40u);
    EXPECT_EQ(curves[39]->m_strName, "curve39");
    ASSERT_EQ(curves[39]->m_listPoints.size(), 2u);
    EXPECT_DOUBLE_EQ(curves[39]->m_listPoints[1].m_dX, 2);
    EXPECT_DOUBLE_EQ(curves[39]->m_listPoints[1].m_dY, 39 * 1.5);
}

TEST_F(VelkorProgram, SavingFromTheTextWindowKeepsTheLineEnds) {
    const QString crlf = file("crlf.txt", "t v\r\n0 1\r\n");
    const QString lf = file("lf.txt", "t v\n0 1\n");
    for (const QString& path : {crlf, lf}) {
        ASSERT_NE(frame->OpenDocumentFile(path), nullptr);
        textView().SetCursorPosition(frame->GetActiveDocument()->Text().End());
        QTest::keyClicks(&textView(), QStringLiteral("1 2"));
        QTest::keyClick(&textView(), Qt::Key_Return);
        frame->Action(Cmd::FileSave)->trigger();
        EXPECT_FALSE(frame->GetActiveDocument()->IsTextModified());
    }
    EXPECT_EQ(readBytes(crlf), QByteArray("t v\r\n0 1\r\n1 2\r\n"));
    EXPECT_EQ(readBytes(lf), QByteArray("t v\n0 1\n1 2\n"));

    // The line-end items carry the check of the document's mode; switching it rewrites all.
    frame->UpdateCommands();
    EXPECT_TRUE(frame->Action(Cmd::LineEndUnix)->isChecked());
    EXPECT_FALSE(frame->Action(Cmd::LineEndDos)->isChecked());
    frame->Action(Cmd::LineEndDos)->trigger();
    EXPECT_TRUE(frame->Action(Cmd::LineEndDos)->isChecked());
    frame->Action(Cmd::FileSave)->trigger();
    EXPECT_EQ(readBytes(lf), QByteArray("t v\r\n0 1\r\n1 2\r\n"));
    EXPECT_FALSE(messages.hadUnexpected());
}

TEST_F(VelkorProgram, ZoomInItemShowsTheLfCheckOfItsDocument) {
    ASSERT_NE(frame->OpenDocumentFile(file("lf.txt", "x a\n0 0\n1 1\n")), nullptr);
    openGraph();
    frame->UpdateCommands();
    EXPECT_EQ(frame->Action(Cmd::ZoomIn)->text(), "ズームイン(&Z)");
    EXPECT_TRUE(frame->Action(Cmd::ZoomIn)->isChecked());
    EXPECT_FALSE(frame->Action(Cmd::ZoomOut)->isEnabled());
}

TEST_F(VelkorProgram, InsertKeyTogglesTheOverwritePane) {
    frame->OnFileNew();
    EXPECT_EQ(frame->StatusPaneText(3), "挿入");
    QTest::keyClick(&textView(), Qt::Key_Insert);
    EXPECT_EQ(frame->StatusPaneText(3), "上書");
    EXPECT_TRUE(textView().OverwriteMode());
    QTest::keyClick(&textView(), Qt::Key_Insert);
    EXPECT_EQ(frame->StatusPaneText(3), "挿入");
    EXPECT_FALSE(textView().OverwriteMode());
}

TEST_F(VelkorProgram, RecentFileMenuKeepsFiveEntries) {
    QStringList paths;
    for (int i = 0; i < 6; ++i) {
        paths.append(file(QByteArray("f" + QByteArray::number(i) + ".txt").constData(), "1 2\n"));
        ASSERT_NE(frame->OpenDocumentFile(paths.back()), nullptr);
    }
    const QStringList newest = {paths[5], paths[4], paths[3], paths[2], paths[1]};
    EXPECT_EQ(frame->Recent().files(), newest);

    auto again = std::make_unique<CMainFrame>(ini());
    EXPECT_EQ(again->Recent().files(), newest);
    QAction* first = again->findChild<QAction*>(QString::number(Cmd::FileMruFirst));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), "&1 " + paths[5]);
    EXPECT_EQ(again->findChild<QAction*>(QString::number(Cmd::FileMruFirst + 5)), nullptr);

    // An entry whose file has gone is reported and leaves the list.
    QFile::remove(paths[5]);
    messages.answer(platform::MsgAnswer::Ok);
    first->trigger();
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(again->Recent().files().size(), 4);
    EXPECT_TRUE(again->Documents().empty());
}

// A recent-file list that could not be stored was passed over without a word; then it was told
// with every file opened or saved, in words that read as if the document had not been saved.
TEST_F(VelkorProgram, RecentFileListThatCannotBeStoredIsReportedOnceAsTheSettings) {
    const QString unwritable = dir.filePath("missing/velkor.ini");
    const QString reported =
        QStringLiteral("設定ファイル %1 に、最近使ったファイルの一覧を保存できませんでした。\n")
            .arg(unwritable) +
        QString::fromLocal8Bit(std::strerror(ENOENT)) +
        QStringLiteral("\n文書の保存とは関係ありません。この表示は、終了するまで繰り返しません。");
    frame = std::make_unique<CMainFrame>(unwritable.toStdString());
    const QString path = file("a.txt", "1 2\n");
    messages.answer(platform::MsgAnswer::Ok);
    ASSERT_NE(frame->OpenDocumentFile(path), nullptr);
    EXPECT_EQ(messages.shownTexts(), QStringList(reported)) << "on opening";
    EXPECT_EQ(messages.shown().front().caption, "Velkor");
    for (int save = 0; save < 2; ++save) {
        frame->GetActiveDocument()->Text().Replace({}, {}, QStringLiteral("3 4\n"));
        EXPECT_TRUE(frame->OnFileSave());
    }
    EXPECT_EQ(readBytes(path), "3 4\n3 4\n1 2\n");
    ASSERT_NE(frame->OpenDocumentFile(file("b.txt", "5 6\n")), nullptr);
    EXPECT_EQ(messages.shown().size(), 1u) << "saves and opens after the first";
    EXPECT_EQ(frame->Recent().files(), QStringList({dir.filePath("b.txt"), path}));
    EXPECT_FALSE(messages.hadUnexpected());
}

// Velkor windows on one file: in this program, or in two programs (two main frames with
// nothing shared), as a second user's would be.
class VelkorSharedFile : public VelkorProgram {
protected:
    // Types text at the start of the active document.
    void type(const char* text) {
        frame->GetActiveDocument()->Text().Replace({}, {}, QString::fromUtf8(text));
    }
    // Save As from the active window of main, the chooser answering path (its overwrite
    // question answered Yes).
    static bool saveAs(CMainFrame& main, const QString& path) {
        main.saveFileNameHook = [path](const QString&) { return path; };
        return main.OnFileSaveAs();
    }
};

// Save As onto a file another window had open, then a save from that window, used to replace
// the text the Save As wrote without a question.
TEST_F(VelkorSharedFile, SaveAsOntoAFileAnotherWindowHasOpenIsRefused) {
    const QString shared = file("shared.txt", "1 2\n");
    const QString link = dir.filePath("link.txt");
    const QString hardLink = dir.filePath("hard.txt");
    ASSERT_TRUE(QFile::link(shared, link));
    ASSERT_EQ(
        ::link(QFile::encodeName(shared).constData(), QFile::encodeName(hardLink).constData()), 0);
    ASSERT_NE(frame->OpenDocumentFile(shared), nullptr);
    CVelkorDoc* other = frame->OnFileNew();
    type("typed in another window\n");
    for (const QString& name : {shared, link, hardLink}) {
        SCOPED_TRACE(name.toStdString());
        messages.answer(platform::MsgAnswer::Ok);
        EXPECT_FALSE(saveAs(*frame, name));
        EXPECT_EQ(messages.shownTexts().last(),
                  name + QStringLiteral("\nこのファイルは、別のウィンドウで編集中です。\n名前を"
                                        "変えて、再度保存してください。（データは未保存です）"));
        EXPECT_EQ(readBytes(shared), "1 2\n");
        EXPECT_TRUE(other->IsTextModified());
        EXPECT_TRUE(other->m_strFilePath.isEmpty());
    }
    // Another name saves; the document's own file saves again without a question.
    EXPECT_TRUE(saveAs(*frame, dir.filePath("own.txt")));
    type("3 4\n");
    EXPECT_TRUE(saveAs(*frame, dir.filePath("own.txt")));
    EXPECT_EQ(readBytes(dir.filePath("own.txt")), "3 4\r\ntyped in another window\r\n");
    EXPECT_EQ(messages.shown().size(), 3u);
    EXPECT_FALSE(messages.hadUnexpected());
}

// A save over a file that another program had written since this window read it replaced
// that text without a question.
TEST_F(VelkorSharedFile, SaveOverAFileWrittenElsewhereAsksFirst) {
    const QString shared = file("shared.txt", "1 2\n");
    ASSERT_NE(frame->OpenDocumentFile(shared), nullptr);
    CVelkorDoc& mine = *frame->GetActiveDocument();
    // The second program's window saves its own text over the file.
    CMainFrame second(dir.filePath("second.ini").toStdString());
    second.show();
    second.OnFileNew()->Text().SetText(QStringLiteral("the other window's text"));
    EXPECT_TRUE(saveAs(second, shared));
    const QByteArray theirs = readBytes(shared);
    ASSERT_EQ(theirs, "the other window's text");

    type("9 9\n");
    const QString question =
        shared + QStringLiteral("\nこのファイルは、読み込んだ後か保存した後に、ほかで変更されて"
                                "います。\n上書きして保存しますか？");
    messages.answer(platform::MsgAnswer::No);
    EXPECT_FALSE(frame->OnFileSave());
    EXPECT_EQ(messages.shownTexts(), QStringList(question));
    EXPECT_EQ(messages.shown().back().buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(messages.shown().back().defaultButton, 1) << "No is the default";
    EXPECT_EQ(readBytes(shared), theirs);
    EXPECT_TRUE(mine.IsTextModified());
    // Closing asks to save, and the answer No to the question keeps the window open.
    messages.answer(platform::MsgAnswer::Yes);
    messages.answer(platform::MsgAnswer::No);
    frame->OnFileClose();
    EXPECT_EQ(frame->Documents().size(), 1u);
    EXPECT_EQ(readBytes(shared), theirs);
    // Yes replaces their text; the next save is this window's own again and asks nothing.
    messages.answer(platform::MsgAnswer::Yes);
    EXPECT_TRUE(frame->OnFileSave());
    EXPECT_EQ(readBytes(shared), "9 9\n1 2\n");
    type("8 8\n");
    EXPECT_TRUE(frame->OnFileSave());
    EXPECT_EQ(messages.shownTexts().count(question), 3);
    EXPECT_EQ(messages.shown().size(), 4u);
    // The other program, in turn, is asked before it replaces this window's save.
    second.GetActiveDocument()->Text().Replace({}, {}, QStringLiteral("!"));
    messages.answer(platform::MsgAnswer::No);
    EXPECT_FALSE(second.OnFileSave());
    EXPECT_EQ(readBytes(shared), "8 8\n9 9\n1 2\n");
    second.GetActiveDocument()->Text().SetModified(false);
    EXPECT_FALSE(messages.hadUnexpected());
}

TEST_F(VelkorProgram, DroppedFileOpensInATextWindow) {
    const QString path = file("dropped.txt", "a b\n1 2\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    auto dropIt = [&] {
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(frame.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame.get(), &drop);
    };
    dropIt();
    ASSERT_EQ(frame->Documents().size(), 1u);
    EXPECT_NE(frame->ActiveTextView(), nullptr);
    EXPECT_EQ(frame->GetActiveDocument()->m_strFilePath, path);

    // A file already open is not opened twice: its text window comes to the front.
    frame->OnFileNew();
    dropIt();
    EXPECT_EQ(frame->Documents().size(), 2u);
    EXPECT_EQ(frame->GetActiveDocument()->m_strFilePath, path);
}

TEST_F(VelkorProgram, ClosingTheTextWindowAsksThenClosesEveryWindowOfTheDocument) {
    ASSERT_NE(frame->OpenDocumentFile(file("c.txt", "x a\n0 0\n1 1\n")), nullptr);
    CChildFrame* textFrame = frame->MDIGetActive();
    openGraph();
    // A graph window closes alone, without a question.
    EXPECT_TRUE(frame->MDIGetActive()->close());
    QApplication::processEvents();
    EXPECT_EQ(textFrame->windowTitle(), "c.txt");
    openGraph();
    frame->GetActiveDocument()->Text().SetModified(true);

    messages.answer(platform::MsgAnswer::Cancel);
    EXPECT_FALSE(textFrame->close());
    ASSERT_EQ(messages.shownTexts(), QStringList{"c.txt への変更を保存しますか?"});
    EXPECT_EQ(frame->Documents().size(), 1u);

    messages.answer(platform::MsgAnswer::No);
    EXPECT_TRUE(textFrame->close());
    QApplication::processEvents();
    EXPECT_TRUE(frame->Documents().empty());
    EXPECT_TRUE(frame->MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(frame->MenuTitles(), kMainMenu);
    EXPECT_EQ(readBytes(dir.filePath("c.txt")), QByteArray("x a\n0 0\n1 1\n"));
    EXPECT_FALSE(messages.hadUnexpected());
}

TEST_F(VelkorProgram, ExitAsksForEveryChangedDocument) {
    const QString path = file("e.txt", "1 2\n");
    ASSERT_NE(frame->OpenDocumentFile(path), nullptr);
    QTest::keyClicks(&textView(), QStringLiteral("0 0"));
    QTest::keyClick(&textView(), Qt::Key_Return);
    frame->OnFileNew();

    messages.answer(platform::MsgAnswer::Cancel);
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(frame->Documents().size(), 2u);

    // Yes saves the file; the untouched new document asks nothing.
    messages.answer(platform::MsgAnswer::Yes);
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(frame->Documents().empty());
    EXPECT_EQ(readBytes(path), QByteArray("0 0\n1 2\n"));
    EXPECT_EQ(messages.shownTexts(),
              (QStringList{"e.txt への変更を保存しますか?", "e.txt への変更を保存しますか?"}));
    EXPECT_FALSE(messages.hadUnexpected());
}

TEST_F(VelkorProgram, ReplaceAllIsOneUndoStep) {
    ASSERT_NE(frame->OpenDocumentFile(file("r.txt", "ab cd\nAB ab\n")), nullptr);
    frame->Action(Cmd::EditReplace)->trigger();
    auto* dialog = textView().findChild<CDlgFindReplace*>();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>("findText")->setText("ab");
    dialog->findChild<QLineEdit*>("replaceText")->setText("x");
    EXPECT_EQ(dialog->ReplaceAll(), 3);
    EXPECT_EQ(frame->GetActiveDocument()->PlainText(), "x cd\nx x\n");
    frame->UpdateCommands();
    frame->Action(Cmd::EditUndo)->trigger();
    EXPECT_EQ(frame->GetActiveDocument()->PlainText(), "ab cd\nAB ab\n");
    // A replacement that holds the text is not searched again.
    dialog->findChild<QLineEdit*>("replaceText")->setText("[ab]");
    EXPECT_EQ(dialog->ReplaceAll(), 3);
    EXPECT_EQ(frame->GetActiveDocument()->PlainText(), "[ab] cd\n[ab] [ab]\n");
    dialog->close();
}

// Tab used to go from the search field to a check box, so the typed replacement went nowhere
// and Replace All deleted every match.
TEST_F(VelkorProgram, ReplaceBoxDrivenByKeys) {
    ASSERT_NE(frame->OpenDocumentFile(file("r.txt", "ab cd\nAB ab\n")), nullptr);
    frame->Action(Cmd::EditReplace)->trigger();
    auto* dialog = textView().findChild<CDlgFindReplace*>();
    ASSERT_NE(dialog, nullptr);
    QApplication::setActiveWindow(dialog);
    dialog->findChild<QLineEdit*>("findText")->setFocus();
    QCoreApplication::processEvents();
    auto focused = [] { return QApplication::focusWidget(); };
    QTest::keyClicks(focused(), QStringLiteral("ab"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused()->objectName(), "replaceText");
    QTest::keyClicks(focused(), QStringLiteral("x"));
    // Past the two options and the buttons for the next match and for one replacement.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused()->objectName(), "replaceAll");
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_EQ(frame->GetActiveDocument()->PlainText(), "x cd\nx x\n");
    dialog->close();
}

// One character outside Shift-JIS used to rewrite a whole Shift-JIS file as UTF-8 unasked.
TEST_F(VelkorProgram, SavingAsUtf8IsAskedFirst) {
    const QByteArray shiftJis = "\x93\x64\x88\xB3 v\r\n";
    const QString path = file("sjis.txt", shiftJis);
    ASSERT_NE(frame->OpenDocumentFile(path), nullptr);
    CVelkorDoc& doc = *frame->GetActiveDocument();
    doc.Text().Replace({}, {}, QStringLiteral("\U0001F600"));
    auto bytesOnDisk = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    messages.answer(platform::MsgAnswer::No);
    EXPECT_FALSE(frame->OnFileSave());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shownTexts()[0].contains("Shift-JIS"));
    EXPECT_EQ(bytesOnDisk(), shiftJis);
    messages.answer(platform::MsgAnswer::Yes);
    EXPECT_TRUE(frame->OnFileSave());
    EXPECT_EQ(bytesOnDisk(), QByteArray("\xF0\x9F\x98\x80電圧 v\r\n"));
    // Text that the encoding holds saves without a question.
    ASSERT_NE(frame->OpenDocumentFile(file("plain.txt", shiftJis)), nullptr);
    frame->GetActiveDocument()->Text().Replace({}, {}, QStringLiteral("あ"));
    EXPECT_TRUE(frame->OnFileSave());
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_FALSE(messages.hadUnexpected());
}

TEST_F(VelkorProgram, PrintFormatDialogRefusesValuesOutOfRange) {
    const struct {
        const char* lines;
        const char* tabs;
        bool accepted;
        const char* message;
    } cases[] = {
        {"20", "1", true, nullptr},
        {"200", "30", true, nullptr},
        {"19", "6", false, "20 から 200 までの整数を入力してください。"},
        {"65", "31", false, "1 から 30 までの整数を入力してください。"},
        {"abc", "6", false, "整数を入力してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines + std::string("/") + c.tabs);
        platform::ScriptedMessages answers;
        platform::ScopedMessageService scope(answers);
        if (c.message)
            answers.answer(platform::MsgAnswer::Ok);
        CDlgPrintSet dialog;
        dialog.show();
        dialog.findChild<QLineEdit*>("2001")->setText(c.lines);
        dialog.findChild<QLineEdit*>("2002")->setText(c.tabs);
        dialog.accept();
        EXPECT_EQ(dialog.isVisible(), !c.accepted);
        EXPECT_EQ(dialog.m_nLinesPerPage, c.accepted ? QString(c.lines).toInt() : 65);
        EXPECT_EQ(answers.shownTexts(), c.message ? QStringList{c.message} : QStringList{});
    }
}

TEST_F(VelkorProgram, GraphWindowCommandWithoutADocumentFails) {
    messages.answer(platform::MsgAnswer::Ok);
    EXPECT_EQ(frame->OnGraphWindow(), nullptr);
    EXPECT_EQ(messages.shownTexts(), QStringList{"コマンドの実行に失敗しました。"});
}

// A graph window on a binary RAW text or on text without any data opened empty without a word.
TEST_F(VelkorProgram, GraphWindowOnTextWithoutDataSaysSo) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says; // nullptr: no message
    } cases[] = {
        {"binary.raw",
         QByteArray("Title: t\nFlags: real\nNo. Variables: 2\nNo. Points: 1\nVariables:\n"
                    "\t0\ttime\ttime\n\t1\tv(a)\tvoltage\nBinary:\n") +
             QByteArray(16, '\x01'),
         "set filetype=ascii"},
        {"notes.txt", "just some text\n", "数値の表でもない"},
        {"table.txt", "x a\n0 1\n", nullptr},
        {"blank.txt", "\n \n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(c.name, c.bytes);
        ASSERT_NE(frame->OpenDocumentFile(path), nullptr);
        if (c.says)
            messages.answer(platform::MsgAnswer::Ok);
        const qsizetype before = messages.shownTexts().size();
        ASSERT_NE(frame->OnGraphWindow(), nullptr);
        const QStringList shown = messages.shownTexts().mid(before);
        if (c.says) {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown[0].startsWith(path) && shown[0].contains(QString::fromUtf8(c.says)))
                << shown[0].toStdString();
        } else {
            EXPECT_TRUE(shown.isEmpty());
        }
    }
    // A new document is empty, not unreadable.
    frame->OnFileNew();
    ASSERT_NE(frame->OnGraphWindow(), nullptr);
    EXPECT_FALSE(messages.hadUnexpected());
}

TEST_F(VelkorProgram, TextListPrintsPageByPage) {
    QByteArray text;
    for (int i = 1; i <= 100; ++i)
        text += "line " + QByteArray::number(i) + "\n";
    ASSERT_NE(frame->OpenDocumentFile(file("list.txt", text.chopped(1))), nullptr);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setOutputFileName(dir.filePath("list.pdf"));
    textView().PrintTo(printer);
    const QByteArray pdf = readBytes(dir.filePath("list.pdf"));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page/") +
                  pdf.count("/Type /Page>"),
              2);
}

} // namespace

} // namespace velkor
