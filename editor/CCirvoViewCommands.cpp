/*
 * Builds the schematic view's command table as a list of platform::Command values. Each entry ties
 * a Cmd id to its menu text, keys, prompt, tooltip, toolbar face, handler and update rule. No
 * closure holds a view: every handler and rule calls the activeView function when it runs, so one
 * table can follow whichever view is active. The closures are created inside a member of
 * CCirvoView, so they may reach private members such as m_geo, m_bShowGrid, m_host and the On...
 * handlers. The zoom, scroll, display toggle and rotate or mirror entries set keepsGesture; the
 * others leave it at its default.
 */
#include "editor/CCirvoView.h"

#include "editor/CCirvoDoc.h"
#include "editor/CommandIds.h"
#include "editor/EditorHost.h"
#include "editor/MenuResources.h"
#include "model/AppContext.h"
#include "model/CCircuit.h"
#include "model/Keywords.h"
#include "platform/widgets/StandardCommands.h"

// The view's rows of the command table: text, keys, prompt, toolbar face, handler and update
// rule of each command the active schematic window serves.

namespace editor {

// Static, so it can build the table before any view exists; activeView is copied into every
// closure and must hold a callable whenever a handler or rule runs, since calling an empty
// std::function throws std::bad_function_call.
std::vector<platform::Command> CCirvoView::Commands(std::function<CCirvoView*()> activeView) {
    using MenuResources::ToolbarFace;
    using platform::Keys;
    using Rule = std::function<void(const CCirvoView&, CmdUI&)>;
    // Each command runs on the active view and is greyed while there is none.
    const auto on = [activeView](void (*run)(CCirvoView&)) {
        // run is a plain function pointer, so only captureless lambdas convert to it. That is why
        // every lambda passed to on() takes the view as a parameter instead of capturing anything.
        return [activeView, run] {
            // The view is looked up at each invocation, not when the table is built; with no
            // active view the command silently does nothing.
            if (CCirvoView* view = activeView())
                run(*view);
        };
    };
    // Turns a Rule about a view into the update callback CmdUI expects, adding the rule that a
    // command is greyed whenever there is no active view.
    const auto when = [activeView](Rule rule) {
        // The rule is captured by value, so the local Rule objects below may go out of scope once
        // Commands returns.
        return [activeView, rule](CmdUI& ui) {
            // Looked up on every update, so greying and checks change as soon as another view
            // becomes active or the last one closes.
            const CCirvoView* view = activeView();
            // With no view the rule is skipped entirely. With a view and an empty rule, ui is left
            // as it was passed in, so no Enable or SetCheck call is made.
            if (!view)
                ui.Enable(false);
            else if (rule)
                rule(*view, ui);
        };
    };
    // Only sets the check mark and never disables. For example, Cmd::DrawLine is checked exactly
    // while GetEditMode(), the template's m_nKind, equals EditMode::Line.
    const auto modeIs = [](int mode) {
        // The mode is captured by value, so each draw command compares against its own mode.
        return [mode](const CCirvoView& v, CmdUI& ui) { ui.SetCheck(v.GetEditMode() == mode); };
    };
    // Only enables or greys and never checks. It keeps Insert Icon to the schema view and Insert
    // Property and Insert Netlist to the symbol view.
    const auto inView = [](int kind) {
        // GetViewKind() reads the template's m_nView, the drawing the window currently shows.
        return [kind](const CCirvoView& v, CmdUI& ui) { ui.Enable(v.GetViewKind() == kind); };
    };
    // Cut, Copy, Delete, Duplicate, Deselect All, the Rotate and Mirror menu items and the back
    // and front commands need at least one selected element.
    const Rule selected = [](const CCirvoView& v, CmdUI& ui) { ui.Enable(v.CountSelected() > 0); };
    // Select All, Reconnect and Select By Name need at least one element in the drawing, selected
    // or not.
    const Rule notEmpty = [](const CCirvoView& v, CmdUI& ui) { ui.Enable(v.CountElements() > 0); };
    // A default-constructed, empty Rule. when() tests it with `else if (rule)`, so it is never
    // called, and an entry using it is greyed only while no view is active.
    const Rule always;
    // Builds the key-only rotate and mirror commands. The handler is written out here instead of
    // going through on(), because it must capture turn and a function pointer cannot carry it.
    const auto turnKey = [activeView, when, always](int id, Qt::Key key, char turn) {
        // No text, prompt or icon is given, so those fields keep Command's default member values.
        return platform::Command{.id = id,
                                 .keys = Keys(key),
                                 .handler =
                                     [activeView, turn] {
                                         // The same 'R', 'X' and 'Y' the Rotate, MirrorX and
                                         // MirrorY menu entries pass, so a key and its menu item
                                         // perform the same operation.
                                         if (CCirvoView* view = activeView())
                                             view->RotateMirrorSelection(turn);
                                     },
                                 .update = when(always),
                                 .keepsGesture = true,
                                 .keyScope = platform::KeyScope::FocusedView};
    };
    namespace EditMode = model::EditMode;
    namespace ViewKind = model::ViewKind;
    // Designated initializers must follow the declaration order of Command's fields, so in every
    // entry fields may be left out but must not be reordered; otherwise the entry fails to
    // compile.
    return {
        {.id = Cmd::DrawLine,
         .text = QStringLiteral("線描画"),
         .keys = Keys(Qt::Key_L),
         .handler = on([](CCirvoView& v) { v.OnDrawMode(EditMode::Line); }),
         .update = when(modeIs(EditMode::Line)),
         .prompt = QStringLiteral("Line"),
         .tooltip = QStringLiteral("Line描画(%1)"),
         .icon = ToolbarFace(QStringLiteral("/"))},
        {.id = Cmd::DrawRect,
         .text = QStringLiteral("四角形描画"),
         .handler = on([](CCirvoView& v) { v.OnDrawMode(EditMode::Rect); }),
         .update = when(modeIs(EditMode::Rect)),
         .prompt = QStringLiteral("Rectangle"),
         .tooltip = QStringLiteral("四角形描画"),
         .icon = ToolbarFace(QStringLiteral("[]"))},
        {.id = Cmd::DrawElli,
         .text = QStringLiteral("円・円弧描画"),
         .handler = on([](CCirvoView& v) { v.OnDrawMode(EditMode::Elli); }),
         .update = when(modeIs(EditMode::Elli)),
         .prompt = QStringLiteral("Arc"),
         .tooltip = QStringLiteral("円／円弧描画"),
         .icon = ToolbarFace(QStringLiteral("O"))},
        {.id = Cmd::DrawWire,
         .text = QStringLiteral("配線"),
         .keys = Keys(Qt::Key_W),
         .handler = on([](CCirvoView& v) { v.OnDrawMode(EditMode::Wire); }),
         .update = when([](const CCirvoView& v, CmdUI& ui) {
             // Checked by mode and enabled by view kind independently. If the mode is still Wire
             // in the symbol view, the item shows checked but greyed.
             ui.SetCheck(v.GetEditMode() == EditMode::Wire);
             // Wires exist only in the schematic, so the command is greyed in the symbol view.
             ui.Enable(v.GetViewKind() == ViewKind::Schema);
         }),
         .prompt = QStringLiteral("Wire"),
         .tooltip = QStringLiteral("配線入力(%1)"),
         .icon = ToolbarFace(QStringLiteral("W"))},
        {.id = Cmd::ZoomArea,
         .text = QStringLiteral("ズーム・エリア"),
         .keys = Keys(Qt::Key_A),
         .handler = on([](CCirvoView& v) { v.OnDrawMode(EditMode::Zoom); }),
         .update = when(always),
         .prompt = QStringLiteral("領域を指定してズームイン"),
         .tooltip = QStringLiteral("ズーム・エリア(%1)"),
         .icon = ToolbarFace(QStringLiteral("ZA"))},
        {.id = Cmd::InsertText,
         .text = QStringLiteral("テキスト"),
         .keys = Keys(Qt::Key_T),
         .handler = on([](CCirvoView& v) { v.OnInsertText(); }),
         .update = when(always),
         .prompt = QStringLiteral("TEXT"),
         .tooltip = QStringLiteral("テキスト入力(%1)"),
         .icon = ToolbarFace(QStringLiteral("A"))},
        {.id = Cmd::InsertIcon,
         .text = QStringLiteral("アイコン呼出"),
         .keys = Keys(Qt::Key_I),
         .handler = on([](CCirvoView& v) { v.OnInsertIcon(); }),
         .update = when(inView(ViewKind::Schema)),
         .prompt = QStringLiteral("Icon Insert"),
         .tooltip = QStringLiteral("回路ブロック（アイコン）の挿入(%1)"),
         .icon = ToolbarFace(QStringLiteral("I"))},
        {.id = Cmd::InsertTerminal,
         .text = QStringLiteral("端子"),
         .keys = Keys(Qt::SHIFT | Qt::Key_T),
         .handler = on([](CCirvoView& v) { v.OnInsertTerminal(); }),
         .update = when(always),
         .prompt = QStringLiteral("Terminal"),
         .tooltip = QStringLiteral("I/Oや電源端子の入力(%1)"),
         .icon = ToolbarFace(QStringLiteral("T")),
         .keyText = QStringLiteral("Shif-T")},
        {.id = Cmd::InsertProperty,
         .text = QStringLiteral("プロパティ"),
         .keys = Keys(Qt::Key_P),
         .handler = on([](CCirvoView& v) { v.OnInsertProperty(); }),
         .update = when(inView(ViewKind::Symbol)),
         .prompt = QStringLiteral("Property"),
         .tooltip = QStringLiteral("プロパティ定義行の挿入(%1)"),
         .icon = ToolbarFace(QStringLiteral("P"))},
        {.id = Cmd::InsertNetlist,
         .text = QStringLiteral("ネットリスト指定子"),
         .keys = Keys(Qt::Key_F),
         .handler = on([](CCirvoView& v) { v.OnInsertNetlist(); }),
         .update = when(inView(ViewKind::Symbol)),
         .prompt = QStringLiteral("NETLIST Script"),
         .tooltip = QStringLiteral("ネットリスト定義行入力(%1)"),
         .icon = ToolbarFace(QStringLiteral("F"))},
        {.id = Cmd::ZoomIn,
         .text = QStringLiteral("ズーム・イン(&Z)"),
         .keys = Keys(Qt::Key_Z),
         .handler = on([](CCirvoView& v) { v.OnZoomIn(); }),
         .update = when(always),
         .prompt = QStringLiteral("Zoom In"),
         .tooltip = QStringLiteral("Zoom In(%1)"),
         .icon = ToolbarFace(QStringLiteral("Z+")),
         .keepsGesture = true},
        {.id = Cmd::ZoomOut,
         .text = QStringLiteral("ズームアウト(&O) "),
         .keys = Keys(Qt::SHIFT | Qt::Key_Z),
         .handler = on([](CCirvoView& v) { v.OnZoomOut(); }),
         .update = when(always),
         .prompt = QStringLiteral("Zoom Out"),
         .tooltip = QStringLiteral("Zoom Out(%1)"),
         .icon = ToolbarFace(QStringLiteral("Z-")),
         .keyText = QStringLiteral("Shift-Z"),
         .keepsGesture = true},
        {.id = Cmd::ZoomFit,
         .text = QStringLiteral("エリアフィット(&F)"),
         .keys = Keys(Qt::Key_V),
         .handler = on([](CCirvoView& v) { v.OnZoomFit(); }),
         .update = when(always),
         .prompt = QStringLiteral("FIT ZONE"),
         .tooltip = QStringLiteral("Fit Zone(%1)"),
         .icon = ToolbarFace(QStringLiteral("Fit")),
         .keepsGesture = true},
        {.id = Cmd::ScrollLeft,
         .keys = Keys(Qt::Key_Left),
         .handler = on([](CCirvoView& v) { v.ScrollVisible(-v.m_geo.ScrollStep(), 0); }),
         .update = when(always),
         .prompt = QStringLiteral("左へ画面をスクロール"),
         .tooltip = QStringLiteral("画面を左へスクロール(%1)"),
         .keepsGesture = true},
        {.id = Cmd::ScrollRight,
         .keys = Keys(Qt::Key_Right),
         .handler = on([](CCirvoView& v) { v.ScrollVisible(v.m_geo.ScrollStep(), 0); }),
         .update = when(always),
         .prompt = QStringLiteral("右へ画面をスクロール"),
         .tooltip = QStringLiteral("画面を右へスクロール(%1)"),
         .keepsGesture = true},
        {.id = Cmd::ScrollUp,
         .keys = Keys(Qt::Key_Up),
         .handler = on([](CCirvoView& v) { v.ScrollVisible(0, -v.m_geo.ScrollStep()); }),
         .update = when(always),
         .prompt = QStringLiteral("上へ画面をスクロール"),
         .tooltip = QStringLiteral("画面を上へスクロール(%1)"),
         .keepsGesture = true},
        {.id = Cmd::ScrollDown,
         .keys = Keys(Qt::Key_Down),
         .handler = on([](CCirvoView& v) { v.ScrollVisible(0, v.m_geo.ScrollStep()); }),
         .update = when(always),
         .prompt = QStringLiteral("下へ画面をスクロール"),
         .tooltip = QStringLiteral("画面を下へスクロール(%1)"),
         .keepsGesture = true},
        {.id = Cmd::Grid,
         .text = QStringLiteral("グリッド描画"),
         .keys = Keys(Qt::Key_G),
         .handler = on([](CCirvoView& v) { v.Toggle(v.m_bShowGrid); }),
         .update = when([](const CCirvoView& v, CmdUI& ui) { ui.SetCheck(v.m_bShowGrid); }),
         .keepsGesture = true},
        {.id = Cmd::Shadow3D,
         .text = QStringLiteral("3D（影付）表示"),
         .handler = on([](CCirvoView& v) { v.Toggle(v.m_bShadow3D); }),
         .update = when([](const CCirvoView& v, CmdUI& ui) { ui.SetCheck(v.m_bShadow3D); }),
         .prompt = QStringLiteral("3D（３影付）表示"),
         .keepsGesture = true},
        {.id = Cmd::TerminalOrder,
         .text = QStringLiteral("端子出力順表示"),
         .handler = on([](CCirvoView& v) { v.Toggle(v.m_bShowTerminalOrder); }),
         .update = when([](const CCirvoView& v, CmdUI& ui) {
             // Greyed outside the symbol view. The same flag is what ShowTerminalOrder() reports
             // to the drawing code.
             ui.Enable(v.GetViewKind() == ViewKind::Symbol);
             // The check mirrors the flag that Toggle flips, so the menu state follows the last
             // toggle.
             ui.SetCheck(v.m_bShowTerminalOrder);
         }),
         .keepsGesture = true},
        // Both name "k", the view's key that switches to whichever drawing is not shown.
        {.id = Cmd::ViewSchema,
         .text = QStringLiteral("回路図"),
         .handler = on([](CCirvoView& v) { v.OnViewSchema(); }),
         .update = when([](const CCirvoView& v, CmdUI& ui) {
             // Neither view command is ever greyed; each is checked only while its own kind is the
             // one shown.
             ui.SetCheck(v.GetViewKind() == ViewKind::Schema);
         }),
         .prompt = QStringLiteral("Edit Schema"),
         .tooltip = QStringLiteral("回路図編集画面へ(K)"),
         .icon = ToolbarFace(QStringLiteral("Sch")),
         .keyText = QStringLiteral("k")},
        {.id = Cmd::ViewSymbol,
         .text = QStringLiteral("シンボル図l"),
         .handler = on([](CCirvoView& v) { v.OnViewSymbol(); }),
         .update = when([](const CCirvoView& v, CmdUI& ui) {
             // Same rule as the schema entry, keyed on ViewKind::Symbol.
             ui.SetCheck(v.GetViewKind() == ViewKind::Symbol);
         }),
         .prompt = QStringLiteral("Edit Symbol"),
         .tooltip = QStringLiteral("シンボル編集画面へ(K)"),
         .icon = ToolbarFace(QStringLiteral("Sym")),
         .keyText = QStringLiteral("k")},
        platform::Standard({.id = Cmd::EditCut,
                            .handler = on([](CCirvoView& v) { v.OnEditCut(); }),
                            .update = when(selected),
                            .icon = ToolbarFace(QStringLiteral("Cut"))}),
        platform::Standard({.id = Cmd::EditCopy,
                            .handler = on([](CCirvoView& v) { v.OnEditCopy(); }),
                            .update = when(selected),
                            .icon = ToolbarFace(QStringLiteral("Cpy"))}),
        platform::Standard({.id = Cmd::EditPaste,
                            .handler = on([](CCirvoView& v) { v.OnEditPaste(); }),
                            .update = when([](const CCirvoView& v, CmdUI& ui) {
                                // Paste depends on the host's shared clipboard rather than on this
                                // view's selection, so it can be enabled in a view with nothing
                                // selected.
                                ui.Enable(!v.m_host.Context().clipboard.IsEmpty());
                            }),
                            .icon = ToolbarFace(QStringLiteral("Pst"))}),
        {.id = Cmd::Delete,
         .text = QStringLiteral("削除(&A)"),
         .keys = Keys(Qt::Key_D, Qt::Key_Delete),
         .handler = on([](CCirvoView& v) { v.OnDelete(); }),
         .update = when(selected),
         .keyText = QStringLiteral("d(DEL)")},
        {.id = Cmd::Duplicate,
         .text = QStringLiteral("複製(&I)"),
         .keys = Keys(Qt::Key_C, Qt::CTRL | Qt::Key_D),
         .handler = on([](CCirvoView& v) { v.OnDuplicate(); }),
         .update = when(selected),
         .keyText = QStringLiteral("c(Ctrl+D)")},
        {.id = Cmd::SelectAll,
         .text = QStringLiteral("すべて選択(&L)"),
         .keys = Keys(Qt::CTRL | Qt::Key_A),
         .handler = on([](CCirvoView& v) { v.OnSelectAll(); }),
         .update = when(notEmpty)},
        {.id = Cmd::DeselectAll,
         .text = QStringLiteral("すべて非選択(&B)"),
         .keys = Keys(Qt::Key_U),
         .handler = on([](CCirvoView& v) { v.OnDeselectAll(); }),
         .update = when(selected)},
        // The items name the view's keys "r", "x" and "y".
        {.id = Cmd::Rotate,
         .text = QStringLiteral("回転"),
         .handler = on([](CCirvoView& v) { v.RotateMirrorSelection('R'); }),
         .update = when(selected),
         .keyText = QStringLiteral("r"),
         .keepsGesture = true},
        {.id = Cmd::MirrorX,
         .text = QStringLiteral("左右ミラー反転"),
         .handler = on([](CCirvoView& v) { v.RotateMirrorSelection('X'); }),
         .update = when(selected),
         .keyText = QStringLiteral("x"),
         .keepsGesture = true},
        {.id = Cmd::MirrorY,
         .text = QStringLiteral("上下ミラー反転"),
         .handler = on([](CCirvoView& v) { v.RotateMirrorSelection('Y'); }),
         .update = when(selected),
         .keyText = QStringLiteral("y"),
         .keepsGesture = true},
        {.id = Cmd::ToBack,
         .text = QStringLiteral("背面へ移動"),
         .keys = Keys(Qt::Key_B),
         .handler = on([](CCirvoView& v) { v.OnToBack(false); }),
         .update = when(selected),
         .prompt = QStringLiteral("背面へ移動"),
         .tooltip = QStringLiteral("背面へ移動 (%1)"),
         .icon = ToolbarFace(QStringLiteral("Bk"))},
        {.id = Cmd::ToFront,
         .text = QStringLiteral("前面に移動"),
         .keys = Keys(Qt::SHIFT | Qt::Key_B),
         .handler = on([](CCirvoView& v) { v.OnToBack(true); }),
         .update = when(selected),
         .prompt = QStringLiteral("前面へ移動"),
         .tooltip = QStringLiteral("前面へ移動(%1)"),
         .icon = ToolbarFace(QStringLiteral("Fr"))},
        {.id = Cmd::Reconnect,
         .text = QStringLiteral("結線処理＆再描画"),
         .keys = Keys(Qt::Key_H),
         .handler = on([](CCirvoView& v) { v.OnReconnect(); }),
         .update = when(notEmpty),
         .prompt = QStringLiteral("再結線＆再描画"),
         .tooltip = QStringLiteral("再結線＆再描画(%1)"),
         .icon = ToolbarFace(QStringLiteral("H"))},
        {.id = Cmd::SelectionInfo,
         .text = QStringLiteral("選択素子・ノード名表示"),
         .keys = Keys(Qt::Key_Q),
         .handler = on([](CCirvoView& v) { v.OnSelectionInfo(); }),
         .update = when([](const CCirvoView& v, CmdUI& ui) {
             // The && short-circuits: in the symbol view CountSelected() is not called and the
             // command is greyed.
             ui.Enable(v.GetViewKind() == ViewKind::Schema && v.CountSelected() > 0);
         }),
         .prompt = QStringLiteral("ネットリスト作成後の、素子名や、ノード名を確認できます。"),
         .tooltip = QStringLiteral("素子・ノード情報表示"),
         .icon = ToolbarFace(QStringLiteral("Q"))},
        {.id = Cmd::SelectByName,
         .text = QStringLiteral("名前指定による選択"),
         .keys = Keys(Qt::Key_S),
         .handler = on([](CCirvoView& v) { v.OnSelectByName(); }),
         .update = when(notEmpty)},
        // The view's own keys, with any modifier held. A turn or mirror also runs while
        // something floats, and with nothing selected still cleans up the wires as it always
        // has: unlike the menu items, these are not greyed without a selection.
        {.id = Cmd::KeySwitchDrawing,
         .keys = Keys(Qt::Key_K),
         .handler = on([](CCirvoView& v) {
             // Symbol switches to the schema view, and any other kind switches to the symbol view,
             // so repeated K presses alternate between the two drawings.
             if (v.GetViewKind() == ViewKind::Symbol)
                 v.OnViewSchema();
             else
                 v.OnViewSymbol();
         }),
         .update = when(always),
         .keyScope = platform::KeyScope::FocusedView},
        turnKey(Cmd::KeyRotate, Qt::Key_R, 'R'),
        turnKey(Cmd::KeyMirrorX, Qt::Key_X, 'X'),
        turnKey(Cmd::KeyMirrorY, Qt::Key_Y, 'Y'),
        {.id = Cmd::Font,
         .text = QStringLiteral("フォント(&F)..."),
         .handler = on([](CCirvoView& v) { v.OnFont(); }),
         .update = when(always)},
    };
}

} // namespace editor
