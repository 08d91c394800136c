/*
 * Holds the editor's menu bars, context menus and toolbar as static tables of command numbers,
 * built on first use and returned by reference for the program's life. An item names only its
 * command and sometimes a text of its own. The spelling functions combine it with the command's
 * row to produce the menu text with its key hint, or to fill a tooltip's "%1" with the key's name.
 * Accelerators gathers the window's key bindings from the same rows, so menus, tooltips and keys
 * all come from one command table. Button faces and a few texts looked up by resource number
 * complete the set.
 */
#include "editor/MenuResources.h"

#include "editor/CommandIds.h"
#include "platform/widgets/CommandTable.h"

#include <QPainter>
#include <QPixmap>

namespace editor {

namespace MenuResources {

namespace {

// An item with id 0 and no text, the separator mark.
MenuItem Sep() {
    return {0};
}

// The file popup of both menu bars; with a document it adds close and save, the netlist run, the
// five external commands and printing, giving 23 entries instead of 11, separators included.
std::vector<MenuItem> FileItems(bool document) {
    std::vector<MenuItem> items{{Cmd::FileNew}, {Cmd::FileOpen}};
    if (document)
        items.insert(items.end(), {{Cmd::FileClose}, {Cmd::FileSave}, {Cmd::FileSaveAs}});
    items.insert(items.end(), {Sep(), {Cmd::ImportSpice}, {Cmd::ImportVerilog}, Sep()});
    if (document) {
        items.push_back({Cmd::NetSim});
        // ExtCom1 + n reaches ExtCom5 at n = 4 only because 32847 to 32851 are consecutive;
        // renumbering any of the five breaks this loop and the toolbar's matching run.
        for (int n = 0; n < 5; ++n)
            items.push_back({Cmd::ExtCom1 + n});
        items.insert(items.end(), {Sep(), {Cmd::FilePrint}, {Cmd::FilePrintPreview}});
    }
    // The recent-file slot carries a text of its own instead of its command's.
    items.insert(items.end(), {{Cmd::FilePrintSetup},
                               Sep(),
                               {Cmd::FileMruFirst, QStringLiteral("最新のﾌｧｲﾙ")},
                               Sep(),
                               {Cmd::AppExit}});
    return items;
}

// The menu bar while no document is open: file, view and help; the about item overrides its
// command's text.
std::vector<MenuPopup> MakeMainMenu() {
    return {
        {QStringLiteral("ﾌｧｲﾙ(&F)"), FileItems(false)},
        {QStringLiteral("表示(&V)"), {{Cmd::ViewToolbar}, {Cmd::ViewStatusBar}}},
        {QStringLiteral("ﾍﾙﾌﾟ(&H)"),
         {{Cmd::HelpIndex},
          Sep(),
          {Cmd::HomePage},
          {Cmd::AppAbout, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(cirvo)(&A)...")}}},
    };
}

// The menu bar while a schematic window is active; popups and items appear in exactly this order.
std::vector<MenuPopup> MakeDocumentMenu() {
    return {
        {QStringLiteral("ﾌｧｲﾙ(&F)"), FileItems(true)},
        {QStringLiteral("編集(&E)"), {{Cmd::EditUndo},
                                      Sep(),
                                      {Cmd::EditCut},
                                      {Cmd::EditCopy},
                                      {Cmd::EditPaste},
                                      Sep(),
                                      {Cmd::Delete},
                                      {Cmd::Duplicate},
                                      {Cmd::SelectAll},
                                      {Cmd::DeselectAll},
                                      Sep(),
                                      {Cmd::Rotate},
                                      {Cmd::MirrorY},
                                      {Cmd::MirrorX},
                                      {Cmd::ToBack},
                                      {Cmd::ToFront},
                                      Sep(),
                                      {Cmd::EnterChild},
                                      {Cmd::ReturnToParent},
                                      Sep(),
                                      {Cmd::Reconnect}}},
        {QStringLiteral("表示(&V)"),
         {{Cmd::ViewToolbar},
          {Cmd::ViewStatusBar},
          {Cmd::Grid},
          {Cmd::Shadow3D},
          {Cmd::TerminalOrder},
          Sep(),
          {Cmd::ZoomIn},
          {Cmd::ZoomOut},
          {Cmd::ZoomFit},
          {Cmd::ZoomArea},
          Sep(),
          {Cmd::LoadedCircuit},
          Sep(),
          {Cmd::SelectionInfo},
          {Cmd::SelectByName}}},
        {QStringLiteral("設定(S)"), {{Cmd::LibPath}, Sep(), {Cmd::EditorReg}, {Cmd::Font}, Sep()}},
        {QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"),
         {{Cmd::ViewSchema},
          {Cmd::ViewSymbol},
          Sep(),
          {Cmd::WindowNew},
          {Cmd::WindowCascade},
          {Cmd::WindowTileHorz},
          {Cmd::WindowArrange}}},
        {QStringLiteral("入力選択(&D)"),
         {{Cmd::DrawWire},
          {Cmd::InsertIcon},
          {Cmd::InsertTerminal},
          Sep(),
          {Cmd::DrawLine},
          {Cmd::DrawRect},
          {Cmd::DrawElli},
          Sep(),
          {Cmd::InsertText},
          {Cmd::InsertProperty},
          {Cmd::InsertNetlist}}},
        {QStringLiteral("ﾍﾙﾌﾟ(&H)"), {{Cmd::HomePage}, {Cmd::AppAbout}}},
    };
}

} // namespace

// Each bar is built once, on the first call; any number other than Res::MainMenu, an unknown one
// included, yields the document bar.
const std::vector<MenuPopup>& MenuBar(int resource) {
    static const std::vector<MenuPopup> main = MakeMainMenu();
    static const std::vector<MenuPopup> document = MakeDocumentMenu();
    return resource == Res::MainMenu ? main : document;
}

const std::vector<MenuItem>& ContextMenu(int resource) {
    // Each context menu ends in its own cancel command, so the three share a text but not a
    // number.
    static const MenuItem cancel1{Cmd::CancelMenu1, QStringLiteral("キャンセル")};
    static const MenuItem cancel2{Cmd::CancelMenu2, QStringLiteral("キャンセル")};
    static const MenuItem cancel3{Cmd::CancelMenu3, QStringLiteral("キャンセル")};
    // This item's own text is shared by the schematic and symbol menus.
    static const MenuItem line{Cmd::DrawLine, QStringLiteral("ライン描画")};
    static const std::vector<MenuItem> schema{
        {Cmd::DrawWire},
        {Cmd::InsertIcon, QStringLiteral("アイコン（部品）呼出")},
        {Cmd::InsertTerminal},
        Sep(),
        line,
        {Cmd::DrawRect},
        {Cmd::DrawElli},
        {Cmd::InsertText},
        Sep(),
        {Cmd::EnterChild},
        {Cmd::ReturnToParent},
        Sep(),
        cancel1};
    static const std::vector<MenuItem> symbol{{Cmd::InsertTerminal},
                                              Sep(),
                                              line,
                                              {Cmd::DrawRect},
                                              {Cmd::DrawElli},
                                              {Cmd::InsertText},
                                              {Cmd::InsertProperty},
                                              {Cmd::InsertNetlist},
                                              Sep(),
                                              cancel2};
    static const std::vector<MenuItem> selection{
        {Cmd::ToBack}, {Cmd::EnterChild}, {Cmd::SelectionInfo}, Sep(), cancel3};
    // Res::SchemaContextMenu and any unknown number fall to the default and get the schematic
    // menu.
    switch (resource) {
    case Res::SymbolContextMenu:
        return symbol;
    case Res::SelectionContextMenu:
        return selection;
    default:
        return schema;
    }
}

const std::vector<int>& ToolbarButtons() {
    // Zeros split the buttons into groups; ContextHelp, the last button, appears in neither menu
    // bar.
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

QString MenuKeyText(const platform::Command& command) {
    // A spelling given in the command's row wins over any derived one; a command without keys
    // returns that spelling, possibly empty.
    if (!command.keyText.isEmpty() || command.keys.isEmpty())
        return command.keyText;
    // Only the first combination of the first sequence is tested here; the rest of a chord shows
    // only through the portable-text fallback.
    const QKeyCombination key = command.keys.first()[0];
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
    const bool letter = key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z;
    // A letter typed alone is written as typed; Shift names itself.
    if (letter && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        // Lower-cased from the key code: Qt::Key_B gives "b", and with Shift alone held the hint
        // reads "Shift+b". Ctrl or Alt with a letter fails the test above and takes the fallback.
        const QString name(QChar(u'a' + (key.key() - Qt::Key_A)));
        return modifiers == Qt::NoModifier ? name : QStringLiteral("Shift+") + name;
    }
    // The whole first sequence in Qt's portable spelling, for example "Ctrl+N".
    return command.keys.first().toString(QKeySequence::PortableText);
}

QString MenuItemText(const MenuItem& item, const platform::Command* command) {
    const QString text = ContextItemText(item, command);
    const QString key = command ? MenuKeyText(*command) : QString();
    // Qt menus show what follows a tab as the shortcut column; a null command or an empty hint
    // leaves the text as it is.
    return key.isEmpty() ? text : text + QChar('\t') + key;
}

QString ContextItemText(const MenuItem& item, const platform::Command* command) {
    // The item's own text wins; with a null command the item's text is returned even when empty.
    return !item.text.isEmpty() || !command ? item.text : command->text;
}

QString ToolTipText(const platform::Command& command) {
    // Tooltips without "%1", and commands without keys, pass through unchanged.
    if (!command.tooltip.contains(QStringLiteral("%1")) || command.keys.isEmpty())
        return command.tooltip;
    const QKeyCombination key = command.keys.first()[0];
    // Arrows are drawn; other keys go by their names.
    const struct {
        Qt::Key key;
        const char* name;
    } arrows[] = {
        {Qt::Key_Left, "←"}, {Qt::Key_Right, "→"}, {Qt::Key_Up, "↑"}, {Qt::Key_Down, "↓"}};
    // Built from the key alone, so Ctrl or Alt never reach the name; only Shift is added back
    // below, with a hyphen where menus use a plus: Shift+Z gives "Shift-Z".
    QString name = QKeySequence(key.key()).toString(QKeySequence::PortableText);
    for (const auto& arrow : arrows)
        if (key.key() == arrow.key)
            name = QString::fromUtf8(arrow.name);
    if (key.keyboardModifiers() & Qt::ShiftModifier)
        name.prepend(QStringLiteral("Shift-"));
    // arg fills every occurrence of the lowest-numbered marker, here %1.
    return command.tooltip.arg(name);
}

std::vector<Accelerator> Accelerators(const platform::CommandTable& commands) {
    std::vector<Accelerator> keys;
    // Only window-scoped commands give entries, in the table's order; a command with two key
    // sequences gives two entries with the same id.
    for (const platform::Command* command : commands.All())
        if (command->keyScope == platform::KeyScope::Window)
            for (const QKeySequence& key : command->keys)
                keys.push_back({key, command->id});
    return keys;
}

QIcon ToolbarFace(const QString& label) {
    // A 32 by 30 transparent face; labels longer than two characters get an 11-pixel bold font,
    // shorter ones 15 pixels, drawn centred.
    QPixmap face(32, 30);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    QFont font = painter.font();
    font.setPixelSize(label.size() > 2 ? 11 : 15);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(face.rect(), Qt::AlignCenter, label);
    return QIcon(face);
}

QString StringResource(int id) {
    // Any number not listed gives an empty string.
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
        return {};
    }
}

} // namespace MenuResources

} // namespace editor
