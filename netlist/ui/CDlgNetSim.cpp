/*
 * Runs the netlist-and-external-command dialog: BuildControls lays out the controls, LoadSettings
 * reads the "ExtCom" values from the profile, and UpdateData copies values between the controls
 * and the members in either direction. Most handlers take the controls into the members first, act
 * on the members, and show them again when they have changed them. MakeNetlist runs a NetlistRun
 * over the top cell with a ListLog, which mirrors the log into the list box while the run blocks
 * the event loop; m_bRunning stays set meanwhile, so closeEvent refuses to close. Commands are
 * built from their command line and Macros() by ExtComLaunch, and the close button writes the
 * format and the commands to the profile.
 */
#include "netlist/ui/CDlgNetSim.h"

#include "model/AppContext.h"
#include "model/CCircuit.h"
#include "model/CWordList.h"
#include "model/EditorProfile.h"
#include "model/Keywords.h"
#include "netlist/extcom/ExtComLaunch.h"
#include "netlist/extcom/NetSimTexts.h"
#include "netlist/run/NetlistLog.h"
#include "netlist/run/NetlistRun.h"
#include "netlist/ui/CDlgCdlFormat.h"
#include "netlist/ui/CDlgSpiceFormat.h"
#include "netlist/ui/CDlgVerilogFormat.h"
#include "netlist/ui/NetSimControls.h"
#include "platform/core/Messages.h"
#include "platform/core/Processes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace netlist {

using namespace NetSimControls;

// The run's log mirrored into the list box, newest line at the top. The run blocks the event
// loop, so the box is brought up to date and painted now and then while it goes on, not per
// line: every paint lays out all its lines again.
class CDlgNetSim::ListLog : public NetlistLog {
public:
    // A refresh that comes within this many milliseconds of the last one is skipped; its lines
    // wait for the next refresh or for the Flush at the end of the run.
    static constexpr int kRefreshIntervalMs = 100;

    explicit ListLog(QListWidget* list) : m_list(list) {
        // The view's own measure of one line gives the height of a line and the room beside
        // its text; each line is then measured once, as it comes (see NewItem).
        const QString sample = QStringLiteral("ネットリスト作成");
        m_list->addItem(sample);
        const QSize size = m_list->sizeHintForIndex(m_list->model()->index(0, 0));
        // The sample is added, measured and taken out again; takeItem hands the item back and
        // delete frees it, so the box starts empty.
        delete m_list->takeItem(0);
        m_rowHeight = size.height();
        // The room is what the view adds around the text: a hint 90 wide for a text 80 wide gives
        // 10, and every later line gets its own text width plus 10.
        m_textRoom = size.width() - m_list->fontMetrics().horizontalAdvance(sample);
    }

    void AddLine(const QString& line) override { NetlistLog::AddLine(line); }
    void RemoveTopLine() override {
        NetlistLog::RemoveTopLine();
        // The box may have shown the removed line: with 3 lines all shown, removing one leaves 2
        // lines and m_shown 2, and the next Flush deletes the box's top item.
        m_shown = std::min(m_shown, Lines().size());
    }
    void Clear() override {
        NetlistLog::Clear();
        // Log and box are emptied together, so Flush starts again from nothing.
        m_shown = 0;
        m_list->clear();
    }
    void Refresh() override {
        // A hidden dialog (an external command run from the menu) has nothing to show, and
        // no modal window would keep the other windows from closing underneath the run.
        if (!m_list->isVisible())
            return;
        // An invalid timer, on the first refresh or after Restart, lets the refresh through at
        // once.
        if (m_sinceRefresh.isValid() && m_sinceRefresh.elapsed() < kRefreshIntervalMs)
            return;
        Flush();
        m_list->repaint();
        // Lets the windows repaint and the window system see the program alive; the user's
        // input waits for the end of the run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The interval counts from the end of this refresh, so the time spent painting and
        // processing events does not shorten the next one.
        m_sinceRefresh.start();
    }

    // Brings the box up to date: lines only ever come and go at the top, so the oldest
    // m_shown lines of the log are in the box already.
    void Flush() {
        const QStringList& lines = Lines();
        // Items beyond m_shown are taken from the top, where the log dropped its lines.
        while (m_list->count() > m_shown)
            delete m_list->takeItem(0);
        // Only the lines above the shown ones are new: with 5 lines and m_shown 3, lines[1] and
        // then lines[0] go in at row 0, so lines[0] ends on top and m_shown becomes 5.
        for (qsizetype i = lines.size() - m_shown - 1; i >= 0; --i)
            m_list->insertItem(0, NewItem(lines[i]));
        m_shown = lines.size();
    }
    // The next refresh paints at once.
    void Restart() { m_sinceRefresh.invalidate(); }

private:
    // A line with its size set: left to the view, every layout would measure the text of
    // every line again.
    QListWidgetItem* NewItem(const QString& line) const {
        auto* item = new QListWidgetItem(line);
        item->setSizeHint(
            QSize(m_list->fontMetrics().horizontalAdvance(line) + m_textRoom, m_rowHeight));
        return item;
    }

    QListWidget* m_list;
    int m_rowHeight = 0;
    int m_textRoom = 0;
    // How many of the log's lines, counted from the oldest, the box shows.
    qsizetype m_shown = 0;
    QElapsedTimer m_sinceRefresh;
};

namespace {

// Restores the cursor however the run ends.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Fills in only the two choosers, with the plain file dialogs; registerEditor and execDialog stay
// as given, which is why OnView tests registerEditor before calling it.
CDlgNetSim::Services WithDefaults(CDlgNetSim::Services s) {
    if (!s.chooseFolder)
        s.chooseFolder = [](QWidget* parent, const QString& caption, const QString& initial) {
            return QFileDialog::getExistingDirectory(parent, caption, initial);
        };
    if (!s.chooseFile)
        s.chooseFile = [](QWidget* parent) { return QFileDialog::getOpenFileName(parent); };
    return s;
}

QPushButton* Button(const QString& text, int id) {
    auto* button = Named(new QPushButton(text), id);
    // Not auto-default, so a button with focus does not take Enter away from the default close
    // button.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* ReadOnlyEdit(int id) {
    QLineEdit* edit = Edit(id);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

// The netlist name starts as the cell name plus the SPICE extension, matching the SPICE format
// selected here.
CDlgNetSim::CDlgNetSim(model::CCircuit& top, model::AppContext& context,
                       model::EditorProfile& profile, QWidget* parent, Services services)
    : SettingsDialog(parent), m_top(top), m_strSchematicDir(top.m_strFolder),
      m_strSchematicName(top.m_strCellName),
      m_strNetlistName(top.m_strCellName + DefaultNetlistExtension(model::NetlistFormat::Spice)),
      m_nFormat(model::NetlistFormat::Spice), m_context(context), m_profile(profile),
      m_services(WithDefaults(std::move(services))) {
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("ネットリスト作成＆外部コマンド"));
    BuildControls();
    // After BuildControls, which creates the list box that ListLog mirrors into; LoadSettings
    // comes last because it fills the controls.
    m_log = std::make_unique<ListLog>(m_lbLog);
    LoadSettings();
}

CDlgNetSim::~CDlgNetSim() = default;

void CDlgNetSim::BuildControls() {
    m_editSchematicDir = ReadOnlyEdit(IDC_SCHEMATIC_DIR);
    m_editSimDir = Edit(IDC_SIM_DIR);
    m_editSchematicName = ReadOnlyEdit(IDC_SCHEMATIC_NAME);
    m_editNetlistName = Edit(IDC_NETLIST_NAME);
    auto* browseSimDir = Button(QStringLiteral("参照..."), IDC_BROWSE_SIM_DIR);
    connect(browseSimDir, &QPushButton::clicked, this, &CDlgNetSim::OnBrowseSimDir);

    auto* names = new QGridLayout;
    names->addWidget(new QLabel(QStringLiteral("回路図ディレクトリ  $0 = ")), 0, 0);
    names->addWidget(m_editSchematicDir, 0, 1, 1, 2);
    names->addWidget(new QLabel(QStringLiteral("SIM ディレクトリ  $3 = ")), 1, 0);
    names->addWidget(m_editSimDir, 1, 1);
    names->addWidget(browseSimDir, 1, 2);
    names->addWidget(new QLabel(QStringLiteral("← $0を利用可能")), 1, 3);
    names->addWidget(new QLabel(QStringLiteral("回路図ファイル名  $1 = ")), 2, 0);
    names->addWidget(m_editSchematicName, 2, 1, 1, 2);
    names->addWidget(new QLabel(QStringLiteral("出力ネットリスト名  $2 = ")), 3, 0);
    names->addWidget(m_editNetlistName, 3, 1, 1, 2);

    auto* format = new QGroupBox(QStringLiteral("Format"));
    m_groupFormat = RadioGroup(format, IDC_FORMAT_SPICE,
                               {QStringLiteral("Spice"), QStringLiteral("CDL"),
                                QStringLiteral("Verilog"), QStringLiteral("EDIF2")});
    // EDIF2 is shown but cannot be chosen, and only the other three buttons rebuild the netlist
    // name.
    m_groupFormat->button(model::NetlistFormat::Edif2)->setEnabled(false);
    for (int f :
         {model::NetlistFormat::Spice, model::NetlistFormat::Cdl, model::NetlistFormat::Verilog})
        connect(m_groupFormat->button(f), &QAbstractButton::clicked, this,
                &CDlgNetSim::OnFormatChanged);

    auto* options = Button(QStringLiteral("詳細設定..."), IDC_FORMAT_OPTIONS);
    auto* make = Button(QStringLiteral("Make NetList"), IDC_MAKE_NETLIST);
    auto* view = Button(QStringLiteral("View"), IDC_VIEW);
    connect(options, &QPushButton::clicked, this, &CDlgNetSim::OnFormatOptions);
    connect(make, &QPushButton::clicked, this, &CDlgNetSim::OnMakeNetlist);
    connect(view, &QPushButton::clicked, this, &CDlgNetSim::OnView);
    auto* actions = new QVBoxLayout;
    actions->addWidget(options);
    actions->addWidget(make);
    actions->addWidget(view);
    actions->addStretch();

    m_lbLog = Named(new QListWidget, IDC_LOG);
    m_lbLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lbLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* netlistRow = new QHBoxLayout;
    netlistRow->addWidget(format);
    netlistRow->addLayout(actions);
    netlistRow->addWidget(m_lbLog, 1);
    auto* netlistPart = new QVBoxLayout;
    netlistPart->addLayout(names);
    netlistPart->addLayout(netlistRow);

    auto* commands = new QGridLayout;
    // Row i holds command i + 1; the handlers get that 1-based n and index the arrays with n - 1
    // again.
    for (int i = 0; i < ExtComSettings::kCommands; ++i) {
        const int n = i + 1;
        m_checkPreNet[i] = CheckBox(QString::number(n), kPreNetIds[i]);
        m_editExtCom[i] = Edit(kCommandIds[i]);
        auto* browse = Button(QStringLiteral("参照..."), kBrowseIds[i]);
        m_checkDos[i] = CheckBox(QString(), kDosIds[i]);
        m_btnRet[i] = CheckBox(QString(), kRetIds[i]);
        auto* run = Button(QStringLiteral("実行"), kRunIds[i]);
        connect(browse, &QPushButton::clicked, this, [this, n] { OnBrowseExtCom(n); });
        connect(m_checkDos[i], &QCheckBox::clicked, this, [this, n] { OnDosChanged(n); });
        connect(run, &QPushButton::clicked, this, [this, n] { OnRunExtCom(n); });
        commands->addWidget(m_checkPreNet[i], i, 0);
        commands->addWidget(m_editExtCom[i], i, 1);
        commands->addWidget(browse, i, 2);
        commands->addWidget(m_checkDos[i], i, 3);
        commands->addWidget(m_btnRet[i], i, 4);
        commands->addWidget(run, i, 5);
    }
    // The legends take the two rows below the last command.
    const int legendRow = ExtComSettings::kCommands;
    commands->addWidget(new QLabel(QStringLiteral("↑ 実行前にネットリストを作成")), legendRow, 0, 1,
                        2);
    commands->addWidget(new QLabel(QStringLiteral("DOS（コンソール）アプリケーション ↑")),
                        legendRow, 2, 1, 2, Qt::AlignRight);
    commands->addWidget(new QLabel(QStringLiteral("終了時に、DOS窓を残す↑")), legendRow + 1, 3, 1,
                        3);
    commands->setColumnStretch(1, 1);

    auto* close = Named(new QPushButton(QStringLiteral("閉じる")), IDC_CLOSE);
    // Enter closes through OnCloseButton, which stores the settings; Cancel rejects and stores
    // nothing.
    close->setDefault(true);
    auto* cancel = Button(QStringLiteral("キャンセル"), IDCANCEL);
    connect(close, &QPushButton::clicked, this, &CDlgNetSim::OnCloseButton);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame(QStringLiteral("ネットリスト作成"), netlistPart));
    layout->addWidget(Frame(QStringLiteral("外部コマンド"), commands));
    layout->addLayout(buttons);
}

void CDlgNetSim::LoadSettings() {
    m_extCom = ExtComSettings::Read(m_profile);
    // Reads the dos flags of m_extCom, not the boxes, so it can run before the boxes are filled.
    ApplyDosEnables();
    UpdateData(false);
}

void CDlgNetSim::UpdateData(bool save) {
    // Saving takes every control into the members, including the read-only schematic fields, which
    // the user cannot edit.
    if (save) {
        for (int i = 0; i < ExtComSettings::kCommands; ++i) {
            ExtComCommand& c = m_extCom.commands[i];
            c.command = m_editExtCom[i]->text();
            c.preNet = GetCheck(m_checkPreNet[i]);
            c.ret = GetCheck(m_btnRet[i]);
            c.dos = GetCheck(m_checkDos[i]);
        }
        m_strNetlistName = m_editNetlistName->text();
        m_strSchematicName = m_editSchematicName->text();
        GetRadio(m_groupFormat, &m_nFormat);
        m_extCom.simDir = m_editSimDir->text();
        m_strSchematicDir = m_editSchematicDir->text();
        return;
    }
    for (int i = 0; i < ExtComSettings::kCommands; ++i) {
        const ExtComCommand& c = m_extCom.commands[i];
        m_editExtCom[i]->setText(c.command);
        SetCheck(m_checkPreNet[i], c.preNet);
        SetCheck(m_btnRet[i], c.ret);
        SetCheck(m_checkDos[i], c.dos);
    }
    m_editNetlistName->setText(m_strNetlistName);
    m_editSchematicName->setText(m_strSchematicName);
    SetRadio(m_groupFormat, m_nFormat);
    m_editSimDir->setText(m_extCom.simDir);
    m_editSchematicDir->setText(m_strSchematicDir);
}

void CDlgNetSim::ApplyDosEnables() {
    for (int i = 0; i < ExtComSettings::kCommands; ++i)
        m_btnRet[i]->setEnabled(m_extCom.commands[i].dos != 0);
}

ExtComMacros CDlgNetSim::Macros() const {
    // The values of $0 … $3, in the order of their labels: schematic folder, schematic name,
    // netlist name, simulation folder.
    return {m_strSchematicDir, m_strSchematicName, m_strNetlistName, m_extCom.simDir};
}

int CDlgNetSim::MakeNetlist() {
    UpdateData(true);
    int result = 0;
    {
        // The cursor and m_bRunning are restored when this block ends, before the controls are
        // shown again, however the run leaves the block.
        WaitCursor wait;
        const QScopedValueRollback running(m_bRunning, true);
        // The first refresh of the run paints at once.
        m_log->Restart();
        // The selection information names its nets as the last netlist did.
        m_context.settings.NetlistType = m_nFormat;
        NetlistRun run(m_top, m_context.settings, m_nFormat, m_strNetlistName, *m_log);
        run.SetSimDir(m_extCom.simDir);
        run.SetSchematicDir(m_strSchematicDir);
        result = run.MakeNetlist();
        // Shows the lines that the last skipped refresh left out.
        m_log->Flush();
    }
    UpdateData(false);
    return result;
}

void CDlgNetSim::closeEvent(QCloseEvent* event) {
    // Ignored while m_bRunning is set, which MakeNetlist keeps set for the length of the run.
    if (m_bRunning)
        event->ignore();
    else
        SettingsDialog::closeEvent(event);
}

void CDlgNetSim::RunCommand(const QString& commandLine, int keepWindow, int makeNetlist,
                            int console) {
    // A console program runs with the editor's own standard streams: there is no console
    // window to open or keep, and the command is never handed to a shell.
    Q_UNUSED(keepWindow);
    Q_UNUSED(console);
    // When a netlist is wanted and MakeNetlist returns zero, the command is not started.
    if (makeNetlist && !MakeNetlist())
        return;
    ExtComLaunch::Build(commandLine, Macros()).StartOrReport();
}

void CDlgNetSim::RunExtCom(int n) {
    // at throws std::out_of_range for an n outside 1 … 5.
    const ExtComCommand& c = m_extCom.commands.at(n - 1);
    RunCommand(c.command, c.ret, c.preNet, c.dos);
}

void CDlgNetSim::OnRunExtCom(int n) {
    // Takes the controls first; the hidden dialog calls RunExtCom directly, with the members as
    // read from the profile.
    UpdateData(true);
    RunExtCom(n);
}

void CDlgNetSim::OnFormatChanged() {
    UpdateData(true);
    // The name is always rebuilt from the schematic name, so a netlist name typed by hand is lost
    // on a format change.
    m_strNetlistName = m_strSchematicName + DefaultNetlistExtension(m_nFormat);
    UpdateData(false);
}

void CDlgNetSim::OnFormatOptions() {
    // The options dialogs edit the shared settings of the context, the same ones the netlist run
    // is given.
    model::EditorSettings& settings = m_context.settings;
    std::unique_ptr<SettingsDialog> dialog;
    // Chosen by m_nFormat as last taken, which a format click keeps current through
    // OnFormatChanged.
    switch (m_nFormat) {
    case model::NetlistFormat::Spice:
        dialog = std::make_unique<CDlgSpiceFormat>(settings, m_profile, this);
        break;
    case model::NetlistFormat::Cdl:
        dialog = std::make_unique<CDlgCdlFormat>(settings, m_profile, this);
        break;
    case model::NetlistFormat::Verilog:
        dialog = std::make_unique<CDlgVerilogFormat>(settings, m_profile, this);
        break;
    default:
        platform::messageBox(QStringLiteral("この出力フォーマットには、詳細設定項目はありません"));
        return;
    }
    dialog->DoModal(m_services.execDialog);
}

void CDlgNetSim::OnMakeNetlist() {
    MakeNetlist();
}

QString CDlgNetSim::NetlistPathForView() const {
    model::CWordList folder;
    folder.SetText(m_extCom.simDir);
    // Only the first $0 is replaced: a folder of $0/sim with schematic folder /w/cells gives
    // /w/cells/sim, and the netlist name is then joined to it.
    folder.ReplaceFirst(QStringLiteral("$0"), m_strSchematicDir);
    return QDir(folder.GetText()).filePath(m_strNetlistName);
}

void CDlgNetSim::OnView() {
    UpdateData(true);
    // Without an editor the user is told, and is offered registration through the service if one
    // is set; the setting is then read again, and if it is still empty the method ends quietly.
    if (m_context.settings.Editor.isEmpty()) {
        platform::messageBox(
            QStringLiteral("このコマンドによりテキストエディタを自動的に立ち上げるためには、\n"
                           "テキストエディタの登録をする必要があります。\n"));
        if (m_services.registerEditor)
            m_services.registerEditor(this);
    }
    const QString editor = m_context.settings.Editor;
    if (editor.isEmpty())
        return;
    // A failed open reports either a missing file or an unset editor.
    if (!platform::openWithEditor(editor, NetlistPathForView()))
        platform::messageBox(QStringLiteral("ファイルが作成されていないか、または、"
                                            "テキストエディタの設定ができていません。\n\n"));
}

void CDlgNetSim::OnBrowseSimDir() {
    UpdateData(true);
    const QFileInfo entered(m_extCom.simDir);
    // An empty entry, or one that is not a folder, starts the chooser in the current directory.
    const QString initial = !m_extCom.simDir.isEmpty() && entered.isDir()
                                ? entered.absoluteFilePath()
                                : QDir::currentPath();
    const QString chosen = m_services.chooseFolder(
        this, QStringLiteral("シミュレーション実行ディレクトリ選択"), initial);
    // Cancel leaves the folder as it was.
    if (chosen.isEmpty())
        return;
    m_extCom.simDir = chosen;
    UpdateData(false);
}

void CDlgNetSim::BrowseCommandFile(QLineEdit* edit) {
    const QString path = m_services.chooseFile(this);
    // insert puts the path at the cursor and replaces any selection, so the text around it in the
    // command line stays.
    if (!path.isEmpty())
        edit->insert(path);
}

void CDlgNetSim::OnBrowseExtCom(int n) {
    BrowseCommandFile(m_editExtCom.at(n - 1));
}

void CDlgNetSim::OnDosChanged(int n) {
    UpdateData(true);
    // The dos flag, just taken from the box, decides whether the keep-window box is enabled.
    m_btnRet.at(n - 1)->setEnabled(m_extCom.commands.at(n - 1).dos != 0);
}

void CDlgNetSim::OnCloseButton() {
    UpdateData(true);
    model::EditorSettings& settings = m_context.settings;
    settings.NetlistType = m_nFormat;
    bool written = m_profile.WriteSetting(settings, &model::EditorSettings::NetlistType);
    // Write runs before the &&, so the commands are written even when writing the netlist type
    // failed; written is true only when both writes succeeded.
    written = m_extCom.Write(m_profile) && written;
    AcceptStored(written, m_profile);
}

} // namespace netlist
