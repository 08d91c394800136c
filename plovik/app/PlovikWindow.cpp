/*
 * Runs the viewer's main window around a shared PlovikState, a GraphView and a command table. The
 * constructor registers every command with its handler and an optional update rule, then builds
 * the menus from command ids, so AddCommands must come first. Reading a data file, choosing
 * display items, zooming, exporting, printing and parameter files each go through modal dialogs
 * run by RunDialog, and most of them end by redrawing the view. Commands that need a graph stay
 * greyed until DataDisplayFlow sets GraphShown. Drag and drop is switched off while file-choosing
 * dialogs are open.
 */
#include "plovik/app/PlovikWindow.h"

#include "platform/core/CheckedFile.h"
#include "platform/core/Messages.h"
#include "platform/core/QPainterCanvas.h"
#include "platform/text/CNumber.h"
#include "platform/widgets/ClipboardPicture.h"
#include "plovik/app/AboutDialog.h"
#include "plovik/app/AxisRangesDialog.h"
#include "plovik/app/CommandIds.h"
#include "plovik/app/DataDisplayDialog.h"
#include "plovik/app/DrawAbortPoll.h"
#include "plovik/app/DrawingConditionsDialog.h"
#include "plovik/app/GraphFontsDialog.h"
#include "plovik/app/GraphView.h"
#include "plovik/app/LineDrawingDialog.h"
#include "plovik/app/OutputFileDialog.h"
#include "plovik/app/ParameterFileDialog.h"
#include "plovik/app/ParameterLoadOptionsDialog.h"
#include "plovik/app/PrintSettingsDialog.h"
#include "plovik/app/ProgressDialog.h"
#include "plovik/app/TextAnnotationDialog.h"
#include "plovik/core/AxisScales.h"
#include "plovik/core/CurveStyle.h"
#include "plovik/core/GraphDrawing.h"
#include "plovik/core/GraphExport.h"
#include "plovik/core/GraphPage.h"
#include "plovik/core/PlovikState.h"
#include "plovik/core/ProgramStart.h"
#include "plovik/core/ReadDataFile.h"
#include "plovik/core/SettingsFile.h"
#include "plovik/core/ViewZoom.h"
#include "plovik/core/WmfCanvas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace plovik {

namespace {

QString Utf8(const std::string& s) {
    return QString::fromStdString(s);
}

// A menu caption with its mnemonic letter and kana.
QString Caption(const char* text, char letter, const char* kana) {
    // Caption("終了", 'X', "ｼ") gives "終了(&Xｼ)", so X becomes the menu mnemonic.
    return QString::fromUtf8(text) + QStringLiteral("(&") + QChar(letter) +
           QString::fromUtf8(kana) + QStringLiteral(")");
}

void ShowError(const std::string& text) {
    platform::messageBox(Utf8(text), {}, platform::MsgButtons::Ok, platform::MsgIcon::Error);
}

void ShowInfo(const std::string& text, const char* caption) {
    platform::messageBox(Utf8(text), QString::fromUtf8(caption), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information);
}

// Ends a save (export, parameter or settings file) that could not be written; the previous
// file is left as it was.
bool ReportSaveFailure(const std::string& name) {
    platform::messageBox(platform::CheckedFile::withLastFailure(
                             Utf8(platform::formatC("%s の保管ができません．", name.c_str()))),
                         {}, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
    // Returns false so ExportGraph can return the failure directly.
    return false;
}

// Only checks that the file could be opened at this moment; the file is closed again at once, and
// the read itself opens it later.
bool CanOpenForReading(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

// Shows the wait cursor for its own lifetime, so the cursor is restored on every exit from the
// scope, early returns included.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The clipboard's vector picture: the export's drawing on its page, a unit being a hundredth
// of a millimetre.
QByteArray ExportSvg(PlovikState& state) {
    const PageLayout page = ExportPage(state);
    const QSize size(page.OutputSize.x, page.OutputSize.y);
    return platform::drawSvg(
        size,
        [&](QPaintDevice& device) {
            QPainter painter(&device);
            platform::QPainterCanvas canvas(painter);
            canvas.setViewportOrg({page.ViewportOrg.x, page.ViewportOrg.y});
            canvas.setViewportExt({page.ViewportExt.x, page.ViewportExt.y});
            DrawGraphExport(canvas, state, page);
        },
        2540);
}

} // namespace

PlovikWindow::PlovikWindow(PlovikState& state, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_view(new GraphView(state, this)), m_commands(this) {
    setWindowTitle(QStringLiteral("XG for Win3"));
    setCentralWidget(m_view);
    setAcceptDrops(true);
    // Dialogs, the printer choice and the file choice go through these three function objects
    // instead of calling Qt directly. By default they are plain modal exec calls.
    m_runDialog = [](QDialog& dialog) { return dialog.exec(); };
    m_choosePrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    m_chooseFile = [this](int format, std::string& path) {
        QString filter;
        // For example, the CSV format gives the filter "CSV形式 (*.csv*);;全てのファイル (*)". Any format
        // other than RAW or CSV is offered as an HSPICE listing.
        if (format == DataFormat::Spice3Raw)
            filter = QString::fromUtf8("Spice3 RAW形式 (*.raw)");
        else if (format == DataFormat::Csv)
            filter = QString::fromUtf8("CSV形式 (*.csv*)");
        else
            filter = QString::fromUtf8("HSPICE .print出力形式 (*.lis)");
        filter += QString::fromUtf8(";;全てのファイル (*)");
        const QString start = Utf8(m_state.Settings.DefPath + path);
        const QString chosen = QFileDialog::getOpenFileName(
            this, QString::fromUtf8("ファイル読み込み"), start, filter);
        // An empty result means the file dialog was cancelled; path is then left unchanged.
        if (chosen.isEmpty())
            return false;
        path = chosen.toStdString();
        return true;
    };
    m_view->SetAnnotationDialogs(this);
    // Menu states are refreshed before each redraw of the view, and the view's caption changes
    // become the window title.
    connect(m_view, &GraphView::aboutToRedraw, this, &PlovikWindow::UpdateCommandStates);
    connect(m_view, &GraphView::captionChanged, this, &QWidget::setWindowTitle);
    AddCommands();
    BuildMenus();
    // StartUp runs after the commands exist, and the first UpdateCommandStates follows it, so the
    // greying matches the state it set up.
    m_started = StartUp();
    UpdateCommandStates();
    resize(800, 600);
}

bool PlovikWindow::StartUp() {
    if (StartProgramState(m_state))
        return true;
    platform::messageBox(QString::fromUtf8("メインメモリが足りません !!"),
                         QString::fromUtf8("Plovik 起動不可エラー"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Warning);
    return false;
}

void PlovikWindow::AddCommands() {
    // Builds a handler that runs ReadCommand with the given data format and read mode. The menus
    // use read mode 0 for a new read and 1 for an append.
    const auto read = [this](int dataMode, int readMode) {
        return [this, dataMode, readMode] { ReadCommand(dataMode, readMode); };
    };
    const auto call = [this](void (PlovikWindow::*command)()) {
        return [this, command] { (this->*command)(); };
    };
    const auto zoom = [this](int id) { return [this, id] { ZoomCommand(id); }; };
    // Annotation handlers run their edit and then refresh the view's picture, whatever the edit
    // did.
    const auto annotate = [this](std::function<void()> edit) {
        return [this, edit] {
            edit();
            m_view->RefreshPicture();
        };
    };
    const QString formats[] = {QString::fromUtf8("HSPICE .print 形式"),
                               QString::fromUtf8("SPICE3形式 (*.raw)"),
                               QString::fromUtf8("CSV形式 (*.csv)")};
    // Commands without a menu item come from the command line, a dropped file or the
    // window's own messages. Those that need a graph stay greyed until one has been shown.
    const auto graphShown = [this](platform::CmdUI& ui) { ui.Enable(m_state.GraphShown != 0); };
    std::vector<platform::Command> rows{
        {.id = Cmd::ReadDefault, .handler = read(DataFormat::HspiceListing, 0)},
        {.id = Cmd::ReadHspice, .text = formats[0], .handler = read(DataFormat::HspiceListing, 0)},
        {.id = Cmd::ReadRaw, .text = formats[1], .handler = read(DataFormat::Spice3Raw, 0)},
        {.id = Cmd::ReadCsv, .text = formats[2], .handler = read(DataFormat::Csv, 0)},
        {.id = Cmd::OpenNamedFile, .handler = [this] { OpenNamedFile(m_state.CommandLineName); }},
        {.id = Cmd::Exit, .text = Caption("終了", 'X', "ｼ"), .handler = [this] { close(); }},
        {.id = Cmd::ZoomIn, .text = Caption("  イン", 'I', "ｲ"), .handler = zoom(Cmd::ZoomIn)},
        {.id = Cmd::ZoomOut, .text = Caption("  アウト", 'O', "ｱ"), .handler = zoom(Cmd::ZoomOut)},
        {.id = Cmd::InitialView,
         .text = Caption("初期画面", 'S', "ｼ"),
         .handler = zoom(Cmd::InitialView)},
        {.id = Cmd::NewText,
         .text = Caption("文字入力", 'M', "ﾓ"),
         .handler = annotate([this] { NewTextCommand(m_state, *this); })},
        {.id = Cmd::NewLine,
         .text = Caption("線・矢印入力", 'S', "ｾ"),
         .handler = annotate([this] { NewSengaCommand(m_state, *this, false); })},
        {.id = Cmd::NewArc,
         .text = Caption("円・円弧入力", 'C', "ｴ"),
         .handler = annotate([this] { NewSengaCommand(m_state, *this, true); })},
        {.id = Cmd::NewDiffMark,
         .text = Caption("差分表示入力", 'D', "ｻ"),
         .handler = annotate([this] { NewDiffMarkCommand(m_state); })},
        {.id = Cmd::ToggleCopyOnDrop,
         .handler = [this] { m_state.CopyOnDrop = !m_state.CopyOnDrop; }},
        {.id = Cmd::About,
         .text = Caption("Plovikについて", 'A', "ﾆ") + QStringLiteral("..."),
         .handler = call(&PlovikWindow::AboutCommand)},
        {.id = Cmd::WindowSize640,
         .handler = [this] { resize(QSize(640, 480) - (frameGeometry().size() - size())); }},
        {.id = Cmd::ExportClipboard,
         .text = Caption("クリップボードへ", 'C', "ｸ"),
         .handler =
             [this] {
                 // The clipboard export needs no file, so an empty path is passed.
                 m_state.ExportKind = 1;
                 ExportGraph({});
             },
         .update = graphShown},
        {.id = Cmd::ExportWmf, .handler = [this] { ExportCommand(2); }, .update = graphShown},
        {.id = Cmd::Print,
         .text = Caption("印刷", 'P', "ｲ"),
         .handler = call(&PlovikWindow::PrintCommand),
         .update = graphShown},
        {.id = Cmd::DataDisplay,
         .text = Caption("データ表示形式", 'D', "ﾃ"),
         .handler = call(&PlovikWindow::DataDisplayFlow),
         .update = graphShown},
        {.id = Cmd::AxisRanges,
         .text = Caption("XY軸設定", 'R', "ﾊ"),
         .handler = call(&PlovikWindow::AxisRangeCommand),
         .update = graphShown},
        {.id = Cmd::Reload,
         .text = QString::fromUtf8("再読み込み(&L)"),
         .handler =
             [this] {
                 // Read mode -1 marks a reload, which reads DataFileName again through the same
                 // loop as a new read.
                 m_state.ReadMode = -1;
                 RunReadProcedure();
             },
         .update = graphShown},
        {.id = Cmd::Redraw,
         .text = Caption("再描画", 'R', "ｻ"),
         .handler = call(&PlovikWindow::RedrawGraphWindow),
         .update = graphShown},
        {.id = Cmd::DrawingConditions,
         .text = Caption("描画条件", 'J', "ﾋ"),
         .handler = call(&PlovikWindow::DrawingConditionsCommand),
         .update = graphShown},
        {.id = Cmd::SaveSettings,
         .text = Caption("システム設定保存", 'B', "ﾊ"),
         .handler = call(&PlovikWindow::SaveSettingsCommand),
         .update = graphShown},
        {.id = Cmd::ExportQdl,
         .text = Caption("QDL(QDX)へ", 'J', "ｼ"),
         .handler = [this] { ExportCommand(3); },
         .update = graphShown},
        {.id = Cmd::SaveParameters,
         .text = Caption("パラメータ保管", 'R', "ﾁ"),
         .handler = call(&PlovikWindow::SaveParametersCommand),
         .update = graphShown},
        {.id = Cmd::LoadParameters,
         .text = Caption("パラメータ読み込み", 'A', "ｻ"),
         .handler = call(&PlovikWindow::LoadParametersCommand),
         .update = graphShown},
        {.id = Cmd::AppendHspice, .text = formats[0], .handler = read(0, 1), .update = graphShown},
        {.id = Cmd::AppendRaw, .text = formats[1], .handler = read(1, 1), .update = graphShown},
        {.id = Cmd::AppendCsv, .text = formats[2], .handler = read(2, 1), .update = graphShown},
        {.id = Cmd::Fonts,
         .text = Caption("フォント設定", 'F', "ﾌ"),
         .handler = call(&PlovikWindow::FontCommand),
         .update = graphShown},
    };
    for (platform::Command& command : rows)
        m_commands.Add(std::move(command));
}

void PlovikWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(Caption("ファイル", 'F', "ﾌ"));
    m_commands.AddTo(file->addMenu(QString::fromUtf8("新規読み込み")),
                     {Cmd::ReadHspice, Cmd::ReadRaw, Cmd::ReadCsv});
    m_commands.AddTo(file->addMenu(QString::fromUtf8("追加読み込み")),
                     {Cmd::AppendHspice, Cmd::AppendRaw, Cmd::AppendCsv});
    // The ids are looked up in the table AddCommands filled, so each one must already have been
    // added.
    m_commands.AddTo(file, {0, Cmd::LoadParameters, Cmd::SaveParameters, 0});
    m_commands.AddTo(file->addMenu(Caption("データエクスポート", 'S', "ﾎ")),
                     {Cmd::ExportClipboard, Cmd::ExportQdl});
    m_commands.AddTo(file, {Cmd::Print, 0, 0, Cmd::Exit});

    QMenu* settings = menuBar()->addMenu(Caption("描画設定", 'S', "ｾ"));
    m_commands.AddTo(settings, {Cmd::DataDisplay, Cmd::AxisRanges, Cmd::DrawingConditions,
                                Cmd::Fonts, 0, Cmd::SaveSettings});
    QMenu* zoom = menuBar()->addMenu(Caption("ズーム", 'Z', "ｽ"));
    m_commands.AddTo(zoom, {Cmd::ZoomIn, Cmd::ZoomOut, 0, Cmd::InitialView});
    QMenu* decorate = menuBar()->addMenu(Caption("修飾", 'G', "ｶ"));
    m_commands.AddTo(decorate, {Cmd::NewText, 0, Cmd::NewLine, Cmd::NewArc, 0, Cmd::NewDiffMark});
    // Reload and redraw act when chosen in the menu bar itself.
    m_commands.AddTo(menuBar(), {Cmd::Reload, Cmd::Redraw});
    QMenu* help = menuBar()->addMenu(Caption("ヘルプ", 'H', "ﾍ"));
    m_commands.AddTo(help, {Cmd::About});

    // Only these menus are greyed as a whole when no graph is shown; File and Help stay openable.
    m_graphMenus = {settings, zoom, decorate};
    for (QMenu* menu : {file, settings, zoom, decorate, help})
        connect(menu, &QMenu::aboutToShow, this, &PlovikWindow::UpdateCommandStates);
}

QAction* PlovikWindow::Action(int id) const {
    return m_commands.Action(id);
}

// First greys or enables the graph menus' titles, then lets each command's update rule set its own
// item.
void PlovikWindow::UpdateCommandStates() {
    const bool shown = m_state.GraphShown != 0;
    for (QMenu* menu : m_graphMenus)
        menu->menuAction()->setEnabled(shown);
    m_commands.Update();
}

int PlovikWindow::RunDialog(PlovikDialog& dialog) {
    return dialog.DoModal(m_runDialog);
}

void PlovikWindow::RedrawGraphWindow() {
    m_view->RedrawGraph();
}

void PlovikWindow::Dispatch(int id) {
    m_commands.Run(id);
}

void PlovikWindow::OpenNamedFile(const std::string& given) {
    // The stripped name is stored even when it cannot be opened, so a later OpenNamedFile dispatch
    // uses it.
    const std::string name = RemoveQuotes(given);
    m_state.CommandLineName = name;
    if (!CanOpenForReading(name)) {
        ShowError(
            platform::formatC("エラー %s ファイルがオープンできませんでした．", name.c_str()));
        return;
    }
    // The dropped or given file serves as both the data file and the parameter path, and its
    // format is chosen from the name by DataModeForName, which also receives the current mode.
    m_state.ParameterFilePath = name;
    m_state.DataFileName = name;
    m_state.Settings.DataMode = DataModeForName(name, m_state.Settings.DataMode);
    RunReadProcedure();
}

// Both the format and the read mode are set before the file dialog opens, so they stay changed
// even if the user cancels.
void PlovikWindow::ReadCommand(int dataMode, int readMode) {
    m_state.Settings.DataMode = dataMode;
    m_state.ReadMode = readMode;
    if (ChooseDataFile(dataMode))
        RunReadProcedure();
}

bool PlovikWindow::ChooseDataFile(int format) {
    // Drops are refused while the file dialog is open, so a dropped file cannot start a second
    // read meanwhile.
    setAcceptDrops(false);
    std::string path = m_state.DataFileName;
    const bool chosen = m_chooseFile(format, path);
    setAcceptDrops(true);
    if (chosen) {
        m_state.DataFileName = path;
        // An unopenable file is still stored and still counts as chosen; the message is only a
        // warning, and the read loop's outcome decides what follows. errno comes from the failed
        // fopen inside CanOpenForReading.
        if (!CanOpenForReading(path))
            ShowError(platform::formatC("エラー %d  %s ファイルがオープンできませんでした．", errno,
                                        path.c_str()));
        std::string folder, name;
        SplitFilePath(path, folder, name);
        // The chosen folder becomes DefPath, the start of the next file dialog.
        m_state.Settings.DefPath = folder;
    }
    m_view->update();
    return chosen;
}

// Reads until ReadDataFile gives an outcome other than NoData. NoData asks for another file in the
// same format and tries again, unless the user cancels. OpenFailed ends without a redraw.
void PlovikWindow::RunReadProcedure() {
    for (;;) {
        ReadOutcome outcome;
        {
            WaitCursor wait;
            ProgressDialog progress(this, m_state.DataFileName);
            progress.show();
            outcome = ReadDataFile(m_state, progress);
        }
        switch (outcome) {
        case ReadOutcome::OpenFailed:
            return;
        case ReadOutcome::NoData:
            if (!ChooseDataFile(m_state.Settings.DataMode))
                return;
            continue;
        case ReadOutcome::Redraw:
            setWindowTitle(Utf8(WindowCaption(m_state.CurrentDataName)));
            RedrawGraphWindow();
            return;
        case ReadOutcome::DataDisplay:
            setWindowTitle(Utf8(WindowCaption(m_state.CurrentDataName)));
            DataDisplayFlow();
            return;
        }
    }
}

// The dialog's result is not checked: every exit from the display dialog marks the graph as shown
// and redraws.
void PlovikWindow::DataDisplayFlow() {
    setAcceptDrops(false);
    {
        DataDisplayDialog dialog(this, m_state, m_runDialog);
        RunDialog(dialog);
    }
    setAcceptDrops(true);
    m_state.GraphShown = 1;
    // When YAxe2Mode() returns -1 and at least one selected item (Select 1) is plotted on axis 2,
    // the second Y range takes the first axis's mode and the scales are optimised once. Items are
    // indexed from 1 to ItemCount.
    if (m_state.YAxe2Mode() == -1) {
        for (int i = 1; i <= m_state.ItemCount; ++i) {
            if (m_state.Items[i].Select == 1 && m_state.Items[i].Yaxe == 2) {
                m_state.Y2Range.Mode = m_state.YAxeMode();
                OptimiseScales(m_state);
                break;
            }
        }
    }
    RedrawGraphWindow();
}

void PlovikWindow::AxisRangeCommand() {
    AxisRangesDialog dialog(this, m_state);
    // Any result other than IDCANCEL counts as new ranges, so the zoom depth goes back to 0 before
    // the redraw.
    if (RunDialog(dialog) == PlovikDialog::IDCANCEL)
        return;
    m_state.ZoomDepth = 0;
    RedrawGraphWindow();
}

void PlovikWindow::DrawingConditionsCommand() {
    DrawingConditionsDialog dialog(this, m_state);
    if (RunDialog(dialog) != PlovikDialog::IDCANCEL)
        RedrawGraphWindow();
}

void PlovikWindow::FontCommand() {
    GraphFontsDialog dialog(this, m_state);
    if (RunDialog(dialog) != PlovikDialog::IDCANCEL)
        RedrawGraphWindow();
}

void PlovikWindow::SaveSettingsCommand() {
    if (!SettingsFile::SaveIniDefaults(m_state.Settings, m_state.IniPath))
        ReportSaveFailure(m_state.IniPath);
}

void PlovikWindow::ZoomCommand(int id) {
    // ZoomIn reports failure as a message, where empty means success. ZoomOut and InitialView
    // instead return whether anything changed and a redraw is needed.
    if (id == Cmd::ZoomIn) {
        const std::string message = ZoomIn(m_state);
        if (!message.empty()) {
            ShowError(message);
            return;
        }
        RedrawGraphWindow();
    } else if (id == Cmd::ZoomOut ? ZoomOut(m_state) : InitialView(m_state)) {
        RedrawGraphWindow();
    }
}

void PlovikWindow::ExportCommand(int kind) {
    m_state.ExportKind = kind;
    OutputFileDialog dialog(this, m_state, kind, m_exportName);
    // Only IDOK continues. The name the dialog ended with is kept so that the next export dialog
    // starts from it.
    if (RunDialog(dialog) != PlovikDialog::IDOK)
        return;
    m_exportName = dialog.ExportName();
    ExportGraph(dialog.OutputPath());
}

bool PlovikWindow::ExportGraph(const std::string& outputPath) {
    PlovikState& s = m_state;
    const int kind = s.ExportKind;
    // Every export kind starts from one metafile drawing, made under the wait cursor. Kind 1 goes
    // to the clipboard, kind 2 goes to a metafile on disk, and any other kind is converted to QDL.
    WmfCanvas metafile;
    {
        WaitCursor wait;
        DrawGraphMetafile(metafile, s);
    }
    if (kind == 1) {
        const std::vector<std::uint8_t> bytes = metafile.Bytes();
        // The clipboard gets three forms of the same graph: the metafile bytes, an SVG drawn for
        // the export page, and the view's own picture.
        platform::putPictureOnClipboard(
            {QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())),
             ExportSvg(s), m_view->Picture()});
        ShowInfo("データをクリップボードに転送しました．", "Plovik -> Clip Board");
        return true;
    }
    if (kind == 2) {
        // On failure the message names m_exportName rather than the full path, and the function
        // returns false.
        if (!metafile.SaveTo(outputPath))
            return ReportSaveFailure(m_exportName);
        platform::messageBox(
            Utf8(platform::formatC("%s にメタファイルを保管しました。", outputPath.c_str())), {},
            platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return true;
    }
    // Converted from memory: a metafile written beside the export under a fixed name would
    // write through a link or over a file of the user's that carries that name.
    if (!ConvertWmfToQdlFile(metafile.Bytes(), outputPath))
        return ReportSaveFailure(m_exportName);
    ShowInfo("線画データをQDL形式に変換しました．", "Plovik -> QDL");
    return true;
}

void PlovikWindow::PrintCommand() {
    PrintSettingsDialog settings(this, m_state);
    if (RunDialog(settings) == PlovikDialog::IDCANCEL)
        return;
    // High resolution and landscape are set before the printer dialog, so the dialog opens with
    // them as defaults.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!m_choosePrinter(printer))
        return;
    PrintGraph(printer);
}

void PlovikWindow::PrintGraph(QPrinter& printer) {
    PlovikState& s = m_state;
    WaitCursor wait;
    printer.setDocName(Utf8(WindowCaption(s.DataFileName)));
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowError(platform::formatC("%sの印刷開始ができませんでした．%d %x", s.DataFileName.c_str(),
                                    0, 0u));
        return;
    }
    // Converts the print size from millimetres to printer pixels through the page's pixels per
    // millimetre. For example, 4960 pixels over 297 mm with DefPriSizeW 200 gives w = 3340. The
    // max(1, …) keeps a page that reports 0 mm from dividing by zero.
    const int rx = printer.width(), ry = printer.height();
    const int sx = std::max(1, printer.widthMM()), sy = std::max(1, printer.heightMM());
    const int w = RoundHalfAway(float(rx) * float(s.Settings.DefPriSizeW) / float(sx));
    const int h = RoundHalfAway(float(ry) * float(s.Settings.DefPriSizeH) / float(sy));
    // DefPriIchi 1 centres the graph; any other value places it a tenth of the spare space from
    // the top left. With rx 4960 and w 3340, x is 810 when centred and 162 otherwise.
    const platform::Point org = s.Settings.DefPriIchi == 1
                                    ? platform::Point{(rx - w) / 2, (ry - h) / 2}
                                    : platform::Point{(rx - w) / 10, (ry - h) / 10};
    platform::QPainterCanvas canvas(painter, true);
    canvas.setViewportExt({w, h});
    // The negative window height turns the y axis so that graph coordinates grow upwards on the
    // page.
    canvas.setWindowExt({int(PageWidth), -int(PageHeight)});
    canvas.setViewportOrg(org);
    canvas.setWindowOrg(GraphWindowOrg(s.Page));
    // With no data items the page is still started and ended, but nothing is drawn on it.
    if (s.ItemCount != 0) {
        DrawTarget target;
        target.style = StylePrinter;
        target.viewportOrg = {org.x, org.y};
        target.viewportExt = {w, h};
        target.outputSize = {rx, ry};
        DrawAbortPoll poll;
        // DrawGraph receives the abort poll through pollAbort, and printing clears the highlighted
        // item afterwards.
        target.pollAbort = [&poll] { return poll(); };
        DrawGraph(canvas, s, target);
        s.HighlightedItem = 0;
    }
    painter.end();
}

void PlovikWindow::AboutCommand() {
    AboutDialog dialog(this, m_state);
    RunDialog(dialog);
}

void PlovikWindow::SaveParametersCommand() {
    // Kind 4 tells the shared output dialog that a parameter file is being saved; its name is
    // remembered separately from the export name.
    m_state.ExportKind = 4;
    OutputFileDialog dialog(this, m_state, 4, m_parameterName);
    if (RunDialog(dialog) != PlovikDialog::IDOK)
        return;
    m_parameterName = dialog.ExportName();
    bool saved;
    {
        WaitCursor wait;
        saved = SaveParameterFile(m_state, dialog.OutputPath());
    }
    if (!saved) {
        ReportSaveFailure(m_parameterName);
        return;
    }
    ShowInfo(platform::formatC("パラメータを%sに保存しました。", dialog.OutputPath().c_str()),
             "Plovik -> Parameter");
}

void PlovikWindow::LoadParametersCommand() {
    {
        // The chooser's scope ends before the options dialog opens. On IDOK the chooser has left
        // the chosen file in ParameterFilePath, which is read next.
        ParameterFileDialog chooser(this, m_state);
        if (RunDialog(chooser) != PlovikDialog::IDOK)
            return;
    }
    const std::string path = m_state.ParameterFilePath;
    m_parameterName = std::filesystem::path(path).filename().string();
    // Fills in the data name recorded in the file, which the options dialog then shows.
    ReadParameterDataName(m_state, path);
    ParameterLoadOptionsDialog options(this, m_state, m_loadOptions);
    // Declining the options skips applying, but the display dialog still runs, as it does after a
    // load.
    if (RunDialog(options) != PlovikDialog::IDOK)
        return DataDisplayFlow();
    bool applied;
    {
        WaitCursor wait;
        applied = ApplyParameterFile(m_state, path, m_loadOptions);
    }
    // Success is reported only when ApplyParameterFile returns true; a failure shows nothing here.
    if (applied)
        ShowInfo(platform::formatC("パラメータを%sから読み込みました。", path.c_str()),
                 "Parameter -> Plovik");
    DataDisplayFlow();
}

// Entry used by the annotation commands, which receive this window; it returns the dialog's result
// to them.
int PlovikWindow::EditText(PlovikState& state) {
    TextAnnotationDialog dialog(this, state);
    return RunDialog(dialog);
}

int PlovikWindow::EditLine(PlovikState& state) {
    LineDrawingDialog dialog(this, state);
    return RunDialog(dialog);
}

void PlovikWindow::closeEvent(QCloseEvent* event) {
    // The window closes even if saving the settings fails; the failure is only reported.
    if (SettingsFile::SavesOnClose(m_state.Settings))
        SaveSettingsCommand();
    event->accept();
}

void PlovikWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry URLs are accepted; other data is refused.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void PlovikWindow::dropEvent(QDropEvent* event) {
    if (isMinimized())
        showNormal();
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first URL is used, as a local file path cut to 255 characters. A URL that is not a
    // local file gives an empty name.
    const QString name = urls.isEmpty() ? QString() : urls.first().toLocalFile().left(255);
    if (name.isEmpty()) {
        ShowError("エラー ドラッグ＆ドロップファイル名が取得できませんでした。"
                  "エクスプローラは管理者権限で実行してください．");
        return;
    }
    event->acceptProposedAction();
    m_state.CommandLineName = name.toStdString();
    // The drop goes through the same command as a name given on the command line.
    Dispatch(Cmd::OpenNamedFile);
}

} // namespace plovik
