// The viewer's window on the offscreen platform: opening a file, the picture, menu commands
// by number, the zoom drag, exports, printing, parameter files and the dialogs.

#include "tests/plovik/PlovikAppSupport.h"

#include "platform/core/IniProfile.h"
#include "platform/core/RecordingCanvas.h"
#include "plovik/app/AboutDialog.h"
#include "plovik/app/CommandIds.h"
#include "plovik/app/CurveAttributesDialog.h"
#include "plovik/app/DataDisplayDialog.h"
#include "plovik/app/DrawingConditionsDialog.h"
#include "plovik/app/GraphFontsDialog.h"
#include "plovik/app/GraphView.h"
#include "plovik/app/OutputFileDialog.h"
#include "plovik/app/ParameterFileDialog.h"
#include "plovik/app/ParameterLoadOptionsDialog.h"
#include "plovik/app/PrintSettingsDialog.h"
#include "plovik/app/TextAnnotationDialog.h"
#include "plovik/core/AxisTransform.h"
#include "plovik/core/GraphDrawing.h"
#include "tests/support/FilePermissions.h"
#include "tests/support/MachineLimit.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QSvgRenderer>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace plovik {
namespace {

using test::AcceptDataDisplay;
using test::AppFixture;

// Buttons are found by object name, the control number in decimal, so the test can use the
// dialogs' own ids.
void Click(QDialog& d, int id) {
    d.findChild<QAbstractButton*>(QString::number(id))->click();
}

// Fixture with ramps.csv already open and drawn. The data display dialog is accepted, the name is
// passed in quotes as a command line would give it, and Settle lets the view draw.
struct OpenedWindow : AppFixture {
    OpenedWindow() {
        answer = AcceptDataDisplay;
        window->show();
        window->OpenNamedFile("\"" + test::AppData("ramps.csv") + "\"");
        test::Settle();
    }
    // Compares only the RGB bytes, so the alpha of the picture's pixels does not matter.
    int CountColour(const QImage& image, QRgb colour) const {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }
    // Converts fractions of the page's width and height to a pixel of the view, through the view's
    // own ToDevice mapping.
    QPoint Device(double fx, double fy) const {
        return window->View()->ToDevice({int(state->Page.W * fx), int(state->Page.H * fy)});
    }
    // A file that cannot be opened reads as an empty string; the settings-file test relies on this
    // for paths that do not exist.
    std::string ReadBytes(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST(PlovikAppWindow, OpeningPictureAndGreyedCommandsBeforeData) {
    AppFixture f;
    f.window->show();
    test::Settle(); // the view draws from the event loop
    const QImage picture = f.window->View()->Picture();
    // The view is filled with C0C0C0 grey until data is shown.
    EXPECT_EQ(picture.pixel(10, 10) & 0xFFFFFF, 0xC0C0C0u);
    EXPECT_FALSE(f.window->Action(Cmd::DataDisplay)->isEnabled());
    EXPECT_FALSE(f.window->Action(Cmd::Reload)->isEnabled());
    EXPECT_TRUE(f.window->Action(Cmd::ReadCsv)->isEnabled());
    EXPECT_TRUE(f.window->Action(Cmd::About)->isEnabled());
    EXPECT_EQ(f.window->windowTitle(), "Plovik - "); // every paint sets the caption
}

// Walks every menu, descending into submenus and skipping separators and disabled entries. Before
// data, exactly five leaf commands may be enabled: the three read formats, exit and about. After a
// file is opened, redraw and parameter save join them.
TEST(PlovikAppWindow, BeforeDataTheMenusOfferOnlyReadingAndLeaving) {
    // Each command names its own rule: one that forgets it stays clickable without a graph.
    AppFixture f;
    f.window->show();
    f.window->UpdateCommandStates();
    QStringList enabled;
    // A std::function, captured by reference, lets the lambda call itself for submenus; a plain
    // lambda cannot name itself.
    const std::function<void(const QList<QAction*>&)> collect = [&](const QList<QAction*>& items) {
        for (QAction* action : items) {
            if (action->isSeparator() || !action->isEnabled())
                continue;
            if (action->menu())
                collect(action->menu()->actions());
            else
                enabled << action->text();
        }
    };
    collect(f.window->menuBar()->actions());
    EXPECT_EQ(enabled, (QStringList{"HSPICE .print 形式", "SPICE3形式 (*.raw)", "CSV形式 (*.csv)",
                                    "終了(&Xｼ)", "Plovikについて(&Aﾆ)..."}));
    f.window->OpenNamedFile("\"" + test::AppData("ramps.csv") + "\"");
    f.window->UpdateCommandStates();
    enabled.clear();
    collect(f.window->menuBar()->actions());
    EXPECT_TRUE(enabled.contains("再描画(&Rｻ)")) << enabled.join(" | ").toStdString();
    EXPECT_TRUE(enabled.contains("パラメータ保管(&Rﾁ)"));
}

TEST(PlovikAppWindow, NamedFileIsReadAndDrawn) {
    OpenedWindow f;
    ASSERT_EQ(f.state->ItemCount, 2);
    // Mode 2 (CSV) comes from the .csv ending, as DataModeForName returns it.
    EXPECT_EQ(f.state->Settings.DataMode, 2);
    EXPECT_EQ(f.state->GraphShown, 1);
    EXPECT_TRUE(f.window->Action(Cmd::DataDisplay)->isEnabled());
    EXPECT_EQ(f.window->windowTitle().toStdString(), "Plovik - " + test::AppData("ramps.csv"));
    const QImage picture = f.window->View()->Picture();
    // Black plot background between the grid lines, curve 1 blue and curve 2 red.
    const QPoint empty = f.Device(0.55, 0.15);
    EXPECT_EQ(picture.pixel(empty) & 0xFFFFFF, 0x000000u);
    // More than 50 pure blue and 50 pure red pixels show that both curves were drawn.
    EXPECT_GT(f.CountColour(picture, qRgb(0, 0, 255)), 50);
    EXPECT_GT(f.CountColour(picture, qRgb(255, 0, 0)), 50);
}

// The Escape press is already queued when the redraw starts, so the drawing stops before the first
// curve: no blue pixel, but the caption is still set. A second redraw with no key waiting draws
// everything.
TEST(PlovikAppWindow, KeyPressStopsTheDrawingBeforeTheNextCurve) {
    OpenedWindow f;
    GraphView* view = f.window->View();
    QCoreApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    f.window->Dispatch(Cmd::Redraw);
    EXPECT_EQ(f.CountColour(view->Picture(), qRgb(0, 0, 255)), 0);
    EXPECT_EQ(f.window->windowTitle().toStdString(), "Plovik - " + test::AppData("ramps.csv"));
    f.window->Dispatch(Cmd::Redraw);
    EXPECT_GT(f.CountColour(view->Picture(), qRgb(0, 0, 255)), 50);
}

// Events other than a fresh key press sit in the queue during the redraw: a key release, an
// auto-repeated Return and a mouse release. None of them stops the drawing.
TEST(PlovikAppWindow, ReleasesAndKeyRepeatsLeaveEveryCurveDrawn) {
    OpenedWindow f;
    GraphView* view = f.window->View();
    // The release of the Esc or Enter that closed a dialog used to stop the redraw after it.
    QCoreApplication::postEvent(view, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, {}));
    QCoreApplication::postEvent(view,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, {}, {}, true));
    const QPointF at(5, 5);
    QCoreApplication::postEvent(
        view, new QMouseEvent(QEvent::MouseButtonRelease, at, at, Qt::RightButton, {}, {}));
    f.window->Dispatch(Cmd::Redraw);
    EXPECT_GT(f.CountColour(view->Picture(), qRgb(0, 0, 255)), 50);
    EXPECT_GT(f.CountColour(view->Picture(), qRgb(255, 0, 0)), 50);
}

TEST(PlovikAppWindow, MissingNamedFileIsReported) {
    AppFixture f;
    platform::ScriptedMessages boxes;
    platform::ScopedMessageService scope(boxes);
    // The name is given without quotes. The box carries the full path, and no item is read.
    f.window->OpenNamedFile(f.Temp("nothing.raw"));
    ASSERT_EQ(boxes.shownTexts().size(), 1);
    EXPECT_EQ(boxes.shownTexts()[0].toStdString(),
              "エラー " + f.Temp("nothing.raw") + " ファイルがオープンできませんでした．");
    EXPECT_EQ(f.state->ItemCount, 0);
}

// A CSV line over 65,534 characters used to stop the reading with a box that blamed memory and
// claimed 100,000,000 points read; the box names the line, and the rows before it are shown.
TEST(PlovikAppWindow, CsvLineTooLongIsNamed) {
    AppFixture f;
    f.answer = AcceptDataDisplay;
    const std::string path = f.Temp("wide.csv");
    std::ofstream(path) << "No,time,a\n1,0,1\n2,1,2\n3,2," << std::string(65531, '3') << "\n";
    platform::ScriptedMessages boxes;
    platform::ScopedMessageService scope(boxes);
    f.window->OpenNamedFile(path);
    ASSERT_EQ(boxes.shownTexts().size(), 1);
    EXPECT_EQ(boxes.shownTexts()[0].toStdString(),
              " " + path +
                  " を正しく読み込めませんでした．\n4 行目が長すぎるため、その行から後は読み込ん"
                  "でいません (1 行 65534 文字まで)。");
    EXPECT_EQ(boxes.shown()[0].icon, platform::MsgIcon::Warning);
    ASSERT_EQ(f.state->ItemCount, 1);
    EXPECT_EQ(f.state->Items[1].Count, 2);
    EXPECT_EQ(f.state->GraphShown, 1);
}

// Commands run by number. ZoomIn with no region shows an error box. The copy-on-drop toggle turns
// CopyOnDrop from 0 to 1, and the 640 size command sets the frame, borders included, to 640x480.
TEST(PlovikAppWindow, CommandsByNumber) {
    OpenedWindow f;
    platform::ScriptedMessages boxes;
    platform::ScopedMessageService scope(boxes);
    f.window->Dispatch(Cmd::ZoomIn);
    ASSERT_EQ(boxes.shownTexts().size(), 1);
    EXPECT_EQ(boxes.shownTexts()[0], QString::fromUtf8("領域を先に指定して下さい．"));
    EXPECT_EQ(boxes.shown()[0].icon, platform::MsgIcon::Error);
    f.window->Dispatch(Cmd::ToggleCopyOnDrop);
    EXPECT_EQ(f.state->CopyOnDrop, 1);
    f.window->Dispatch(Cmd::WindowSize640);
    EXPECT_EQ(f.window->frameGeometry().size(), QSize(640, 480));
}

TEST(PlovikAppWindow, NoCommandNumberIsGivenTwoRows) {
    // A second row of a number used to replace the first without a word.
    AppFixture f;
    // Every command number in the table appears in one row only.
    EXPECT_EQ(f.window->Commands().RepeatedIds(), std::vector<int>());
}

// Drags from a quarter to three quarters of the page width. The drag switches the readout to
// relative mode and draws a green frame. ZoomIn must then set X exactly to the logical X of the
// two corners, smaller one first, and ZoomOut must restore the opened range.
TEST(PlovikAppWindow, ZoomDragThenZoomInAndOut) {
    OpenedWindow f;
    const double xMin = f.state->XRange.Min, xMax = f.state->XRange.Max;
    GraphView* view = f.window->View();
    const QPoint a = f.Device(0.25, 0.25), b = f.Device(0.75, 0.6);
    QTest::mousePress(view, Qt::LeftButton, {}, a);
    QTest::mouseMove(view, b);
    QTest::mouseRelease(view, Qt::LeftButton, {}, b);
    EXPECT_EQ(f.state->ReadoutRelative, 1);
    const IntPoint pa = view->ToPage(a), pb = view->ToPage(b);
    const double expectMin = LogicalToX(*f.state, std::min(pa.x, pb.x));
    const double expectMax = LogicalToX(*f.state, std::max(pa.x, pb.x));
    // The region frame is drawn over the picture in green.
    EXPECT_GT(f.CountColour(view->Composed(), qRgb(0, 255, 0)), 20);
    f.window->Dispatch(Cmd::ZoomIn);
    EXPECT_EQ(f.state->ZoomDepth, 1);
    EXPECT_DOUBLE_EQ(f.state->XRange.Min, expectMin);
    EXPECT_DOUBLE_EQ(f.state->XRange.Max, expectMax);
    f.window->Dispatch(Cmd::ZoomOut);
    EXPECT_EQ(f.state->ZoomDepth, 0);
    EXPECT_DOUBLE_EQ(f.state->XRange.Min, xMin);
    EXPECT_DOUBLE_EQ(f.state->XRange.Max, xMax);
}

// Exports a metafile and a QDL file by typing a name into field 401 of the output dialog. A
// symbolic link is placed at the name Plovik_TEMP.WMF in the default folder, pointing to another
// file, and both must be unchanged afterwards.
TEST(PlovikAppWindow, MetafileAndQdlExports) {
    OpenedWindow f;
    platform::ScriptedMessages boxes;
    platform::ScopedMessageService scope(boxes);
    f.state->Settings.DefPath = f.Temp("");
    const QString planted = QString::fromStdString(f.Temp("Plovik_TEMP.WMF"));
    const QString victim = QString::fromStdString(f.Temp("victim"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("someone else's\n");
    }
    ASSERT_TRUE(QFile::link(victim, planted));
    for (const char* name : {"graph", "lines"}) {
        // name points to a string literal, so capturing it by value stays valid after the loop.
        f.answer = [name](QDialog& d) {
            d.findChild<QLineEdit*>("401")->setText(name);
            Click(d, PlovikDialog::IDOK);
            return d.result();
        };
        f.window->Dispatch(std::string(name) == "graph" ? Cmd::ExportWmf : Cmd::ExportQdl);
    }
    const std::string wmf = f.ReadBytes(f.Temp("graph.wmf"));
    ASSERT_GT(wmf.size(), 18u);
    EXPECT_EQ(wmf.substr(0, 2), std::string("\x01\x00", 2));
    // The QDL export appends ".qdx" to the typed name "lines".
    const std::string qdl = f.ReadBytes(f.Temp("lines.qdx"));
    ASSERT_GT(qdl.size(), 1830u);
    EXPECT_EQ(qdl.substr(qdl.size() - 4), std::string("\xFF\x00\xFF\xFF", 4));
    // The QDL export used to write its metafile under that name, through a link planted there,
    // and left it; it now converts from memory.
    EXPECT_EQ(QFileInfo(planted).symLinkTarget(), victim);
    EXPECT_EQ(f.ReadBytes(victim.toStdString()), "someone else's\n");
    EXPECT_EQ(boxes.shownTexts().at(0).toStdString(),
              f.Temp("graph.wmf") + " にメタファイルを保管しました。");
    EXPECT_EQ(boxes.shownTexts().at(1), QString::fromUtf8("線画データをQDL形式に変換しました．"));

    // The same name again asks before overwriting; Cancel keeps the dialog open.
    boxes.answer(platform::MsgAnswer::Cancel);
    int result = -1;
    f.answer = [&](QDialog& d) {
        d.findChild<QLineEdit*>("401")->setText("graph");
        Click(d, PlovikDialog::IDOK);
        result = d.result();
        return PlovikDialog::IDCANCEL;
    };
    f.window->Dispatch(Cmd::ExportWmf);
    EXPECT_EQ(boxes.shownTexts().last(), QString::fromUtf8("上書きしますか？"));
    EXPECT_EQ(result, 0);
}

// The clipboard gets three forms: metafile bytes, SVG and a bitmap. The SVG is rendered onto white
// paper and must be mostly white, with over 100 black pixels and no blue. One box confirms the
// copy.
TEST(PlovikAppWindow, ClipboardGetsMetafileSvgAndBitmap) {
    OpenedWindow f;
    platform::ScriptedMessages boxes;
    platform::ScopedMessageService scope(boxes);
    f.window->Dispatch(Cmd::ExportClipboard);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->data("image/x-wmf").startsWith(QByteArray("\x01\x00", 2)));
    const QByteArray svg = mime->data("image/svg+xml");
    EXPECT_TRUE(svg.contains("<svg"));
    // The SVG used to be the window's screenshot: black page, one embedded bitmap.
    EXPECT_FALSE(svg.contains("<image"));
    QImage drawn(640, 480, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QSvgRenderer renderer(svg);
        ASSERT_TRUE(renderer.isValid());
        QPainter painter(&drawn);
        renderer.render(&painter);
    }
    // The export's colours: black lines on the paper, where the window has a black plot area
    // and blue and red curves.
    EXPECT_GT(f.CountColour(drawn, qRgb(255, 255, 255)), drawn.width() * drawn.height() / 2);
    EXPECT_GT(f.CountColour(drawn, qRgb(0, 0, 0)), 100);
    EXPECT_EQ(f.CountColour(drawn, qRgb(0, 0, 255)), 0);
    EXPECT_TRUE(mime->hasImage());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "Plovik -> Clip Board");
}

// Field 772 is the X minimum and 773 the maximum. 5 and 1 are refused with the max-below-min box
// and the dialog stays open. 0 and 2e-8 are accepted, and the zoom history, set to depth 3 here,
// is cleared.
TEST(PlovikAppWindow, AxisRangeDialogChecksAndResetsTheZoom) {
    OpenedWindow f;
    platform::ScriptedMessages boxes;
    platform::ScopedMessageService scope(boxes);
    f.state->ZoomDepth = 3;
    f.answer = [](QDialog& d) {
        d.findChild<QLineEdit*>("772")->setText("5");
        d.findChild<QLineEdit*>("773")->setText("1");
        Click(d, PlovikDialog::FinishButton);
        EXPECT_EQ(d.result(), 0); // refused: the dialog stays
        d.findChild<QLineEdit*>("772")->setText("0");
        d.findChild<QLineEdit*>("773")->setText("2e-8");
        Click(d, PlovikDialog::FinishButton);
        return d.result();
    };
    f.window->Dispatch(Cmd::AxisRanges);
    EXPECT_EQ(boxes.shownTexts().value(0), QString::fromUtf8("X軸:最大値 ＜ 最小値になっています"));
    EXPECT_EQ(f.state->ZoomDepth, 0);
    EXPECT_DOUBLE_EQ(f.state->XRange.Max, 2e-8);
}

TEST(PlovikAppWindow, PrintsOnePageToPdf) {
    OpenedWindow f;
    const std::string pdf = f.Temp("page.pdf");
    // The chooser sends the printer's output to a PDF file and returns true, so printing goes on
    // without a print dialog.
    f.window->SetPrinterChooser([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return true;
    });
    f.answer = [](QDialog& d) {
        Click(d, PlovikDialog::FinishButton);
        return d.result();
    };
    f.window->Dispatch(Cmd::Print);
    const QString bytes = QString::fromLatin1(QByteArray::fromStdString(f.ReadBytes(pdf)));
    ASSERT_FALSE(bytes.isEmpty());
    // Latin-1 keeps each byte as one character. The pattern counts page objects but not "/Pages",
    // so exactly one page was printed.
    EXPECT_EQ(bytes.count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
}

// Answers the dialogs of loading the parameter file prm: names it, notes the data file the
// file names in original (unless null), and accepts the rest.
std::function<int(QDialog&)> LoadParameterFile(const std::string& prm, QString* original) {
    // The chooser gets the path in field 401 and reads it, as the dialog's own read command does.
    // The options dialog has its label 403 copied out, then OK. Any other dialog, such as the data
    // display after the load, is accepted.
    return [prm, original](QDialog& d) {
        if (auto* chooser = qobject_cast<ParameterFileDialog*>(&d)) {
            d.findChild<QLineEdit*>("401")->setText(QString::fromStdString(prm));
            chooser->Read();
        } else if (qobject_cast<ParameterLoadOptionsDialog*>(&d)) {
            if (original)
                *original = d.findChild<QLabel*>("403")->text();
            Click(d, PlovikDialog::IDOK);
        } else {
            return AcceptDataDisplay(d);
        }
        return d.result();
    };
}

// Typing "setup" into the output dialog saves setup.prm in DefPath and confirms with a box.
// Changing the name and loading the file brings "saved" back, with a second box.
TEST(PlovikAppWindow, ParameterFileSaveAndLoadCommands) {
    OpenedWindow f;
    platform::ScriptedMessages boxes;
    platform::ScopedMessageService scope(boxes);
    f.state->Settings.DefPath = f.Temp("");
    f.state->Items[1].SetName("saved");
    f.answer = [](QDialog& d) {
        d.findChild<QLineEdit*>("401")->setText("setup");
        Click(d, PlovikDialog::IDOK);
        return d.result();
    };
    f.window->Dispatch(Cmd::SaveParameters);
    const std::string prm = f.Temp("setup.prm");
    ASSERT_TRUE(QFile::exists(QString::fromStdString(prm)));
    EXPECT_EQ(boxes.shownTexts().last().toStdString(), "パラメータを" + prm + "に保存しました。");

    f.state->Items[1].SetName("changed");
    f.answer = LoadParameterFile(prm, nullptr);
    f.window->Dispatch(Cmd::LoadParameters);
    EXPECT_EQ(f.state->Items[1].Name, "saved");
    EXPECT_EQ(boxes.shownTexts().last().toStdString(),
              "パラメータを" + prm + "から読み込みました。");
}

// The parameter save used to offer the last QDL export's name, so one more question wrote the
// set-up over that drawing (and the next export offered the parameter file's name).
TEST(PlovikAppWindow, ParameterSaveOffersTheParameterFilesOwnName) {
    OpenedWindow f;
    platform::ScriptedMessages boxes;
    platform::ScopedMessageService scope(boxes);
    f.state->Settings.DefPath = f.Temp("");
    // Each output-file dialog notes the name it offers, then saves under name.
    QStringList offered;
    // Each export kind remembers its own last name. The first QDL export and the first save offer
    // nothing, and the second ones offer "lines.qdx" and "setup.prm".
    const auto saveAs = [&](const char* name, int command) {
        f.answer = [&offered, name](QDialog& d) {
            auto* field = d.findChild<QLineEdit*>("401");
            offered.append(field->text());
            field->setText(name);
            Click(d, PlovikDialog::IDOK);
            return d.result();
        };
        f.window->Dispatch(command);
    };
    saveAs("lines", Cmd::ExportQdl);
    saveAs("setup", Cmd::SaveParameters);
    saveAs("lines", Cmd::ExportQdl);
    saveAs("setup", Cmd::SaveParameters);
    EXPECT_EQ(offered, QStringList({"", "", "lines.qdx", "setup.prm"}));

    // A parameter file loaded is the one a save offers next.
    const std::string other = f.Temp("other.prm");
    std::ofstream(other) << "[Plovik_GLOBAL]\n";
    // The options dialog is cancelled, yet choosing other.prm in the file dialog is enough for the
    // next save to offer it.
    f.answer = [&](QDialog& d) {
        if (auto* chooser = qobject_cast<ParameterFileDialog*>(&d)) {
            d.findChild<QLineEdit*>("401")->setText(QString::fromStdString(other));
            chooser->Read();
        } else if (qobject_cast<ParameterLoadOptionsDialog*>(&d)) {
            Click(d, PlovikDialog::IDCANCEL);
        } else {
            return AcceptDataDisplay(d);
        }
        return d.result();
    };
    f.window->Dispatch(Cmd::LoadParameters);
    saveAs("other", Cmd::SaveParameters);
    EXPECT_EQ(offered.last(), "other.prm");
}

// The parameter file names other data. The options dialog shows that name in label 403, but the
// caption and the printed footer must still name ramps.csv, the data on screen.
TEST(PlovikAppWindow, ParameterLoadKeepsTheShownDataNamed) {
    OpenedWindow f;
    platform::ScriptedMessages boxes;
    platform::ScopedMessageService scope(boxes);
    const std::string prm = f.Temp("other.prm");
    std::ofstream(prm) << "[Plovik_GLOBAL]\nDataName=/elsewhere/other.raw\n";
    QString original;
    f.answer = LoadParameterFile(prm, &original);
    f.window->Dispatch(Cmd::LoadParameters);
    EXPECT_EQ(original, "/elsewhere/other.raw");
    // The caption and the footer used to name the data stored in the parameter file.
    const std::string shown = test::AppData("ramps.csv");
    EXPECT_EQ(f.window->windowTitle().toStdString(), "Plovik - " + shown);
    f.state->Settings.DefPriWaku = 1; // the whole page, with its footer
    platform::RecordingCanvas canvas;
    // The drawing target takes the page's viewport and output size, so the recorded drawing uses
    // the same mapping as the screen.
    DrawTarget screen;
    screen.viewportOrg = f.state->Page.ViewportOrg;
    screen.viewportExt = f.state->Page.ViewportExt;
    screen.outputSize = f.state->Page.OutputSize;
    DrawGraph(canvas, *f.state, screen);
    // Only text output operations are searched for the footer line.
    const auto texts = canvas.opsOfKind("textOut");
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [&](const auto& op) { return op.text == "File : " + shown; }));
}

// Names were cut at 127 bytes: a parameter file saved for data in a deep folder stored a cut
// DataName, and one saved or typed under such a folder could not be saved or loaded. A dot in
// a folder of the typed path (here, whatever the temporary folder is named) kept ".prm" off.
TEST(PlovikAppWindow, ParameterRoundTripUnderAThreeHundredBytePath) {
    OpenedWindow f;
    platform::ScriptedMessages boxes;
    platform::ScopedMessageService scope(boxes);
    std::string japanese; // 43 characters, 129 bytes
    for (int i = 0; i < 43; ++i)
        japanese += "波";
    // The folder holds 150 'd's, then ".v2", then the 129-byte Japanese name, under a temporary
    // folder whose name may also contain dots.
    const std::string deep = f.Temp(std::string(150, 'd') + ".v2/" + japanese + "/");
    std::filesystem::create_directories(deep);
    ASSERT_GT(deep.size(), 300u);
    const std::string data = deep + "ramps.csv";
    std::filesystem::copy_file(test::AppData("ramps.csv"), data);
    f.window->OpenNamedFile(data);
    ASSERT_EQ(f.state->CurrentDataName, data);

    const std::string prm = deep + "setup.prm";
    f.state->Items[1].SetName("saved");
    f.answer = [&](QDialog& d) {
        // The typed name has no extension, and ".prm" must be added although a folder of the path
        // has a dot.
        d.findChild<QLineEdit*>("401")->setText(QString::fromStdString(deep + "setup"));
        Click(d, PlovikDialog::IDOK);
        return d.result();
    };
    boxes.answer(platform::MsgAnswer::Ok);
    f.window->Dispatch(Cmd::SaveParameters);
    ASSERT_TRUE(std::filesystem::exists(prm));
    // The DataName key holds the whole path of over 300 bytes.
    EXPECT_EQ(platform::IniProfile(prm).readString("Plovik_GLOBAL", "DataName", ""), data);

    f.state->Items[1].SetName("changed");
    QString original;
    f.answer = LoadParameterFile(prm, &original);
    boxes.answer(platform::MsgAnswer::Ok);
    f.window->Dispatch(Cmd::LoadParameters);
    // The chosen path, the DataName shown in the options dialog and the restored curve name all
    // survive the long path.
    EXPECT_EQ(f.state->ParameterFilePath, prm);
    EXPECT_EQ(original.toStdString(), data);
    EXPECT_EQ(f.state->Items[1].Name, "saved");
    EXPECT_EQ(boxes.shownTexts().last().toStdString(),
              "パラメータを" + prm + "から読み込みました。");
    EXPECT_FALSE(boxes.hadUnexpected());
}

// A settings file that could not be written was passed over without a word, on the save
// command and again on close (one failed write for every key).
TEST(PlovikAppWindow, UnwritableSettingsFileIsReportedOncePerSave) {
    OpenedWindow f;
    platform::ScriptedMessages boxes;
    platform::ScopedMessageService scope(boxes);
    HonouredFilePermissions rights;
    if (!rights.hold())
        SKIP_FOR_MACHINE_LIMIT(MachineLimit::FilePermissions);
    const std::string lockedFolder = f.Temp("locked");
    const std::string readOnly = f.Temp("read-only.ini");
    // A folder that takes no new file: the settings file cannot be made there.
    std::filesystem::create_directory(lockedFolder);
    std::ofstream(readOnly) << "[Plovik]\nDefPriSizeW=2\n";
    namespace fs = std::filesystem;
    fs::permissions(lockedFolder, fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(readOnly, fs::perms::owner_read);
    const struct {
        std::string ini;
        int error;
    } cases[] = {
        {lockedFolder + "/Plovik.ini", EACCES},
        {readOnly, EACCES},
        {f.Temp("missing/Plovik.ini"), ENOENT},
    };
    // 99 differs from the 2 stored in read-only.ini, so any write that did happen would change the
    // file's bytes.
    f.state->Settings.DefPriSizeW = 99;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        f.state->IniPath = c.ini;
        const std::string before = f.ReadBytes(c.ini);
        const QString expected =
            QString::fromStdString(c.ini + " の保管ができません．\n" + std::strerror(c.error));
        // Only the boxes shown from here on are compared, so each case is checked on its own.
        const qsizetype earlier = boxes.shownTexts().size();
        boxes.answer(platform::MsgAnswer::Ok);
        f.window->Dispatch(Cmd::SaveSettings);
        EXPECT_EQ(boxes.shownTexts().mid(earlier), QStringList(expected));
        boxes.answer(platform::MsgAnswer::Ok);
        f.window->show(); // a window the last case closed
        f.window->close();
        EXPECT_EQ(boxes.shownTexts().mid(earlier), QStringList({expected, expected})) << "on close";
        EXPECT_EQ(f.ReadBytes(c.ini), before);
    }
    EXPECT_FALSE(boxes.hadUnexpected());
    fs::permissions(lockedFolder, fs::perms::owner_all);
}

// Read mode 1 is set before the drop. The ramps.csv curves are appended after the two already
// shown, so "rise" becomes item 3. The second, nonexistent URL adds no items.
TEST(PlovikAppWindow, DroppedFileIsAppendedInTheLastReadMode) {
    OpenedWindow f;
    f.state->ReadMode = 1;
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(test::AppData("ramps.csv"))),
                  QUrl::fromLocalFile(QStringLiteral("/nonexistent/second.raw"))});
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window: outside a real drag the application filters drop events out.
    static_cast<QObject*>(f.window.get())->event(&drop);
    EXPECT_EQ(f.state->ItemCount, 4);
    EXPECT_EQ(f.state->Items[3].Name, "rise");
}

// The new text's dialog gets "注記" in field 880. The text is added as number 2 and follows the
// mouse (state 2); its magenta frame appears only once the mouse moves. A click drops it (state
// 1), stores the text and sets HariMode to 1.
TEST(PlovikAppWindow, NewTextFollowsTheMouseUntilDropped) {
    OpenedWindow f;
    f.answer = [](QDialog& d) {
        if (!qobject_cast<TextAnnotationDialog*>(&d))
            return AcceptDataDisplay(d);
        d.findChild<QLineEdit*>("880")->setText(QString::fromUtf8("注記"));
        Click(d, PlovikDialog::IDOK);
        return d.result();
    };
    f.window->Dispatch(Cmd::NewText);
    ASSERT_EQ(f.state->NumMoji, 2);
    EXPECT_EQ(f.state->TextEditState, 2);
    GraphView* view = f.window->View();
    const QPoint target = f.Device(0.5, 0.5);
    EXPECT_EQ(f.CountColour(view->Composed(), qRgb(255, 0, 255)), 0);
    QTest::mouseMove(view, target);
    EXPECT_GT(f.CountColour(view->Composed(), qRgb(255, 0, 255)), 0); // the moving frame
    QTest::mouseClick(view, Qt::LeftButton, {}, target);
    EXPECT_EQ(f.state->TextEditState, 1);
    EXPECT_EQ(f.state->MojiTable[2].Text, "注記");
    EXPECT_EQ(f.state->MojiTable[2].HariMode, 1);
    // Any repaint ends the selection.
    f.window->Dispatch(Cmd::Redraw);
    EXPECT_EQ(f.state->TextEditState, 0);
}

// A zoom region is dragged first, so its green frame is on screen. Starting a difference mark sets
// DiffMarkPending. The next mouse move must clear the green frame and draw magenta guides instead.
TEST(PlovikAppWindow, DifferenceMarkTakesTheRegionFrameAway) {
    OpenedWindow f;
    GraphView* view = f.window->View();
    const QPoint a = f.Device(0.25, 0.25), b = f.Device(0.75, 0.6);
    QTest::mousePress(view, Qt::LeftButton, {}, a);
    QTest::mouseMove(view, b);
    QTest::mouseRelease(view, Qt::LeftButton, {}, b);
    EXPECT_GT(f.CountColour(view->Composed(), qRgb(0, 255, 0)), 20);
    f.window->Dispatch(Cmd::NewDiffMark);
    ASSERT_EQ(f.state->DiffMarkPending, 1);
    QTest::mouseMove(view, f.Device(0.9, 0.4));
    // The green frame used to stay while the mark was placed.
    EXPECT_EQ(f.CountColour(view->Composed(), qRgb(0, 255, 0)), 0);
    EXPECT_GT(f.CountColour(view->Composed(), qRgb(255, 0, 255)), 20); // the guides
}

TEST(PlovikAppDialogs, DrawingConditionsAndFonts) {
    AppFixture f;
    PlovikState& s = *f.state;
    {
        DrawingConditionsDialog d(nullptr, s);
        // Button 868 sets SnmMode at once, and field 792 shows it.
        Click(d, 868);
        EXPECT_EQ(s.Settings.SnmMode, 1);
        EXPECT_EQ(d.fieldText(792), "1");
        d.setFieldText(792, QStringLiteral("0"));
        Click(d, PlovikDialog::FinishButton);
        EXPECT_EQ(d.result(), 0); // a ratio of 0 keeps the dialog open
        d.setFieldText(792, QStringLiteral("2"));
        // With 851 set to 0, DefPointCycle ends at 1 after the finish.
        d.setFieldText(851, QStringLiteral("0"));
        Click(d, PlovikDialog::FinishButton);
        EXPECT_EQ(d.result(), PlovikDialog::IDOK);
        EXPECT_EQ(s.Settings.RatioScr, 2);
        EXPECT_EQ(s.Settings.DefPointCycle, 1);
    }
    {
        // The height is held in tenths. 165 is shown as "16", and finishing writes the field back
        // as 160.
        s.Settings.TxtSca.Height = 165;
        GraphFontsDialog d(nullptr, s);
        EXPECT_EQ(d.fieldText(803), "16");
        Click(d, 807);
        EXPECT_EQ(s.Settings.TxtSca.Italic, 1);
        Click(d, PlovikDialog::FinishButton);
        EXPECT_EQ(d.result(), GraphFontsDialog::Finished);
        EXPECT_EQ(s.Settings.TxtSca.Height, 160);
    }
    {
        // Repeat count 2 with period 0 is reported by the dialog's constructor, before anything is
        // clicked.
        s.RepeatCount = 2;
        s.Period = 0;
        platform::ScriptedMessages boxes;
        platform::ScopedMessageService scope(boxes);
        DrawingConditionsDialog d(nullptr, s);
        ASSERT_EQ(boxes.shownTexts().size(), 1);
        EXPECT_TRUE(
            boxes.shownTexts()[0].startsWith(QString::fromUtf8("リピート（アイパターン）")));
    }
}

TEST(PlovikAppDialogs, ItemDialogCancelRestoresAndStays) {
    OpenedWindow f;
    PlovikState& s = *f.state;
    s.Items[2].Select = 1;
    // Attributes dialog for curve 1. Button 706 sets colour 6 at once, Cancel restores the colour
    // but leaves the dialog open (result 0), and 302 applies the typed Y offset and moves to curve
    // 2, selected above.
    CurveAttributesDialog d(nullptr, s, 1);
    const int colour = s.Items[1].Color;
    Click(d, 706);
    EXPECT_EQ(s.Items[1].Color, 6);
    Click(d, PlovikDialog::IDCANCEL);
    EXPECT_EQ(s.Items[1].Color, colour);
    EXPECT_EQ(d.result(), 0);
    d.setFieldText(751, QStringLiteral("0.25"));
    Click(d, 302); // on to the next selected curve, taking the offset
    EXPECT_FLOAT_EQ(s.Items[1].Yoff, 0.25f);
    EXPECT_EQ(d.Item(), 2);
}

TEST(PlovikAppDialogs, ParameterFileDialogListsATypedPattern) {
    AppFixture f;
    PlovikState& s = *f.state;
    QDir(QString::fromStdString(f.Temp(""))).mkdir("sub");
    std::ofstream(f.Temp("sub/a.prm")) << "[Plovik_GLOBAL]\n";
    std::ofstream(f.Temp("sub/b.txt")) << "x\n";
    platform::ScriptedMessages boxes;
    platform::ScopedMessageService scope(boxes);
    ParameterFileDialog d(nullptr, s);
    // A typed pattern is split: the mask is stored as the default spec and only matching files of
    // that folder are listed, so b.txt is left out.
    d.setFieldText(401, QString::fromStdString(f.Temp("sub/*.prm")));
    d.Read();
    EXPECT_EQ(s.Settings.DefFileSpecPrm, "*.prm");
    auto* files = d.findChild<QListWidget*>("404");
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), "a.prm");
    d.setFieldText(401, QString());
    d.Read();
    EXPECT_EQ(boxes.shownTexts().value(0), QString::fromUtf8("ファイル名の指定がありません．"));
    // A bare name is taken from the listed folder, which becomes the default path with a trailing
    // slash.
    d.setFieldText(401, QStringLiteral("a.prm"));
    d.Read();
    EXPECT_EQ(d.result(), PlovikDialog::IDOK);
    EXPECT_EQ(s.ParameterFilePath, f.Temp("sub/a.prm"));
    EXPECT_EQ(s.Settings.DefPath, f.Temp("sub/"));
}

TEST(PlovikAppDialogs, AboutShowsVersionAndMemory) {
    AppFixture f;
    // 41,943,040 bytes divided by 1024 gives the 40960K shown in label 117.
    f.state->Data.DataSize = 41943040;
    AboutDialog d(nullptr, *f.state);
    EXPECT_EQ(d.Control<QLabel>(125)->text(), "Plovik Ver2.03");
    EXPECT_EQ(d.Control<QLabel>(116)->text(),
              QString::fromUtf8("最大項目数 2001 ｘ 最大データ数 100000000"));
    EXPECT_EQ(d.Control<QLabel>(117)->text(),
              QString::fromUtf8("データメモリ　40960Kバイト確保中"));
}

TEST(PlovikAppDialogs, PrintSettingsRefuseSmallSizes) {
    AppFixture f;
    PlovikState& s = *f.state;
    PrintSettingsDialog d(nullptr, s);
    // Field 763 starts at 253. A width of 9 is refused, and the field is reset to 253. Button 760
    // sets field 764 to 187. 10 by 10 is accepted, and field 767 becomes the title.
    EXPECT_EQ(d.fieldText(763), "253");
    d.setFieldText(763, QStringLiteral("9"));
    d.setFieldText(764, QStringLiteral("200"));
    Click(d, PlovikDialog::FinishButton);
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(d.fieldText(763), "253");
    Click(d, 760);
    EXPECT_EQ(d.fieldText(764), "187");
    d.setFieldText(763, QStringLiteral("10"));
    d.setFieldText(764, QStringLiteral("10"));
    d.setFieldText(767, QStringLiteral("My plot"));
    Click(d, PlovikDialog::FinishButton);
    EXPECT_EQ(d.result(), PlovikDialog::IDOK);
    EXPECT_EQ(s.Settings.DefPriSizeW, 10);
    EXPECT_EQ(s.Title, "My plot");
}

// A stored size of 20000 x 20000 used to build controls for the whole area (a minute, 1 GB).
TEST(PlovikAppDialogs, DataDisplayStoredSizeIsClampedToTheScreen) {
    OpenedWindow f;
    PlovikState& s = *f.state;
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // Each stored size is over the screen in one or both directions, INT_MAX included. The dialog
    // must still fit the available screen area.
    const struct { int w, h; } stored[] = {{20000, 20000}, {INT_MAX, 400}, {500, INT_MAX}};
    for (const auto& c : stored) {
        s.Settings.xSetteiWindow = c.w;
        s.Settings.ySetteiWindow = c.h;
        DataDisplayDialog d(nullptr, s);
        EXPECT_LE(d.width(), screen.width()) << c.w << "x" << c.h;
        EXPECT_LE(d.height(), screen.height()) << c.w << "x" << c.h;
    }
}

TEST(PlovikAppDialogs, DataDisplayGridPagesAndSampleClicks) {
    OpenedWindow f;
    PlovikState& s = *f.state;
    DataDisplayDialog d(nullptr, s);
    // DialogPoint converts dialog units to pixels. At 330x170 units the grid has 2 columns of 10
    // rows.
    const QPoint size = d.DialogPoint(330, 170);
    d.resize(size.x(), size.y());
    d.show();
    EXPECT_EQ(d.Columns(), 2);
    EXPECT_EQ(d.Rows(), 10);
    // Field 2001 holds the second curve's name, and 2002, with no curve left, shows "---".
    EXPECT_EQ(d.fieldText(2001, 49), "fall");
    EXPECT_EQ(d.fieldText(2002, 49), "---");
    // Command 302 (next page) leaves the first shown curve at 1, since two curves fit on one page.
    d.Command(302); // no second page with two curves
    EXPECT_EQ(d.First(), 1);

    s.Items[1].Select = 1;
    s.Items[1].Color = 7;
    const QRect box = d.SampleBox(0);
    const QPoint colourZone(box.left() + d.DialogPoint(15, 0).x(), box.center().y());
    QTest::mouseClick(&d, Qt::LeftButton, {}, colourZone);
    EXPECT_EQ(s.Items[1].Color, 1); // white steps on to blue, never black
    // A right click 35 units into the sample box steps the width back by one within 0 to 2 ((w +
    // 2) % 3, so 1 becomes 0 and 0 becomes 2) and leaves the line style alone.
    const QPoint lineZone(box.left() + d.DialogPoint(35, 0).x(), box.center().y());
    const int width = s.Items[1].Width, line = s.Items[1].Line;
    QTest::mouseClick(&d, Qt::RightButton, {}, lineZone);
    EXPECT_EQ(s.Items[1].Width, (width + 2) % 3);
    EXPECT_EQ(s.Items[1].Line, line);

    d.findChild<QLineEdit*>("2000")->setText("typed");
    // Command 850 (select all) refills the name fields from the state, so the typed text gives way
    // to "rise".
    d.Command(850);
    EXPECT_EQ(d.fieldText(2000, 49), "rise");
}

// The panel grey covers over a quarter of the dialog, and the selected curve's sample box holds
// red pixels. Each listed button is visible and lies fully inside the dialog.
TEST(PlovikAppDialogs, DataDisplayPaintsPanelRowsAndButtons) {
    OpenedWindow f;
    PlovikState& s = *f.state;
    s.Items[1].Select = 1;
    DataDisplayDialog d(f.window.get(), s);
    d.show();
    const QImage image = d.grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(f.CountColour(image, PanelGrey), image.width() * image.height() / 4);
    // The selected curve's sample box carries its red axis mark.
    EXPECT_GT(f.CountColour(image.copy(d.SampleBox(0)), 0xFF0000), 0);
    for (int id : {301, 752, 643, 789, 850, 851, 302}) {
        auto* button = d.findChild<QPushButton*>(QString::number(id));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_TRUE(button->isVisible()) << id;
        EXPECT_TRUE(d.rect().contains(button->geometry())) << id;
    }
}

} // namespace
} // namespace plovik
