#include "graph/widgets/XgViewCommands.h"

#include "graph/widgets/CXgView.h"
#include "graph/widgets/XgCommands.h"
#include "platform/CommandTable.h"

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
    const struct {
        int id;
        const char* text;
        void (CXgView::*slot)();
    } rows[] = {
        {zoomInId, "ズームイン(&Z)", &CXgView::OnZoomIn},
        {zoomOutId, "ズームアウト", &CXgView::OnZoomOut},
        {ID_INITIAL_SIZE, "初期サイズ", &CXgView::OnInitialSize},
        {ID_GRAPH_AREA, "グラフ領域(&X)", &CXgView::OnGraphArea},
        {ID_GRAPH_COLOR, "グラフ部の色", &CXgView::OnGraphColor},
        {ID_BACK_COLOR, "バックグランドの色", &CXgView::OnBackColor},
        {ID_LINE_TABLE, "線設定", &CXgView::OnLineTable},
        {ID_TITLE1_TEXT, "文字列変更", &CXgView::OnTitle1Text},
        {ID_TITLE1_FONT, "フォント設定", &CXgView::OnTitle1Font},
        {ID_TITLE2_TEXT, "文字列変更", &CXgView::OnTitle2Text},
        {ID_TITLE2_FONT, "フォント設定", &CXgView::OnTitle2Font},
        {ID_XTITLE_TEXT, "文字列変更", &CXgView::OnXTitleText},
        {ID_XTITLE_FONT, "フォント設定", &CXgView::OnXTitleFont},
        {ID_YTITLE_TEXT, "文字列変更", &CXgView::OnYTitleText},
        {ID_YTITLE_FONT, "フォント設定", &CXgView::OnYTitleFont},
        {ID_SCALE_FONT, "フォント設定", &CXgView::OnScaleFont},
        {ID_REDRAW, "再描画(&D)", &CXgView::OnRedraw},
    };
    for (const auto& row : rows) {
        const bool zoomsOut = row.id == zoomOutId || row.id == ID_INITIAL_SIZE;
        commands.Add({row.id,
                      QString::fromUtf8(row.text),
                      {},
                      on(row.slot),
                      zoomsOut ? zoomedIn : std::function<void(platform::CmdUI&)>()});
    }
    commands.Action(ID_SCALE_FONT)->setStatusTip(QStringLiteral("Ｘ，Ｙ軸スケール用"));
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
