// Designers who share one cell library: two programs on one cell, and a cell saved by another
// program while this one has it cached.
#include "tests/editor/EditorTestSupport.h"

#include "editor/CChildFrame.h"
#include "editor/CCirvoView.h"
#include "editor/CMainFrame.h"
#include "editor/CommandIds.h"
#include "model/CCircuit.h"
#include "netlist/ui/CDlgNetSim.h"
#include "platform/core/CheckedFile.h"
#include "platform/widgets/FrameworkCommands.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>

#include <climits>
#include <csignal>
#include <pwd.h>
#include <unistd.h>

namespace editor {

namespace {

QString ThisUser() {
    const passwd* account = ::getpwuid(::geteuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : QString::number(::geteuid());
}

QString ThisHost() {
    char name[HOST_NAME_MAX + 1] = {};
    ::gethostname(name, sizeof name - 1);
    return QString::fromLocal8Bit(name);
}

// The width of the p-channel transistor in the inverter's subcircuit of a SPICE netlist.
QString InverterPchWidth(const QString& netlist) {
    const QRegularExpression line(QStringLiteral(R"(\.SUBCKT inv [^\n]*\n(?:[^.][^\n]*\n)*?)"
                                                 R"(M\S* \S+ \S+ \S+ \S+ pch W=(\S+) )"));
    return line.match(netlist).captured(1);
}

// The cell's records as a save would write them.
QString CellText(const model::CCircuit& cell) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    cell.Serialize(buffer);
    return QString::fromUtf8(buffer.data());
}

// The example design in design/, with the example library as the library folder, opened by
// cirvo programs: this test's application (the first) and, where a test asks, a second one in
// the same process with its own cell cache and windows.
class EditorSharedCell : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        CopyExampleDesign();
        UseLibrary(*m_app);
    }

    void TearDown() override {
        m_second.reset();
        EditorTest::TearDown();
    }

    QString Design(const QString& name) const {
        return Folder() + QStringLiteral("design/") + name;
    }

    // The example library as the program's library folder, in its settings, which it reads
    // when it starts.
    static void UseLibrary(CCirvoApp& app) {
        app.Profile().WriteString(QStringLiteral("LibPath"), QStringLiteral("Lib0"),
                                  QStringLiteral(EXAMPLES_DIR "/cirvo/lib/"));
        app.Profile().WriteInt(QStringLiteral("LibPath"), QStringLiteral("NumLib"), 1);
        app.Context().LoadFrom(app.Profile());
    }

    // Starts the second program on path, with settings of its own.
    CCirvoApp& SecondProgram(const QString& path) {
        QDir(Folder()).mkpath(QStringLiteral("second"));
        m_second = std::make_unique<CCirvoApp>(Folder() + QStringLiteral("second/cirvo.ini"));
        UseLibrary(*m_second);
        m_second->execDialogHook = m_app->execDialogHook;
        EXPECT_TRUE(m_second->InitInstance({path}, true));
        ShowMainWindow(*m_second);
        return *m_second;
    }

    // What each program does, it does with its own cache and settings, as a process of its own.
    static CCirvoApp& Acting(CCirvoApp& app) {
        model::installApp(&app.Context());
        return app;
    }

    // Draws a wire from (x1, y) to (x2, y) in the program's active window.
    static void DrawWire(CCirvoApp& app, int x1, int x2, int y) {
        Acting(app);
        CCirvoView* view = app.MainFrame()->ActiveView();
        ASSERT_TRUE(app.MainFrame()->RunCommand(Cmd::DrawWire));
        const auto mouse = [view](QEvent::Type type, int x, int y) {
            const platform::Point d = view->CurrentMapping().toDevice(platform::Point{x, y});
            SendMouse(view->viewport(), type, Qt::LeftButton, QPoint(d.x, d.y));
        };
        mouse(QEvent::MouseButtonPress, x1, y);
        mouse(QEvent::MouseButtonRelease, x1, y);
        mouse(QEvent::MouseMove, x2 - 1, y);
        mouse(QEvent::MouseButtonPress, x2, y);
        mouse(QEvent::MouseButtonRelease, x2, y);
        mouse(QEvent::MouseButtonDblClick, x2, y);
        mouse(QEvent::MouseButtonRelease, x2, y);
    }

    static bool Save(CCirvoApp& app) {
        Acting(app);
        return app.MainFrame()->RunCommand(Cmd::FileSave) &&
               !app.MainFrame()->ActiveDocument()->IsModified();
    }

    static QString WireText(int x1, int x2, int y) {
        return QStringLiteral("Schema Wire {%1 %3} {%2 %3} ").arg(x1).arg(x2).arg(y);
    }

    // inv.trz with the width of its p-channel transistor replaced, written as a save of another
    // program writes it: a new file put in the old one's place.
    void SaveInverterWidthElsewhere(const QString& width) {
        QString text = ReadText(Design(QStringLiteral("inv.trz")));
        text.replace(QRegularExpression(QStringLiteral("-w \\{[^}]*\\}")),
                     QStringLiteral("-w {%1}").arg(width));
        ASSERT_TRUE(
            platform::CheckedFile::writeAll(Design(QStringLiteral("inv.trz")), text.toUtf8()));
    }

    // Makes the SPICE netlist of the active document of this test's program through the
    // netlist dialog and returns it.
    QString NetlistThroughTheDialog() {
        m_answerDialog = [this](QDialog& dialog) {
            if (!qobject_cast<netlist::CDlgNetSim*>(&dialog))
                return int(QDialog::Rejected);
            dialog.findChild<QLineEdit*>(QString::number(netlist::CDlgNetSim::IDC_SIM_DIR))
                ->setText(Folder() + QStringLiteral("sim"));
            dialog.findChild<QPushButton*>(QString::number(netlist::CDlgNetSim::IDC_MAKE_NETLIST))
                ->click();
            dialog.findChild<QPushButton*>(QString::number(netlist::CDlgNetSim::IDC_CLOSE))
                ->click();
            return dialog.result();
        };
        Acting(*m_app);
        m_app->MainFrame()->RunCommand(Cmd::NetSim);
        m_answerDialog = nullptr;
        const QString top = m_app->MainFrame()->ActiveDocument()->GetTitle();
        return ReadText(Folder() + QStringLiteral("sim/") + top + QStringLiteral(".sp"));
    }

    std::unique_ptr<CCirvoApp> m_second;
};

} // namespace

TEST_F(EditorSharedCell, TheSecondSaveOfOneCellAsksAndNoKeepsTheFirst) {
    // The second save silently put its version over the first's wire.
    const QString inv = Design(QStringLiteral("inv.trz"));
    ASSERT_TRUE(m_app->InitInstance({inv}, true));
    ShowMainWindow(*m_app);
    CCirvoApp& second = SecondProgram(inv);

    DrawWire(*m_app, 300, 400, 200);
    ASSERT_TRUE(Save(*m_app));
    EXPECT_TRUE(m_messages.shown().empty()) << m_messages.shownTexts().join('|').toStdString();
    ASSERT_TRUE(ReadText(inv).contains(WireText(300, 400, 200)));

    DrawWire(second, 300, 400, 300);
    m_messages.answer(platform::MsgAnswer::No);
    EXPECT_FALSE(Save(second));
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown()[0].text,
              inv + QStringLiteral("\nこのファイルは、読み込んだ後か保存した後に、ほかで変更されて"
                                   "います。\n上書きして保存しますか？"));
    EXPECT_EQ(platform::defaultAnswer(m_messages.shown()[0]), platform::MsgAnswer::No)
        << "the default keeps the file on the disk";
    EXPECT_TRUE(ReadText(inv).contains(WireText(300, 400, 200)));
    EXPECT_FALSE(ReadText(inv).contains(WireText(300, 400, 300)));
    EXPECT_TRUE(second.MainFrame()->ActiveDocument()->IsModified()) << "its wire is not saved";

    // Closing asks to save; the save asks again, and No keeps the window open.
    m_messages.answer(platform::MsgAnswer::Yes);
    m_messages.answer(platform::MsgAnswer::No);
    Acting(second);
    EXPECT_FALSE(second.CloseDocument(second.MainFrame()->ActiveDocument()));
    EXPECT_TRUE(ReadText(inv).contains(WireText(300, 400, 200)));

    // Yes saves over it; now the first program's next save is the one that asks.
    m_messages.answer(platform::MsgAnswer::Yes);
    EXPECT_TRUE(Save(second));
    EXPECT_TRUE(ReadText(inv).contains(WireText(300, 400, 300)));
    DrawWire(*m_app, 300, 400, 400);
    m_messages.answer(platform::MsgAnswer::No);
    EXPECT_FALSE(Save(*m_app));
    EXPECT_EQ(m_messages.shown().size(), 5u);
    EXPECT_FALSE(ReadText(inv).contains(WireText(300, 400, 400)));
    EXPECT_FALSE(m_messages.hadUnexpected());
}

TEST_F(EditorSharedCell, ASaveAsOntoAnOpenCellMakesThatCellsNextSaveAsk) {
    // The first program's next save put its own version back without a word.
    const QString inv = Design(QStringLiteral("inv.trz"));
    ASSERT_TRUE(m_app->InitInstance({inv}, true));
    ShowMainWindow(*m_app);
    CCirvoApp& second = SecondProgram(Design(QStringLiteral("nand2.trz")));
    DrawWire(*m_app, 300, 400, 200);

    Acting(second);
    second.saveFileNameHook = [&](const QString&) { return inv; };
    ASSERT_TRUE(second.MainFrame()->RunCommand(Cmd::FileSaveAs));
    const QString saved = ReadText(inv);
    ASSERT_TRUE(saved.contains(QStringLiteral("Schema Icon nmos"))) << saved.toStdString();

    m_messages.answer(platform::MsgAnswer::No);
    EXPECT_FALSE(Save(*m_app));
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_TRUE(m_messages.shown()[0].text.contains(QStringLiteral("ほかで変更されています")));
    EXPECT_EQ(ReadText(inv), saved);
    EXPECT_FALSE(m_messages.hadUnexpected());
}

TEST_F(EditorSharedCell, AnotherProgramWithTheCellOpenIsNamedAtOpenAndACrashedOneIsNot) {
    const QString inv = Design(QStringLiteral("inv.trz"));
    // The other program: cirvo itself, in a process of its own, with its own settings.
    const QString config = Folder() + QStringLiteral("other-config");
    QDir().mkpath(config + QStringLiteral("/Orvalis"));
    model::EditorProfile profile(config + QStringLiteral("/Orvalis/cirvo.ini"));
    profile.WriteInt(QStringLiteral("LibPath"), QStringLiteral("NumLib"), 1);
    profile.WriteString(QStringLiteral("LibPath"), QStringLiteral("Lib0"),
                        QStringLiteral(EXAMPLES_DIR "/cirvo/lib/"));
    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    other.setProcessEnvironment(env);
    other.start(QStringLiteral(CIRVO_PROGRAM), {inv});
    ASSERT_TRUE(other.waitForStarted());
    const QString marker = Folder() + QStringLiteral("design/.inv.trz#") + ThisHost() + QChar('#') +
                           QString::number(other.processId());
    // A hang guard only: the program marks the cell as soon as it has read it.
    for (int i = 0; i < 1200 && !QFileInfo(marker).isSymLink(); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFileInfo(marker).isSymLink()) << other.readAllStandardError().toStdString();

    // A Save As onto the cell asks, naming that program.
    ASSERT_TRUE(m_app->InitInstance({Design(QStringLiteral("nand2.trz"))}, true));
    m_app->saveFileNameHook = [&](const QString&) { return inv; };
    m_messages.answer(platform::MsgAnswer::No);
    EXPECT_FALSE(m_app->Documents().front()->DoSave({}));
    ASSERT_EQ(m_messages.shown().size(), 1u);
    const QString named = ThisUser() + QChar('@') + ThisHost() + QStringLiteral("（プロセス ") +
                          QString::number(other.processId()) + QStringLiteral("）");
    EXPECT_TRUE(m_messages.shown()[0].text.contains(named))
        << m_messages.shown()[0].text.toStdString();
    EXPECT_EQ(platform::defaultAnswer(m_messages.shown()[0]), platform::MsgAnswer::No);
    EXPECT_FALSE(ReadText(inv).contains(QStringLiteral("Schema Icon nmos {150 140}")));

    // Opening it tells who else has it open.
    m_messages.answer(platform::MsgAnswer::Ok);
    ASSERT_NE(m_app->OpenDocumentFile(inv), nullptr);
    ASSERT_EQ(m_messages.shown().size(), 2u);
    const QString notice = m_messages.shown()[1].text;
    EXPECT_TRUE(notice.contains(QStringLiteral("ほかのプログラムでも編集のために開かれています")))
        << notice.toStdString();
    EXPECT_TRUE(notice.contains(named)) << notice.toStdString();

    // The other program ends without a word: its marker no longer tells anything.
    ::kill(pid_t(other.processId()), SIGKILL);
    other.waitForFinished();
    for (CCirvoDoc* doc : m_app->Documents())
        m_app->CloseDocument(doc, false);
    ASSERT_NE(m_app->OpenDocumentFile(inv), nullptr);
    EXPECT_EQ(m_messages.shown().size(), 2u) << m_messages.shownTexts().join('|').toStdString();
    EXPECT_FALSE(QFileInfo(marker).isSymLink()) << "the stale marker is gone";
    EXPECT_FALSE(m_messages.hadUnexpected());
}

TEST_F(EditorSharedCell, ACellChangedOnDiskIsReadAgainBeforeItIsNetlistedOrShown) {
    // The cached cell kept W=2u in the netlist, in a reopened window and in its own window.
    ASSERT_TRUE(m_app->InitInstance({Design(QStringLiteral("top.trz"))}, true));
    ShowMainWindow(*m_app);
    ASSERT_EQ(InverterPchWidth(NetlistThroughTheDialog()), QStringLiteral("2u"));

    SaveInverterWidthElsewhere(QStringLiteral("5u"));
    const QString netlist = NetlistThroughTheDialog();
    EXPECT_EQ(InverterPchWidth(netlist), QStringLiteral("5u")) << netlist.toStdString();

    // Its own window shows the file as it is now, and, unedited, follows the file when this
    // program comes back to the front.
    CCirvoDoc* inv = m_app->OpenDocumentFile(Design(QStringLiteral("inv.trz")));
    ASSERT_NE(inv, nullptr);
    EXPECT_TRUE(CellText(*inv->m_pCircuit).contains(QStringLiteral("-w {5u}")));
    SaveInverterWidthElsewhere(QStringLiteral("7u"));
    m_app->ReadChangedCellsAgain();
    EXPECT_TRUE(CellText(*inv->m_pCircuit).contains(QStringLiteral("-w {7u}")));
    EXPECT_FALSE(inv->IsModified());
    EXPECT_FALSE(inv->CanUndo()) << "undo does not lead back to the file as it was before";

    // An edited window keeps its edits; its save is what asks.
    DrawWire(*m_app, 300, 400, 200);
    ASSERT_TRUE(inv->IsModified());
    SaveInverterWidthElsewhere(QStringLiteral("9u"));
    m_app->ReadChangedCellsAgain();
    EXPECT_TRUE(CellText(*inv->m_pCircuit).contains(QStringLiteral("-w {7u}")));
    EXPECT_TRUE(CellText(*inv->m_pCircuit).contains(WireText(300, 400, 200)));
    m_messages.answer(platform::MsgAnswer::No);
    EXPECT_FALSE(Save(*m_app));
    EXPECT_TRUE(ReadText(Design(QStringLiteral("inv.trz"))).contains(QStringLiteral("-w {9u}")));
    EXPECT_EQ(m_messages.shown().size(), 1u) << m_messages.shownTexts().join('|').toStdString();
    EXPECT_FALSE(m_messages.hadUnexpected());
}

} // namespace editor
