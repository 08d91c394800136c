#include "graph/widgets/XgViewCommands.h"

#include "graph/widgets/CXgView.h"
#include "graph/widgets/XgCommands.h"
#include "platform/widgets/CommandTable.h"

#include <QAction>
#include <QMenu>

namespace graph {

using namespace XgCommands;

void AddXgViewCommands(platform::CommandTable& commands, int zoomInId, int zoomOutId,
                       std::function<CXgView*()> activeView, std::function<void()> afterCommand) {
    const auto on = [activeView, afterCommand](void (CXgView::*slot)()) {
        return [activeView, afterCommand, slot] {
            if (CXgView* view = activeView())
                (view->*slot)();
            if (afterCommand)
                afterCommand();
        };
    };
    const auto zoomedIn = [activeView](platform::CmdUI& ui) {
        CXgView* view = activeView();
        ui.Enable(view && view->Graph().CanZoomOut());
    };
    std::vector<platform::Command> rows{
        {.id = zoomInId,
         .text = QStringLiteral("ズームイン(&Z)"),
         .handler = on(&CXgView::OnZoomIn)},
        {.id = zoomOutId,
         .text = QStringLiteral("ズームアウト"),
         .handler = on(&CXgView::OnZoomOut),
         .update = zoomedIn},
        {.id = ID_INITIAL_SIZE,
         .text = QStringLiteral("初期サイズ"),
         .handler = on(&CXgView::OnInitialSize),
         .update = zoomedIn},
        {.id = ID_GRAPH_AREA,
         .text = QStringLiteral("グラフ領域(&X)"),
         .handler = on(&CXgView::OnGraphArea)},
        {.id = ID_GRAPH_COLOR,
         .text = QStringLiteral("グラフ部の色"),
         .handler = on(&CXgView::OnGraphColor)},
        {.id = ID_BACK_COLOR,
         .text = QStringLiteral("バックグランドの色"),
         .handler = on(&CXgView::OnBackColor)},
        {.id = ID_LINE_TABLE,
         .text = QStringLiteral("線設定"),
         .handler = on(&CXgView::OnLineTable)},
        {.id = ID_TITLE1_TEXT,
         .text = QStringLiteral("文字列変更"),
         .handler = on(&CXgView::OnTitle1Text)},
        {.id = ID_TITLE1_FONT,
         .text = QStringLiteral("フォント設定"),
         .handler = on(&CXgView::OnTitle1Font)},
        {.id = ID_TITLE2_TEXT,
         .text = QStringLiteral("文字列変更"),
         .handler = on(&CXgView::OnTitle2Text)},
        {.id = ID_TITLE2_FONT,
         .text = QStringLiteral("フォント設定"),
         .handler = on(&CXgView::OnTitle2Font)},
        {.id = ID_XTITLE_TEXT,
         .text = QStringLiteral("文字列変更"),
         .handler = on(&CXgView::OnXTitleText)},
        {.id = ID_XTITLE_FONT,
         .text = QStringLiteral("フォント設定"),
         .handler = on(&CXgView::OnXTitleFont)},
        {.id = ID_YTITLE_TEXT,
         .text = QStringLiteral("文字列変更"),
         .handler = on(&CXgView::OnYTitleText)},
        {.id = ID_YTITLE_FONT,
         .text = QStringLiteral("フォント設定"),
         .handler = on(&CXgView::OnYTitleFont)},
        {.id = ID_SCALE_FONT,
         .text = QStringLiteral("フォント設定"),
         .handler = on(&CXgView::OnScaleFont),
         .prompt = QStringLiteral("Ｘ，Ｙ軸スケール用")},
        {.id = ID_REDRAW, .text = QStringLiteral("再描画(&D)"), .handler = on(&CXgView::OnRedraw)},
    };
    for (platform::Command& command : rows)
        commands.Add(std::move(command));
}

void FillDecorationMenu(const platform::CommandTable& commands, QMenu* decoration) {
    const struct {
        const char* title;
        int textId, fontId;
    } texts[] = {
        {"タイトル１", ID_TITLE1_TEXT, ID_TITLE1_FONT},
        {"タイトル2", ID_TITLE2_TEXT, ID_TITLE2_FONT},
        {"Ｘ軸タイトル", ID_XTITLE_TEXT, ID_XTITLE_FONT},
        {"Ｙ軸タイトル", ID_YTITLE_TEXT, ID_YTITLE_FONT},
    };
    for (const auto& t : texts)
        commands.AddTo(decoration->addMenu(QString::fromUtf8(t.title)), {t.textId, t.fontId});
    commands.AddTo(decoration->addMenu(QStringLiteral("スケール")), {ID_SCALE_FONT});
}

} // namespace graph
