#include "editor/MenuResources.h"

#include "editor/CommandIds.h"

#include <QHash>

namespace editor {

namespace MenuResources {

namespace {

MenuItem Sep() {
    return {0, {}};
}

std::vector<MenuItem> FileItems(bool document) {
    std::vector<MenuItem> items{{Cmd::FileNew, QStringLiteral("新規作成(&N)\tCtrl+N")},
                                {Cmd::FileOpen, QStringLiteral("開く(&O)...\tCtrl+O")}};
    if (document) {
        items.push_back({Cmd::FileClose, QStringLiteral("閉じる(&C)")});
        items.push_back({Cmd::FileSave, QStringLiteral("上書き保存(&S)\tCtrl+S")});
        items.push_back({Cmd::FileSaveAs, QStringLiteral("名前を付けて保存(&A)...")});
    }
    items.push_back(Sep());
    items.push_back({Cmd::ImportSpice, QStringLiteral("ネットリストのインポート(SPICE)...")});
    items.push_back({Cmd::ImportVerilog, QStringLiteral("ネットリストのインポート(Verilog)...")});
    items.push_back(Sep());
    if (document) {
        items.push_back({Cmd::NetSim, QStringLiteral("ネットリスト・外部コマンド設定(&E)..\tn")});
        const char* digits[] = {"１", "２", "３", "４", "５"};
        for (int n = 0; n < 5; ++n)
            items.push_back({Cmd::ExtCom1 + n, QStringLiteral("外部コマンド%1実行(&%2)\t%2")
                                                   .arg(QString::fromUtf8(digits[n]))
                                                   .arg(n + 1)});
        items.push_back(Sep());
        items.push_back({Cmd::FilePrint, QStringLiteral("印刷(&P)...\tCtrl+P")});
        items.push_back({Cmd::FilePrintPreview, QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ(&V)")});
    }
    items.push_back({Cmd::FilePrintSetup, QStringLiteral("ﾌﾟﾘﾝﾀの設定(&R)...")});
    items.push_back(Sep());
    items.push_back({Cmd::FileMruFirst, QStringLiteral("最新のﾌｧｲﾙ")});
    items.push_back(Sep());
    items.push_back({Cmd::AppExit, QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)")});
    return items;
}

std::vector<MenuPopup> MakeMainMenu() {
    return {
        {QStringLiteral("ﾌｧｲﾙ(&F)"), FileItems(false)},
        {QStringLiteral("表示(&V)"),
         {{Cmd::ViewToolbar, QStringLiteral("ﾂｰﾙ ﾊﾞｰ(&T)")},
          {Cmd::ViewStatusBar, QStringLiteral("ｽﾃｰﾀｽ ﾊﾞｰ(&S)")}}},
        {QStringLiteral("ﾍﾙﾌﾟ(&H)"),
         {{Cmd::HelpIndex, QStringLiteral("ﾄﾋﾟｯｸの検索(&H)")},
          Sep(),
          {Cmd::HomePage, QStringLiteral("Trazelホームページ(&W)")},
          {Cmd::AppAbout, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(cirvo)(&A)...")}}},
    };
}

std::vector<MenuPopup> MakeDocumentMenu() {
    return {
        {QStringLiteral("ﾌｧｲﾙ(&F)"), FileItems(true)},
        {QStringLiteral("編集(&E)"),
         {{Cmd::EditUndo, QStringLiteral("元に戻す(&U)\tCtrl+Z")},
          Sep(),
          {Cmd::EditCut, QStringLiteral("切り取り(&T)\tCtrl+X")},
          {Cmd::EditCopy, QStringLiteral("ｺﾋﾟｰ(&C)\tCtrl+C")},
          {Cmd::EditPaste, QStringLiteral("貼り付け(&P)\tCtrl+V")},
          Sep(),
          {Cmd::Delete, QStringLiteral("削除(&A)\td(DEL)")},
          {Cmd::Duplicate, QStringLiteral("複製(&I)\tc(Ctrl+D)")},
          {Cmd::SelectAll, QStringLiteral("すべて選択(&L)\tCtrl+A")},
          {Cmd::DeselectAll, QStringLiteral("すべて非選択(&B)\tu")},
          Sep(),
          {Cmd::Rotate, QStringLiteral("回転\tr")},
          {Cmd::MirrorY, QStringLiteral("上下ミラー反転\ty")},
          {Cmd::MirrorX, QStringLiteral("左右ミラー反転\tx")},
          {Cmd::ToBack, QStringLiteral("背面へ移動\tb")},
          {Cmd::ToFront, QStringLiteral("前面に移動\tShift+b")},
          Sep(),
          {Cmd::EnterChild, QStringLiteral("子セルに入る\te")},
          {Cmd::ReturnToParent, QStringLiteral("親セルに戻る\tShift+e")},
          Sep(),
          {Cmd::Reconnect, QStringLiteral("結線処理＆再描画\th")}}},
        {QStringLiteral("表示(&V)"),
         {{Cmd::ViewToolbar, QStringLiteral("ﾂｰﾙ ﾊﾞｰ(&T)")},
          {Cmd::ViewStatusBar, QStringLiteral("ｽﾃｰﾀｽ ﾊﾞｰ(&S)")},
          {Cmd::Grid, QStringLiteral("グリッド描画\tg")},
          {Cmd::Shadow3D, QStringLiteral("3D（影付）表示")},
          {Cmd::TerminalOrder, QStringLiteral("端子出力順表示")},
          Sep(),
          {Cmd::ZoomIn, QStringLiteral("ズーム・イン(&Z)\tz")},
          {Cmd::ZoomOut, QStringLiteral("ズームアウト(&O) \tShift-Z")},
          {Cmd::ZoomFit, QStringLiteral("エリアフィット(&F)\tv")},
          {Cmd::ZoomArea, QStringLiteral("ズーム・エリア\ta")},
          Sep(),
          {Cmd::LoadedCircuit, QStringLiteral("メモリ上の回路一覧")},
          Sep(),
          {Cmd::SelectionInfo, QStringLiteral("選択素子・ノード名表示\tq")},
          {Cmd::SelectByName, QStringLiteral("名前指定による選択\ts")}}},
        {QStringLiteral("設定(S)"),
         {{Cmd::LibPath, QStringLiteral("ライブラリパス(&L)...")},
          Sep(),
          {Cmd::EditorReg, QStringLiteral("テキストエディタの指定...(&E)")},
          {Cmd::Font, QStringLiteral("フォント(&F)...")},
          Sep()}},
        {QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"),
         {{Cmd::ViewSchema, QStringLiteral("回路図\tk")},
          {Cmd::ViewSymbol, QStringLiteral("シンボル図l\tk")},
          Sep(),
          {Cmd::WindowNew, QStringLiteral("新しいｳｨﾝﾄﾞｳを開く(&N)")},
          {Cmd::WindowCascade, QStringLiteral("重ねて表示(&C)")},
          {Cmd::WindowTileHorz, QStringLiteral("並べて表示(&T)")},
          {Cmd::WindowArrange, QStringLiteral("ｱｲｺﾝの整列(&A)")}}},
        {QStringLiteral("入力選択(&D)"),
         {{Cmd::DrawWire, QStringLiteral("配線\tw")},
          {Cmd::InsertIcon, QStringLiteral("アイコン呼出\ti")},
          {Cmd::InsertTerminal, QStringLiteral("端子\tShif-T")},
          Sep(),
          {Cmd::DrawLine, QStringLiteral("線描画\tl")},
          {Cmd::DrawRect, QStringLiteral("四角形描画")},
          {Cmd::DrawElli, QStringLiteral("円・円弧描画")},
          Sep(),
          {Cmd::InsertText, QStringLiteral("テキスト\tt")},
          {Cmd::InsertProperty, QStringLiteral("プロパティ\tp")},
          {Cmd::InsertNetlist, QStringLiteral("ネットリスト指定子\tf")}}},
        {QStringLiteral("ﾍﾙﾌﾟ(&H)"),
         {{Cmd::HomePage, QStringLiteral("Trazelホームページ(&W)")},
          {Cmd::AppAbout, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(cirvo) (&A)...")}}},
    };
}

} // namespace

const std::vector<MenuPopup>& MenuBar(int resource) {
    static const std::vector<MenuPopup> main = MakeMainMenu();
    static const std::vector<MenuPopup> document = MakeDocumentMenu();
    return resource == Res::MainMenu ? main : document;
}

const std::vector<MenuItem>& ContextMenu(int resource) {
    static const std::vector<MenuItem> schema{
        {Cmd::DrawWire, QStringLiteral("配線\tw")},
        {Cmd::InsertIcon, QStringLiteral("アイコン（部品）呼出\ti")},
        {Cmd::InsertTerminal, QStringLiteral("端子\tShif-T")},
        Sep(),
        {Cmd::DrawLine, QStringLiteral("ライン描画\tl")},
        {Cmd::DrawRect, QStringLiteral("四角形描画")},
        {Cmd::DrawElli, QStringLiteral("円・円弧描画")},
        {Cmd::InsertText, QStringLiteral("テキスト\tt")},
        Sep(),
        {Cmd::EnterChild, QStringLiteral("子セルに入る\te")},
        {Cmd::ReturnToParent, QStringLiteral("親セルに戻る\tShift+e")},
        Sep(),
        {Cmd::CancelMenu1, QStringLiteral("キャンセル")}};
    static const std::vector<MenuItem> symbol{
        {Cmd::InsertTerminal, QStringLiteral("端子\tShif-T")},
        Sep(),
        {Cmd::DrawLine, QStringLiteral("ライン描画\tl")},
        {Cmd::DrawRect, QStringLiteral("四角形描画")},
        {Cmd::DrawElli, QStringLiteral("円・円弧描画")},
        {Cmd::InsertText, QStringLiteral("テキスト\tt")},
        {Cmd::InsertProperty, QStringLiteral("プロパティ\tp")},
        {Cmd::InsertNetlist, QStringLiteral("ネットリスト指定子\tf")},
        Sep(),
        {Cmd::CancelMenu2, QStringLiteral("キャンセル")}};
    static const std::vector<MenuItem> selection{
        {Cmd::ToBack, QStringLiteral("背面へ移動\tb")},
        {Cmd::EnterChild, QStringLiteral("子セルに入る\te")},
        {Cmd::SelectionInfo, QStringLiteral("選択素子・ノード名表示\tq")},
        Sep(),
        {Cmd::CancelMenu3, QStringLiteral("キャンセル")}};
    switch (resource) {
    case Res::SymbolContextMenu:
        return symbol;
    case Res::SelectionContextMenu:
        return selection;
    default:
        return schema;
    }
}

const std::vector<Accelerator>& Accelerators() {
    using K = QKeySequence;
    static const std::vector<Accelerator> table{
        {K(Qt::CTRL | Qt::Key_N), Cmd::FileNew},
        {K(Qt::CTRL | Qt::Key_O), Cmd::FileOpen},
        {K(Qt::CTRL | Qt::Key_S), Cmd::FileSave},
        {K(Qt::CTRL | Qt::Key_P), Cmd::FilePrint},
        {K(Qt::CTRL | Qt::Key_Z), Cmd::EditUndo},
        {K(Qt::ALT | Qt::Key_Backspace), Cmd::EditUndo},
        {K(Qt::CTRL | Qt::Key_X), Cmd::EditCut},
        {K(Qt::SHIFT | Qt::Key_Delete), Cmd::EditCut},
        {K(Qt::CTRL | Qt::Key_C), Cmd::EditCopy},
        {K(Qt::CTRL | Qt::Key_Insert), Cmd::EditCopy},
        {K(Qt::CTRL | Qt::Key_V), Cmd::EditPaste},
        {K(Qt::SHIFT | Qt::Key_Insert), Cmd::EditPaste},
        {K(Qt::CTRL | Qt::Key_A), Cmd::SelectAll},
        {K(Qt::Key_F1), Cmd::HelpF1},
        {K(Qt::SHIFT | Qt::Key_F1), Cmd::ContextHelp},
        {K(Qt::Key_F6), Cmd::NextPane},
        {K(Qt::SHIFT | Qt::Key_F6), Cmd::PrevPane},
        {K(Qt::Key_N), Cmd::NetSim},
        {K(Qt::Key_C), Cmd::Duplicate},
        {K(Qt::CTRL | Qt::Key_D), Cmd::Duplicate},
        {K(Qt::Key_D), Cmd::Delete},
        {K(Qt::Key_Delete), Cmd::Delete},
        {K(Qt::Key_U), Cmd::DeselectAll},
        {K(Qt::Key_G), Cmd::Grid},
        {K(Qt::Key_F), Cmd::InsertNetlist},
        {K(Qt::Key_P), Cmd::InsertProperty},
        {K(Qt::SHIFT | Qt::Key_T), Cmd::InsertTerminal},
        {K(Qt::Key_T), Cmd::InsertText},
        {K(Qt::Key_W), Cmd::DrawWire},
        {K(Qt::Key_I), Cmd::InsertIcon},
        {K(Qt::Key_L), Cmd::DrawLine},
        {K(Qt::Key_B), Cmd::ToBack},
        {K(Qt::SHIFT | Qt::Key_B), Cmd::ToFront},
        {K(Qt::Key_E), Cmd::EnterChild},
        {K(Qt::SHIFT | Qt::Key_E), Cmd::ReturnToParent},
        {K(Qt::Key_H), Cmd::Reconnect},
        {K(Qt::Key_Q), Cmd::SelectionInfo},
        {K(Qt::Key_S), Cmd::SelectByName},
        {K(Qt::Key_A), Cmd::ZoomArea},
        {K(Qt::Key_V), Cmd::ZoomFit},
        {K(Qt::Key_Z), Cmd::ZoomIn},
        {K(Qt::SHIFT | Qt::Key_Z), Cmd::ZoomOut},
        {K(Qt::Key_Down), Cmd::ScrollDown},
        {K(Qt::Key_Left), Cmd::ScrollLeft},
        {K(Qt::Key_Right), Cmd::ScrollRight},
        {K(Qt::Key_Up), Cmd::ScrollUp},
    };
    return table;
}

const std::vector<int>& ToolbarButtons() {
    static const std::vector<int> buttons{Cmd::FileNew,
                                          Cmd::FileOpen,
                                          Cmd::FileSave,
                                          Cmd::FilePrintPreview,
                                          0,
                                          Cmd::NetSim,
                                          Cmd::ExtCom1,
                                          Cmd::ExtCom2,
                                          Cmd::ExtCom3,
                                          Cmd::ExtCom4,
                                          Cmd::ExtCom5,
                                          0,
                                          Cmd::Reconnect,
                                          Cmd::EditCut,
                                          Cmd::EditCopy,
                                          Cmd::EditPaste,
                                          0,
                                          Cmd::ViewSchema,
                                          Cmd::ViewSymbol,
                                          0,
                                          Cmd::DrawWire,
                                          Cmd::InsertIcon,
                                          Cmd::InsertTerminal,
                                          0,
                                          Cmd::DrawLine,
                                          Cmd::DrawRect,
                                          Cmd::DrawElli,
                                          Cmd::InsertText,
                                          0,
                                          Cmd::InsertProperty,
                                          Cmd::InsertNetlist,
                                          0,
                                          Cmd::ReturnToParent,
                                          Cmd::EnterChild,
                                          0,
                                          Cmd::ToBack,
                                          Cmd::ToFront,
                                          0,
                                          Cmd::ZoomArea,
                                          Cmd::ZoomFit,
                                          Cmd::ZoomIn,
                                          Cmd::ZoomOut,
                                          0,
                                          Cmd::SelectionInfo,
                                          0,
                                          Cmd::ContextHelp};
    return buttons;
}

QString CommandString(int id) {
    static const QHash<int, QString> strings{
        {Cmd::DrawLine, QStringLiteral("Line\nLine描画(L)")},
        {Cmd::DrawRect, QStringLiteral("Rectangle\n四角形描画")},
        {Cmd::DrawElli, QStringLiteral("Arc\n円／円弧描画")},
        {Cmd::DrawWire, QStringLiteral("Wire\n配線入力(W)")},
        {Cmd::InsertText, QStringLiteral("TEXT\nテキスト入力(T)")},
        {Cmd::InsertIcon, QStringLiteral("Icon Insert\n回路ブロック（アイコン）の挿入(I)")},
        {Cmd::ViewSchema, QStringLiteral("Edit Schema\n回路図編集画面へ(K)")},
        {Cmd::ViewSymbol, QStringLiteral("Edit Symbol\nシンボル編集画面へ(K)")},
        {Cmd::InsertProperty, QStringLiteral("Property\nプロパティ定義行の挿入(P)")},
        {Cmd::InsertTerminal, QStringLiteral("Terminal\nI/Oや電源端子の入力(Shift-T)")},
        {Cmd::ZoomIn, QStringLiteral("Zoom In\nZoom In(Z)")},
        {Cmd::ZoomOut, QStringLiteral("Zoom Out\nZoom Out(Shift-Z)")},
        {Cmd::ZoomFit, QStringLiteral("FIT ZONE\nFit Zone(V)")},
        {Cmd::EnterChild, QStringLiteral("子セルへ降りる\n子回路図へ降りる(E)")},
        {Cmd::ReturnToParent, QStringLiteral("親セルへ戻る\n親回路図へ戻る(Shift-E)")},
        {Cmd::ToBack, QStringLiteral("背面へ移動\n背面へ移動 (B)")},
        {Cmd::InsertNetlist, QStringLiteral("NETLIST Script\nネットリスト定義行入力(F)")},
        {Cmd::ScrollDown, QStringLiteral("下へ画面をスクロール\n画面を下へスクロール(↓)")},
        {Cmd::ScrollRight, QStringLiteral("右へ画面をスクロール\n画面を右へスクロール(→)")},
        {Cmd::ScrollLeft, QStringLiteral("左へ画面をスクロール\n画面を左へスクロール(←)")},
        {Cmd::ScrollUp, QStringLiteral("上へ画面をスクロール\n画面を上へスクロール(↑)")},
        {Cmd::ZoomArea, QStringLiteral("領域を指定してズームイン\nズーム・エリア(A)")},
        {Cmd::SelectionInfo, QStringLiteral("ネットリスト作成後の、素子名や、ノード名を確認できま"
                                            "す。\n素子・ノード情報表示")},
        {Cmd::EditorReg,
         QStringLiteral("ネットリストの確認等に使用する外部テキストエディタを指定します")},
        {Cmd::ToFront, QStringLiteral("前面へ移動\n前面へ移動(Shift-B)")},
        {Cmd::NetSim, QStringLiteral("ネットリスト作成・外部コマンド設定\nネットリスト作成・外部"
                                     "コマンド設定(n)")},
        {Cmd::Reconnect, QStringLiteral("再結線＆再描画\n再結線＆再描画(H)")},
        {Cmd::ExtCom1, QStringLiteral("外部コマンド１実行\n外部コマンド１実行(１)")},
        {Cmd::ExtCom2, QStringLiteral("外部コマンド２実行\n外部コマンド２実行(２)")},
        {Cmd::ExtCom3, QStringLiteral("外部コマンド３実行\n外部コマンド３実行(３)")},
        {Cmd::ExtCom4, QStringLiteral("外部コマンド４実行\n外部コマンド４実行(４)")},
        {Cmd::ExtCom5, QStringLiteral("外部コマンド５実行\n外部コマンド５実行(５)")},
        {Cmd::Shadow3D, QStringLiteral("3D（３影付）表示")},
    };
    return strings.value(id);
}

QString CommandPrompt(int id) {
    return CommandString(id).section(QChar('\n'), 0, 0);
}

QString CommandTooltip(int id) {
    return CommandString(id).section(QChar('\n'), 1);
}

QString CommandText(int id) {
    for (int resource : {Res::DocumentMenu, Res::MainMenu})
        for (const MenuPopup& popup : MenuBar(resource))
            for (const MenuItem& item : popup.items)
                if (item.id == id)
                    return item.text;
    return {};
}

QString StringResource(int id) {
    switch (id) {
    case Res::IdleStatusText:
        return QStringLiteral(
            "キー[a]→左ドラッグで領域ズーム、選択は左クリックまたは左ドラッグ、非選択は右クリック"
            "または→ドラッグ、キー[b]で、選択されたオブジェクトを再下層へ移動して選択解除");
    case Res::HelpModeText:
        return QStringLiteral("ﾍﾙﾌﾟのﾄﾋﾟｯｸを指定してください。");
    case Res::StatusPaneWidthText:
        return QStringLiteral(" Move (20000,20000) - (10000,30000) ");
    default:
        return CommandString(id);
    }
}

} // namespace MenuResources

} // namespace editor
