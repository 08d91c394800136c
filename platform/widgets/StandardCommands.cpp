/*
 * Supplies the standard menu texts and keys of the framework command numbers, and builds the
 * window area's arrange commands from them. Standard looks up a row's number in one shared table
 * and overwrites only the text and keys, so the handler, update rule and all other fields come
 * from the caller.
 */
#include "platform/widgets/StandardCommands.h"

#include <QMdiArea>

#include <map>

namespace platform {

namespace {

struct Spelling {
    const char* text;
    QList<QKeySequence> keys;
};

const std::map<int, Spelling>& Spellings() {
    // Built once on first use and shared by every later call; Standard looks rows up in it by
    // number.
    static const std::map<int, Spelling> spellings{
        {Cmd::FileNew, {"新規作成(&N)", Keys(Qt::CTRL | Qt::Key_N)}},
        {Cmd::FileOpen, {"開く(&O)...", Keys(Qt::CTRL | Qt::Key_O)}},
        {Cmd::FileClose, {"閉じる(&C)", {}}},
        {Cmd::FileSave, {"上書き保存(&S)", Keys(Qt::CTRL | Qt::Key_S)}},
        {Cmd::FileSaveAs, {"名前を付けて保存(&A)...", {}}},
        {Cmd::FilePrint, {"印刷(&P)...", Keys(Qt::CTRL | Qt::Key_P)}},
        {Cmd::FilePrintPreview, {"印刷ﾌﾟﾚﾋﾞｭｰ(&V)", {}}},
        {Cmd::FilePrintSetup, {"ﾌﾟﾘﾝﾀの設定(&R)...", {}}},
        {Cmd::AppExit, {"ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", {}}},
        {Cmd::EditUndo, {"元に戻す(&U)", Keys(Qt::CTRL | Qt::Key_Z, Qt::ALT | Qt::Key_Backspace)}},
        {Cmd::EditCut, {"切り取り(&T)", Keys(Qt::CTRL | Qt::Key_X, Qt::SHIFT | Qt::Key_Delete)}},
        {Cmd::EditCopy, {"ｺﾋﾟｰ(&C)", Keys(Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert)}},
        {Cmd::EditPaste, {"貼り付け(&P)", Keys(Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert)}},
        {Cmd::ViewToolbar, {"ﾂｰﾙ ﾊﾞｰ(&T)", {}}},
        {Cmd::ViewStatusBar, {"ｽﾃｰﾀｽ ﾊﾞｰ(&S)", {}}},
        {Cmd::WindowNew, {"新しいｳｨﾝﾄﾞｳを開く(&N)", {}}},
        {Cmd::WindowCascade, {"重ねて表示(&C)", {}}},
        {Cmd::WindowTileHorz, {"並べて表示(&T)", {}}},
        {Cmd::WindowArrange, {"ｱｲｺﾝの整列(&A)", {}}},
    };
    return spellings;
}

} // namespace

Command Standard(Command row) {
    const auto it = Spellings().find(row.id);
    if (it == Spellings().end())
        return row;
    // The table's text and keys replace any the row gave, even when the table's keys are empty:
    // FileClose gets none.
    row.text = QString::fromUtf8(it->second.text);
    row.keys = it->second.keys;
    return row;
}

std::vector<Command> ArrangeCommands(QMdiArea* area, const std::function<void(CmdUI&)>& update) {
    // The arrange row has no handler, so running it only passes through the rule and the window's
    // before and after steps; area is captured as a pointer and must outlive the rows.
    return {
        Standard({.id = Cmd::WindowCascade,
                  .handler = [area] { area->cascadeSubWindows(); },
                  .update = update}),
        Standard({.id = Cmd::WindowTileHorz,
                  .handler = [area] { area->tileSubWindows(); },
                  .update = update}),
        Standard({.id = Cmd::WindowArrange, .update = update}),
    };
}

} // namespace platform
