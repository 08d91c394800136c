#include "plovik/app/PlovikWindow.h"

#include "platform/CNumber.h"
#include "platform/ClipboardPicture.h"
#include "platform/IniProfile.h"
#include "platform/Messages.h"
#include "platform/QPainterCanvas.h"
#include "plovik/app/AboutDialog.h"
#include "plovik/app/CommandIds.h"
#include "plovik/app/DrasetDialog.h"
#include "plovik/app/DrawAbortPoll.h"
#include "plovik/app/FsetDialog.h"
#include "plovik/app/GraphView.h"
#include "plovik/app/MojisetDialog.h"
#include "plovik/app/Open22Dialog.h"
#include "plovik/app/Open2Dialog.h"
#include "plovik/app/ProgressDialog.h"
#include "plovik/app/PsetDialog.h"
#include "plovik/app/SaveAsDialog.h"
#include "plovik/app/SensetDialog.h"
#include "plovik/app/SetteiDialog.h"
#include "plovik/app/ZsetDialog.h"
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

// Ends an export whose file could not be written; the previous file is left as it was.
bool ReportExportFailure(const std::string& exportName) {
    platform::messageBox(Utf8(platform::formatC("%s の保管ができません．", exportName.c_str())), {},
                         platform::MsgButtons::Ok, platform::MsgIcon::Warning);
    return false;
}

bool CanOpenForReading(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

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

// Commands that stay greyed until a graph has been shown.
constexpr int GraphCommands[] = {102, 103, 104, 107, 108, 118, 119, 122,
                                 123, 128, 129, 130, 145, 146, 147, 201};

} // namespace

PlovikWindow::PlovikWindow(PlovikState& state, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_view(new GraphView(state, this)) {
    setWindowTitle(QStringLiteral("XG for Win3"));
    setCentralWidget(m_view);
    setAcceptDrops(true);
    m_runDialog = [](QDialog& dialog) { return dialog.exec(); };
    m_choosePrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    m_chooseFile = [this](int format, std::string& path) {
        QString filter;
        if (format == 1)
            filter = QString::fromUtf8("Spice3 RAW形式 (*.raw)");
        else if (format == 2)
            filter = QString::fromUtf8("CSV形式 (*.csv*)");
        else
            filter = QString::fromUtf8("HSPICE .print出力形式 (*.lis)");
        filter += QString::fromUtf8(";;全てのファイル (*)");
        const QString start = Utf8(m_state.Settings.DefPath + path);
        const QString chosen = QFileDialog::getOpenFileName(
            this, QString::fromUtf8("ファイル読み込み"), start, filter);
        if (chosen.isEmpty())
            return false;
        path = chosen.toStdString();
        return true;
    };
    m_view->SetAnnotationDialogs(this);
    connect(m_view, &GraphView::aboutToRedraw, this, &PlovikWindow::UpdateCommandStates);
    connect(m_view, &GraphView::captionChanged, this, &QWidget::setWindowTitle);
    BuildMenus();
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

QMenu* PlovikWindow::AddMenu(QMenu* parent, const QString& caption) {
    return parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
}

void PlovikWindow::AddCommand(QMenu* menu, int id, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { Dispatch(id); });
    m_actions[id] = action;
}

void PlovikWindow::BuildMenus() {
    QMenu* file = AddMenu(nullptr, Caption("ファイル", 'F', "ﾌ"));
    const char* formats[] = {"HSPICE .print 形式", "SPICE3形式 (*.raw)", "CSV形式 (*.csv)"};
    QMenu* newRead = AddMenu(file, QString::fromUtf8("新規読み込み"));
    QMenu* appendRead = AddMenu(file, QString::fromUtf8("追加読み込み"));
    const int newIds[] = {cmd::ReadHspice, cmd::ReadRaw, cmd::ReadCsv};
    const int appendIds[] = {cmd::AppendHspice, cmd::AppendRaw, cmd::AppendCsv};
    for (int i = 0; i < 3; ++i) {
        AddCommand(newRead, newIds[i], QString::fromUtf8(formats[i]));
        AddCommand(appendRead, appendIds[i], QString::fromUtf8(formats[i]));
    }
    file->addSeparator();
    AddCommand(file, cmd::LoadParameters, Caption("パラメータ読み込み", 'A', "ｻ"));
    AddCommand(file, cmd::SaveParameters, Caption("パラメータ保管", 'R', "ﾁ"));
    file->addSeparator();
    QMenu* exportMenu = AddMenu(file, Caption("データエクスポート", 'S', "ﾎ"));
    AddCommand(exportMenu, cmd::ExportClipboard, Caption("クリップボードへ", 'C', "ｸ"));
    AddCommand(exportMenu, cmd::ExportQdl, Caption("QDL(QDX)へ", 'J', "ｼ"));
    AddCommand(file, cmd::Print, Caption("印刷", 'P', "ｲ"));
    file->addSeparator();
    file->addSeparator();
    AddCommand(file, cmd::Exit, Caption("終了", 'X', "ｼ"));

    QMenu* settings = AddMenu(nullptr, Caption("描画設定", 'S', "ｾ"));
    AddCommand(settings, cmd::DataDisplay, Caption("データ表示形式", 'D', "ﾃ"));
    AddCommand(settings, cmd::AxisRanges, Caption("XY軸設定", 'R', "ﾊ"));
    AddCommand(settings, cmd::DrawingConditions, Caption("描画条件", 'J', "ﾋ"));
    AddCommand(settings, cmd::Fonts, Caption("フォント設定", 'F', "ﾌ"));
    settings->addSeparator();
    AddCommand(settings, cmd::SaveSettings, Caption("システム設定保存", 'B', "ﾊ"));

    QMenu* zoom = AddMenu(nullptr, Caption("ズーム", 'Z', "ｽ"));
    AddCommand(zoom, cmd::ZoomIn, Caption("  イン", 'I', "ｲ"));
    AddCommand(zoom, cmd::ZoomOut, Caption("  アウト", 'O', "ｱ"));
    zoom->addSeparator();
    AddCommand(zoom, cmd::InitialView, Caption("初期画面", 'S', "ｼ"));

    QMenu* decorate = AddMenu(nullptr, Caption("修飾", 'G', "ｶ"));
    AddCommand(decorate, cmd::NewText, Caption("文字入力", 'M', "ﾓ"));
    decorate->addSeparator();
    AddCommand(decorate, cmd::NewLine, Caption("線・矢印入力", 'S', "ｾ"));
    AddCommand(decorate, cmd::NewArc, Caption("円・円弧入力", 'C', "ｴ"));
    decorate->addSeparator();
    AddCommand(decorate, cmd::NewDiffMark, Caption("差分表示入力", 'D', "ｻ"));

    for (auto [id, caption] : {std::pair{cmd::Reload, QString::fromUtf8("再読み込み(&L)")},
                               std::pair{cmd::Redraw, Caption("再描画", 'R', "ｻ")}}) {
        QAction* action = menuBar()->addAction(caption);
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id = id] { Dispatch(id); });
        m_actions[id] = action;
    }

    QMenu* help = AddMenu(nullptr, Caption("ヘルプ", 'H', "ﾍ"));
    AddCommand(help, cmd::About, Caption("Plovikについて", 'A', "ﾆ") + QStringLiteral("..."));

    m_graphMenus = {settings, zoom, decorate};
    for (QMenu* menu : {file, settings, zoom, decorate, help})
        connect(menu, &QMenu::aboutToShow, this, &PlovikWindow::UpdateCommandStates);
}

QAction* PlovikWindow::Action(int id) const {
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void PlovikWindow::UpdateCommandStates() {
    const bool shown = m_state.GraphShown != 0;
    for (QMenu* menu : m_graphMenus)
        menu->menuAction()->setEnabled(shown);
    for (int id : GraphCommands)
        if (QAction* action = Action(id))
            action->setEnabled(shown);
}

int PlovikWindow::RunDialog(QDialog& dialog) {
    return m_runDialog(dialog);
}

void PlovikWindow::RedrawGraphWindow() {
    m_view->RedrawGraph();
}

void PlovikWindow::Dispatch(int id) {
    switch (id) {
    case cmd::ReadDefault:
    case cmd::ReadHspice:
        ReadCommand(0, 0);
        break;
    case cmd::ReadRaw:
        ReadCommand(1, 0);
        break;
    case cmd::ReadCsv:
        ReadCommand(2, 0);
        break;
    case cmd::AppendHspice:
        ReadCommand(0, 1);
        break;
    case cmd::AppendRaw:
        ReadCommand(1, 1);
        break;
    case cmd::AppendCsv:
        ReadCommand(2, 1);
        break;
    case cmd::Reload:
        m_state.ReadMode = -1;
        RunReadProcedure();
        break;
    case cmd::OpenNamedFile:
        OpenNamedFile(m_state.CommandLineName);
        break;
    case cmd::LoadParameters:
        LoadParametersCommand();
        break;
    case cmd::SaveParameters:
        SaveParametersCommand();
        break;
    case cmd::ExportClipboard:
        m_state.ExportKind = 1;
        ExportGraph({});
        break;
    case cmd::ExportWmf:
        ExportCommand(2);
        break;
    case cmd::ExportQdl:
        ExportCommand(3);
        break;
    case cmd::Print:
        PrintCommand();
        break;
    case cmd::Exit:
        close();
        break;
    case cmd::DataDisplay:
        DataDisplayFlow();
        break;
    case cmd::AxisRanges:
        AxisRangeCommand();
        break;
    case cmd::DrawingConditions:
        DrawingConditionsCommand();
        break;
    case cmd::Fonts:
        FontCommand();
        break;
    case cmd::SaveSettings:
        SaveSettingsCommand();
        break;
    case cmd::ZoomIn:
    case cmd::ZoomOut:
    case cmd::InitialView:
        ZoomCommand(id);
        break;
    case cmd::NewText:
        NewTextCommand(m_state, *this);
        m_view->RefreshPicture();
        break;
    case cmd::NewLine:
    case cmd::NewArc:
        NewSengaCommand(m_state, *this, id == cmd::NewArc);
        m_view->RefreshPicture();
        break;
    case cmd::NewDiffMark:
        NewDiffMarkCommand(m_state);
        m_view->RefreshPicture();
        break;
    case cmd::ToggleCopyOnDrop:
        m_state.CopyOnDrop = !m_state.CopyOnDrop;
        break;
    case cmd::Redraw:
        RedrawGraphWindow();
        break;
    case cmd::About:
        AboutCommand();
        break;
    case cmd::WindowSize640:
        resize(QSize(640, 480) - (frameGeometry().size() - size()));
        break;
    default:
        break;
    }
}

void PlovikWindow::OpenNamedFile(const std::string& given) {
    const std::string name = RemoveQuotes(given);
    m_state.CommandLineName = name;
    if (!CanOpenForReading(name)) {
        ShowError(
            platform::formatC("エラー %s ファイルがオープンできませんでした．", name.c_str()));
        return;
    }
    m_state.ParameterFilePath = name;
    m_state.DataFileName = name;
    m_state.Settings.DataMode = DataModeForName(name, m_state.Settings.DataMode);
    RunReadProcedure();
}

void PlovikWindow::ReadCommand(int dataMode, int readMode) {
    m_state.Settings.DataMode = dataMode;
    m_state.ReadMode = readMode;
    if (ChooseDataFile(dataMode))
        RunReadProcedure();
}

bool PlovikWindow::ChooseDataFile(int format) {
    setAcceptDrops(false);
    std::string path = m_state.DataFileName;
    const bool chosen = m_chooseFile(format, path);
    setAcceptDrops(true);
    if (chosen) {
        m_state.DataFileName = path;
        if (!CanOpenForReading(path))
            ShowError(platform::formatC("エラー %d  %s ファイルがオープンできませんでした．", errno,
                                        path.c_str()));
        std::string folder, name;
        SplitFilePath(path, folder, name);
        m_state.Settings.DefPath = folder;
    }
    m_view->update();
    return chosen;
}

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

void PlovikWindow::DataDisplayFlow() {
    setAcceptDrops(false);
    {
        SetteiDialog dialog(this, m_state, m_runDialog);
        RunDialog(dialog);
    }
    setAcceptDrops(true);
    m_state.GraphShown = 1;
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
    ZsetDialog dialog(this, m_state);
    if (RunDialog(dialog) == dlg::IdCancel)
        return;
    m_state.ZoomDepth = 0;
    RedrawGraphWindow();
}

void PlovikWindow::DrawingConditionsCommand() {
    DrasetDialog dialog(this, m_state);
    if (RunDialog(dialog) != dlg::IdCancel)
        RedrawGraphWindow();
}

void PlovikWindow::FontCommand() {
    FsetDialog dialog(this, m_state);
    if (RunDialog(dialog) != dlg::IdCancel)
        RedrawGraphWindow();
}

void PlovikWindow::SaveSettingsCommand() {
    platform::IniProfile ini(m_state.IniPath);
    SettingsFile::SaveIniDefaults(m_state.Settings, ini);
}

void PlovikWindow::ZoomCommand(int id) {
    if (id == cmd::ZoomIn) {
        const std::string message = ZoomIn(m_state);
        if (!message.empty()) {
            ShowError(message);
            return;
        }
        RedrawGraphWindow();
    } else if (id == cmd::ZoomOut ? ZoomOut(m_state) : InitialView(m_state)) {
        RedrawGraphWindow();
    }
}

void PlovikWindow::ExportCommand(int kind) {
    m_state.ExportKind = kind;
    SaveAsDialog dialog(this, m_state, kind, m_exportName);
    if (RunDialog(dialog) != dlg::IdOk)
        return;
    m_exportName = dialog.ExportName();
    ExportGraph(dialog.OutputPath());
}

bool PlovikWindow::ExportGraph(const std::string& outputPath) {
    PlovikState& s = m_state;
    const int kind = s.ExportKind;
    WmfCanvas metafile;
    {
        WaitCursor wait;
        DrawGraphMetafile(metafile, s);
    }
    if (kind == 1) {
        const std::vector<std::uint8_t> bytes = metafile.Bytes();
        platform::putPictureOnClipboard(
            {QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())),
             ExportSvg(s), m_view->Picture()});
        ShowInfo("データをクリップボードに転送しました．", "Plovik -> Clip Board");
        return true;
    }
    if (kind == 2) {
        if (!metafile.SaveTo(outputPath))
            return ReportExportFailure(m_exportName);
        platform::messageBox(
            Utf8(platform::formatC("%s にメタファイルを保管しました。", outputPath.c_str())), {},
            platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return true;
    }
    // The temporary metafile lies beside the export, in the default folder.
    std::string folder, name;
    SplitFilePath(outputPath, folder, name);
    const std::string temp = folder + "Plovik_TEMP.WMF";
    if (!metafile.SaveTo(temp)) {
        platform::messageBox(QString::fromUtf8("Temporary Meta File の作成ができません．"), {},
                             platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return false;
    }
    // A drawing that could not be written whole is a failed export, not a converted one.
    if (!ConvertWmfFileToQdl(temp, outputPath))
        return ReportExportFailure(m_exportName);
    ShowInfo("線画データをQDL形式に変換しました．", "Plovik -> QDL");
    return true;
}

void PlovikWindow::PrintCommand() {
    PsetDialog settings(this, m_state);
    if (RunDialog(settings) == dlg::IdCancel)
        return;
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
    const int rx = printer.width(), ry = printer.height();
    const int sx = std::max(1, printer.widthMM()), sy = std::max(1, printer.heightMM());
    const int w = RoundHalfAway(float(rx) * float(s.Settings.DefPriSizeW) / float(sx));
    const int h = RoundHalfAway(float(ry) * float(s.Settings.DefPriSizeH) / float(sy));
    const platform::Point org = s.Settings.DefPriIchi == 1
                                    ? platform::Point{(rx - w) / 2, (ry - h) / 2}
                                    : platform::Point{(rx - w) / 10, (ry - h) / 10};
    platform::QPainterCanvas canvas(painter, true);
    canvas.setViewportExt({w, h});
    canvas.setWindowExt({int(PageWidth), -int(PageHeight)});
    canvas.setViewportOrg(org);
    canvas.setWindowOrg(GraphWindowOrg(s.Page));
    if (s.ItemCount != 0) {
        DrawTarget target;
        target.style = StylePrinter;
        target.viewportOrg = {org.x, org.y};
        target.viewportExt = {w, h};
        target.outputSize = {rx, ry};
        DrawAbortPoll poll;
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
    m_state.ExportKind = 4;
    SaveAsDialog dialog(this, m_state, 4, m_exportName);
    if (RunDialog(dialog) != dlg::IdOk)
        return;
    m_exportName = dialog.ExportName();
    bool saved;
    {
        WaitCursor wait;
        saved = SaveParameterFile(m_state, dialog.OutputPath());
    }
    if (!saved) {
        platform::messageBox(
            Utf8(platform::formatC("%s の保管ができません．", m_exportName.c_str())), {},
            platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return;
    }
    ShowInfo(platform::formatC("パラメータを%sに保存しました。", dialog.OutputPath().c_str()),
             "Plovik -> Parameter");
}

void PlovikWindow::LoadParametersCommand() {
    {
        Open2Dialog chooser(this, m_state);
        if (RunDialog(chooser) != dlg::IdOk)
            return;
    }
    const std::string path = m_state.ParameterFilePath;
    ReadParameterDataName(m_state, path);
    Open22Dialog options(this, m_state, m_loadOptions);
    if (RunDialog(options) != dlg::IdOk)
        return DataDisplayFlow();
    bool applied;
    {
        WaitCursor wait;
        applied = ApplyParameterFile(m_state, path, m_loadOptions);
    }
    if (applied)
        ShowInfo(platform::formatC("パラメータを%sから読み込みました。", path.c_str()),
                 "Parameter -> Plovik");
    DataDisplayFlow();
}

int PlovikWindow::EditText(PlovikState& state) {
    MojisetDialog dialog(this, state);
    return RunDialog(dialog);
}

int PlovikWindow::EditLine(PlovikState& state) {
    SensetDialog dialog(this, state);
    return RunDialog(dialog);
}

void PlovikWindow::closeEvent(QCloseEvent* event) {
    if (SettingsFile::SavesOnClose(m_state.Settings))
        SaveSettingsCommand();
    event->accept();
}

void PlovikWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void PlovikWindow::dropEvent(QDropEvent* event) {
    if (isMinimized())
        showNormal();
    const QList<QUrl> urls = event->mimeData()->urls();
    const QString name = urls.isEmpty() ? QString() : urls.first().toLocalFile().left(255);
    if (name.isEmpty()) {
        ShowError("エラー ドラッグ＆ドロップファイル名が取得できませんでした。"
                  "エクスプローラは管理者権限で実行してください．");
        return;
    }
    event->acceptProposedAction();
    m_state.CommandLineName = name.toStdString();
    Dispatch(cmd::OpenNamedFile);
}

} // namespace plovik
