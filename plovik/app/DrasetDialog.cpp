/*
 * Builds the drawing conditions dialog from two tables: button groups, one grid row each, and six
 * number fields packed three to a row below them. A click on any button goes to Click, which
 * writes the matching setting into the shared PlovikState at once and then has ShowButtons set
 * every button again from the state. The typed numbers reach the state only in Accept, which
 * checks the repeat count and period first and closes the dialog only when every check passes.
 */
#include "plovik/app/DrasetDialog.h"

#include "platform/Messages.h"
#include "plovik/app/CommandIds.h"
#include "plovik/core/PlovikState.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>

namespace plovik {

namespace {

struct Choice {
    int id;
    const char* caption;
};

struct Group {
    const char* title;
    std::vector<Choice> choices;
    bool checks; // check boxes rather than radio buttons
};

// Built once, on the first call; the order of groups is the order of grid rows.
const std::vector<Group>& Groups() {
    static const std::vector<Group> groups = {
        {"色", {{830, "カラー"}, {831, "モノクロ"}}, false},
        {"背景", {{840, "黒"}, {841, "グレイ"}, {842, "白"}}, false},
        {"画面", {{843, "グラフ部拡大"}, {844, "全体表示"}}, false},
        {"罫線", {{832, "格子状"}, {833, "端点のみ"}}, false},
        {"X目盛", {{834, "ユニット"}, {835, "浮動小数"}}, false},
        {"Y目盛", {{836, "ユニット"}, {837, "浮動小数"}}, false},
        {"Y2目盛", {{838, "ユニット"}, {839, "浮動小数"}}, false},
        {"補間", {{852, "なし"}, {853, "Lagrange補間"}}, false},
        {"新規データ", {{860, "非選択"}, {861, "選択"}}, false},
        {"自動割付け", {{864, "線色"}, {865, "点種"}, {866, "線種"}}, true},
        {"終了時設定", {{862, "破棄"}, {863, "保存"}}, false},
        {"SNM", {{867, "なし"}, {868, "実施（SNM評価）"}}, false},
        {"", {{869, "X軸を戻る線分は描画しない"}, {846, "描画する"}}, true},
    };
    return groups;
}

struct Field {
    int id;
    const char* label;
};
// The edit's number is what ShowNumbers, ShowButtons and Accept use to write and read the field.
const Field Fields[] = {{792, "Ｘ／Ｙ＝"}, {850, "サイズ"}, {851, "周期"},
                        {845, "/Div"},     {876, "回数："}, {875, "周期："}};

} // namespace

DrasetDialog::DrasetDialog(QWidget* parent, PlovikState& state)
    : PlovikDialog(parent, QString::fromUtf8("描画条件設定")), m_state(state) {
    auto* grid = new QGridLayout(this);
    int row = 0;
    // Thirteen groups fill rows 0 to 12, each with its title in column 0 and its buttons from
    // column 1.
    for (const Group& g : Groups()) {
        grid->addWidget(makeStatic(0, QString::fromUtf8(g.title)), row, 0);
        int column = 1;
        for (const Choice& c : g.choices) {
            QAbstractButton* b =
                g.checks
                    ? static_cast<QAbstractButton*>(makeCheck(c.id, QString::fromUtf8(c.caption)))
                    : makeRadio(c.id, QString::fromUtf8(c.caption));
            grid->addWidget(b, row, column++);
            connect(b, &QAbstractButton::clicked, this, [this, id = c.id] { Click(id); });
        }
        ++row;
    }
    int column = 0;
    for (const Field& f : Fields) {
        grid->addWidget(makeStatic(0, QString::fromUtf8(f.label)), row, column++);
        grid->addWidget(makeEdit(f.id), row, column++);
        // A field takes two columns, so three fit a row: rows 13 and 14 here, with row left at 15,
        // empty, as the end buttons go in row 16.
        if (column >= 6) {
            column = 0;
            ++row;
        }
    }
    auto* accept = makeButton(dlg::Finish, QString::fromUtf8("設定終了"));
    connect(accept, &QAbstractButton::clicked, this, &DrasetDialog::Accept);
    grid->addWidget(accept, row + 1, 1);
    grid->addWidget(makeEndButton(dlg::IdCancel, QString::fromUtf8("取消"), dlg::IdCancel), row + 1,
                    2);
    // These run before the dialog shows, so a stored repeat count or period that ShowButtons
    // rejects warns at once.
    ShowNumbers();
    ShowButtons();
}

void DrasetDialog::ShowNumbers() {
    const PlovikSettings& s = m_state.Settings;
    setFieldText(792, FormatG(s.RatioScr));
    setFieldText(850, QString::number(s.DefPointSize));
    setFieldText(851, QString::number(s.DefPointCycle));
    setFieldText(845, QString::number(s.DefLFrame));
}

void DrasetDialog::ShowButtons() {
    const PlovikState& st = m_state;
    const PlovikSettings& s = st.Settings;
    // Radio pairs test exact values, so a stored mode outside them, such as a DefBkMode of 3,
    // leaves every button of that group unchecked.
    const std::pair<int, bool> states[] = {
        {830, s.DefColorMode == 1},     {831, s.DefColorMode == 0},
        {840, s.DefBkMode == 0},        {841, s.DefBkMode == 1},
        {842, s.DefBkMode == 2},        {843, s.DefScrMode == 0},
        {844, s.DefScrMode == 1},       {832, s.DefFrameMode == 0},
        {833, s.DefFrameMode == 1},     {834, s.DefXScaMode == 0},
        {835, s.DefXScaMode == 1},      {836, s.DefYScaMode == 0},
        {837, s.DefYScaMode == 1},      {838, s.DefYSca2Mode == 0},
        {839, s.DefYSca2Mode == 1},     {852, st.IpMode == 0},
        {853, st.IpMode == 1},          {860, s.DefDataEnable == 0},
        {861, s.DefDataEnable == 1},    {864, s.DefAutoLineColor != 0},
        {865, s.DefAutoLinePoint != 0}, {866, s.DefAutoLineLine != 0},
        {862, s.DefSetSaveMode == 0},   {863, s.DefSetSaveMode == 1},
        {867, s.SnmMode == 0},          {868, s.SnmMode == 1},
        {869, s.DefLineXNoBack != 0},   {846, s.DefLFrameMode != 0},
    };
    for (auto [id, on] : states)
        setChecked(id, on);
    // Rewritten on every click, so a period or repeat count typed but not yet accepted is replaced
    // by the stored one.
    setFieldText(875, FormatG(st.Period));
    setFieldText(876, QString::number(st.RepeatCount));
    if (st.RepeatCount > 1 && st.Period <= 0)
        platform::messageBox(
            QString::fromUtf8("リピート（アイパターン）表示の場合は、周期（シフト量）"
                              "[sec]に正の値を設定してください。"),
            {}, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
    if (st.RepeatCount <= 0)
        platform::messageBox(QString::fromUtf8("リピート回数は、１以上を指定してください。"), {},
                             platform::MsgButtons::Ok, platform::MsgIcon::Warning);
}

void DrasetDialog::Click(int id) {
    PlovikSettings& s = m_state.Settings;
    // 0 becomes 1 and any nonzero value becomes 0.
    const auto toggle = [](int& v) { v = !v; };
    switch (id) {
    case 830:
        s.DefColorMode = 1;
        break;
    case 831:
        s.DefColorMode = 0;
        break;
    case 840:
    case 841:
    case 842:
        // The three ids are consecutive, so the offset is the mode: 841 - 840 gives 1, grey.
        s.DefBkMode = id - 840;
        break;
    case 843:
    case 844:
        s.DefScrMode = id - 843;
        break;
    case 832:
    case 833:
        s.DefFrameMode = id - 832;
        break;
    case 834:
    case 835:
        s.DefXScaMode = id - 834;
        break;
    case 836:
    case 837:
        s.DefYScaMode = id - 836;
        break;
    case 838:
    case 839:
        s.DefYSca2Mode = id - 838;
        break;
    case 852:
    case 853:
        m_state.IpMode = id - 852;
        break;
    case 860:
    case 861:
        s.DefDataEnable = id - 860;
        break;
    case 864:
        toggle(s.DefAutoLineColor);
        break;
    case 865:
        toggle(s.DefAutoLinePoint);
        break;
    case 866:
        toggle(s.DefAutoLineLine);
        break;
    case 862:
    case 863:
        s.DefSetSaveMode = id - 862;
        break;
    case 867:
    case 868:
        s.SnmMode = id - 867;
        // Choosing SNM sets the ratio to 1.0, turning it off sets 1.25; ShowNumbers then
        // overwrites all four number fields, typed values included.
        s.RatioScr = id == 867 ? 1.25 : 1.0;
        ShowNumbers();
        break;
    case 869:
        toggle(s.DefLineXNoBack);
        break;
    case 846:
        toggle(s.DefLFrameMode);
        break;
    default:
        break;
    }
    // Sets every button from the state, so the display follows what Click stored rather than the
    // button's own toggling.
    ShowButtons();
}

void DrasetDialog::Accept() {
    PlovikState& st = m_state;
    PlovikSettings& s = st.Settings;
    // Each value is stored before its check, so a rejected repeat count or period stays in the
    // state; ShowButtons then shows it with its warning and the dialog stays open.
    st.RepeatCount = ReadInt(fieldText(876));
    if (st.RepeatCount <= 0)
        return ShowButtons();
    st.Period = ReadDouble(fieldText(875));
    if (st.RepeatCount > 1 && st.Period <= 0)
        return ShowButtons();
    s.RatioScr = ReadDouble(fieldText(792));
    // A ratio of 0 or below returns without a message, the ratio and the two values before it
    // already stored.
    if (s.RatioScr <= 0)
        return;
    s.DefPointSize = ReadInt(fieldText(850));
    s.DefPointCycle = ReadInt(fieldText(851));
    // A cycle of 0 or below is taken as 1; the point size and frame step are stored as read.
    if (s.DefPointCycle <= 0)
        s.DefPointCycle = 1;
    s.DefLFrame = ReadInt(fieldText(845));
    done(dlg::IdOk);
}

} // namespace plovik
