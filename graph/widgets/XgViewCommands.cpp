/*
 * Builds the command rows shared by graph windows and the decoration submenus that show some of
 * them. AddXgViewCommands puts one row per CXgView slot into a CommandTable. Each handler asks
 * activeView for the view at the moment it fires, so a table filled once follows whichever view is
 * active later. FillDecorationMenu then places rows into submenus by the ids AddXgViewCommands
 * registered in that same table.
 */
#include "graph/widgets/XgViewCommands.h"

#include "graph/widgets/CXgView.h"
#include "graph/widgets/XgCommands.h"
#include "platform/widgets/CommandTable.h"

#include <QAction>
#include <QMenu>

namespace graph {

void AddXgViewCommands(platform::CommandTable& commands, int zoomInId, int zoomOutId,
                       std::function<CXgView*()> activeView) {
    // Turns a view slot into a handler that looks the view up on each call. When activeView
    // returns null the command does nothing, so choosing it with no view open is ignored.
    const auto on = [activeView](void (CXgView::*slot)()) {
        return [activeView, slot] {
            if (CXgView* view = activeView())
                (view->*slot)();
        };
    };
    // Shared enable rule for zoom out and initial size: enabled only while a view exists and its
    // graph reports CanZoomOut. With no view, both stay disabled.
    const auto zoomedIn = [activeView](platform::CmdUI& ui) {
        CXgView* view = activeView();
        ui.Enable(view && view->Graph().CanZoomOut());
    };
    // Rows without an update rule have no enable handler here. The four title text rows share one
    // label, as do the font rows, so only the submenu they sit in tells them apart.
    std::vector<platform::Command> rows{
        {.id = zoomInId,
         .text = QStringLiteral("ズームイン(&Z)"),
         .handler = on(&CXgView::OnZoomIn)},
        {.id = zoomOutId,
         .text = QStringLiteral("ズームアウト"),
         .handler = on(&CXgView::OnZoomOut),
         .update = zoomedIn},
        {.id = Cmd::InitialSize,
         .text = QStringLiteral("初期サイズ"),
         .handler = on(&CXgView::OnInitialSize),
         .update = zoomedIn},
        {.id = Cmd::GraphArea,
         .text = QStringLiteral("グラフ領域(&X)"),
         .handler = on(&CXgView::OnGraphArea)},
        {.id = Cmd::GraphColor,
         .text = QStringLiteral("グラフ部の色"),
         .handler = on(&CXgView::OnGraphColor)},
        {.id = Cmd::BackColor,
         .text = QStringLiteral("バックグランドの色"),
         .handler = on(&CXgView::OnBackColor)},
        {.id = Cmd::LineTable,
         .text = QStringLiteral("線設定"),
         .handler = on(&CXgView::OnLineTable)},
        {.id = Cmd::Title1Text,
         .text = QStringLiteral("文字列変更"),
         .handler = on(&CXgView::OnTitle1Text)},
        {.id = Cmd::Title1Font,
         .text = QStringLiteral("フォント設定"),
         .handler = on(&CXgView::OnTitle1Font)},
        {.id = Cmd::Title2Text,
         .text = QStringLiteral("文字列変更"),
         .handler = on(&CXgView::OnTitle2Text)},
        {.id = Cmd::Title2Font,
         .text = QStringLiteral("フォント設定"),
         .handler = on(&CXgView::OnTitle2Font)},
        {.id = Cmd::XTitleText,
         .text = QStringLiteral("文字列変更"),
         .handler = on(&CXgView::OnXTitleText)},
        {.id = Cmd::XTitleFont,
         .text = QStringLiteral("フォント設定"),
         .handler = on(&CXgView::OnXTitleFont)},
        {.id = Cmd::YTitleText,
         .text = QStringLiteral("文字列変更"),
         .handler = on(&CXgView::OnYTitleText)},
        {.id = Cmd::YTitleFont,
         .text = QStringLiteral("フォント設定"),
         .handler = on(&CXgView::OnYTitleFont)},
        {.id = Cmd::ScaleFont,
         .text = QStringLiteral("フォント設定"),
         .handler = on(&CXgView::OnScaleFont),
         .prompt = QStringLiteral("Ｘ，Ｙ軸スケール用")},
        {.id = Cmd::Redraw,
         .text = QStringLiteral("再描画(&D)"),
         .handler = on(&CXgView::OnRedraw)},
    };
    // Rows are moved into the table one by one; the vector is not read afterwards.
    for (platform::Command& command : rows)
        commands.Add(std::move(command));
}

void FillDecorationMenu(const platform::CommandTable& commands, QMenu* decoration) {
    // Each entry becomes one submenu, in this order, holding its text command and then its font
    // command.
    const struct {
        const char* title;
        int textId, fontId;
    } texts[] = {
        {"タイトル１", Cmd::Title1Text, Cmd::Title1Font},
        {"タイトル2", Cmd::Title2Text, Cmd::Title2Font},
        {"Ｘ軸タイトル", Cmd::XTitleText, Cmd::XTitleFont},
        {"Ｙ軸タイトル", Cmd::YTitleText, Cmd::YTitleFont},
    };
    for (const auto& t : texts)
        commands.AddTo(decoration->addMenu(QString::fromUtf8(t.title)), {t.textId, t.fontId});
    // The scale submenu holds only the font command, since the scale has no text row.
    commands.AddTo(decoration->addMenu(QStringLiteral("スケール")), {Cmd::ScaleFont});
}

} // namespace graph
