/*
 * Lays out the drawing conditions dialog from a table of button groups, one grid row per group,
 * and a table of six number fields below, all keyed by the class's named control numbers. A click
 * on any button goes through Click, which writes the chosen setting straight into the shared
 * PlovikState and then calls ShowButtons to set every button and the two repeat edits from the
 * state again. The four other numbers are shown by ShowNumbers and read back only in Accept, which
 * checks the repeat count, the period and the screen ratio in that order and ends the dialog with
 * IDOK only if all three pass.
 */
#include "plovik/app/DrawingConditionsDialog.h"

#include "platform/core/Messages.h"
#include "plovik/app/CommandIds.h"
#include "plovik/core/PlovikState.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>

namespace plovik {

namespace {

// A button of a group: the control number Click switches on, and its caption.
struct Choice {
    int id;
    const char* caption;
};

// With checks false the choices are radio buttons, one per mode value; an empty title gives the
// row a blank label.
struct Group {
    const char* title;
    std::vector<Choice> choices;
    bool checks; // check boxes rather than radio buttons
};

// A function-local static, built on first use and shared by every dialog after.
const std::vector<Group>& Groups() {
    static const std::vector<Group> groups = {
        {"色",
         {{DrawingConditionsDialog::ColourDisplay, "カラー"},
          {DrawingConditionsDialog::MonochromeDisplay, "モノクロ"}},
         false},
        {"背景",
         {{DrawingConditionsDialog::BlackBack, "黒"},
          {DrawingConditionsDialog::GreyBack, "グレイ"},
          {DrawingConditionsDialog::WhiteBack, "白"}},
         false},
        {"画面",
         {{DrawingConditionsDialog::ZoomedScreen, "グラフ部拡大"},
          {DrawingConditionsDialog::WholeScreen, "全体表示"}},
         false},
        {"罫線",
         {{DrawingConditionsDialog::GridFrame, "格子状"},
          {DrawingConditionsDialog::EndTicksFrame, "端点のみ"}},
         false},
        {"X目盛",
         {{DrawingConditionsDialog::XScaleUnit, "ユニット"},
          {DrawingConditionsDialog::XScaleFloat, "浮動小数"}},
         false},
        {"Y目盛",
         {{DrawingConditionsDialog::YScaleUnit, "ユニット"},
          {DrawingConditionsDialog::YScaleFloat, "浮動小数"}},
         false},
        {"Y2目盛",
         {{DrawingConditionsDialog::Y2ScaleUnit, "ユニット"},
          {DrawingConditionsDialog::Y2ScaleFloat, "浮動小数"}},
         false},
        {"補間",
         {{DrawingConditionsDialog::NoInterpolation, "なし"},
          {DrawingConditionsDialog::LagrangeInterpolation, "Lagrange補間"}},
         false},
        {"新規データ",
         {{DrawingConditionsDialog::NewDataUnselected, "非選択"},
          {DrawingConditionsDialog::NewDataSelected, "選択"}},
         false},
        {"自動割付け",
         {{DrawingConditionsDialog::AutoLineColour, "線色"},
          {DrawingConditionsDialog::AutoLinePoint, "点種"},
          {DrawingConditionsDialog::AutoLineStyle, "線種"}},
         true},
        {"終了時設定",
         {{DrawingConditionsDialog::DiscardOnExit, "破棄"},
          {DrawingConditionsDialog::SaveOnExit, "保存"}},
         false},
        {"SNM",
         {{DrawingConditionsDialog::SnmOff, "なし"},
          {DrawingConditionsDialog::SnmOn, "実施（SNM評価）"}},
         false},
        {"",
         {{DrawingConditionsDialog::NoBackwardLines, "X軸を戻る線分は描画しない"},
          {DrawingConditionsDialog::DrawBackwardLines, "描画する"}},
         true},
    };
    return groups;
}

struct Field {
    int id;
    const char* label;
};
// Three fields fit a row, so the repeat count and period come last, in the second row of fields.
const Field Fields[] = {{DrawingConditionsDialog::ScreenRatio, "Ｘ／Ｙ＝"},
                        {DrawingConditionsDialog::PointSize, "サイズ"},
                        {DrawingConditionsDialog::PointCycle, "周期"},
                        {DrawingConditionsDialog::FrameStep, "/Div"},
                        {DrawingConditionsDialog::EyeRepeat, "回数："},
                        {DrawingConditionsDialog::EyePeriod, "周期："}};

} // namespace

DrawingConditionsDialog::DrawingConditionsDialog(QWidget* parent, PlovikState& state)
    : PlovikDialog(parent, QString::fromUtf8("描画条件設定")), m_state(state) {
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (const Group& g : Groups()) {
        grid->addWidget(makeStatic(0, QString::fromUtf8(g.title)), row, 0);
        int column = 1;
        // Buttons go left to right from column 1, so the widest groups, with three buttons, reach
        // column 3.
        for (const Choice& c : g.choices) {
            QAbstractButton* b =
                g.checks
                    ? static_cast<QAbstractButton*>(makeCheck(c.id, QString::fromUtf8(c.caption)))
                    : makeRadio(c.id, QString::fromUtf8(c.caption));
            grid->addWidget(b, row, column++);
            // Captures the id by value; the button's own checked state is not read, Click decides
            // from the id alone.
            connect(b, &QAbstractButton::clicked, this, [this, id = c.id] { Click(id); });
        }
        ++row;
    }
    int column = 0;
    for (const Field& f : Fields) {
        grid->addWidget(makeStatic(0, QString::fromUtf8(f.label)), row, column++);
        grid->addWidget(makeEdit(f.id), row, column++);
        // The row advances after the third and sixth field, ending at 15, so the end buttons sit
        // in row 16 with row 15 empty.
        if (column >= 6) {
            column = 0;
            ++row;
        }
    }
    auto* accept = makeButton(FinishButton, QString::fromUtf8("設定終了"));
    connect(accept, &QAbstractButton::clicked, this, &DrawingConditionsDialog::Accept);
    grid->addWidget(accept, row + 1, 1);
    grid->addWidget(makeEndButton(IDCANCEL, QString::fromUtf8("取消"), IDCANCEL), row + 1, 2);
    // Run in the constructor, so a stored repeat count of 0, or a count above 1 with a period of 0
    // or below, raises its warning before the dialog is shown.
    ShowNumbers();
    ShowButtons();
}

void DrawingConditionsDialog::ShowNumbers() {
    const PlovikSettings& s = m_state.Settings;
    setFieldText(ScreenRatio, FormatG(s.RatioScr));
    setFieldText(PointSize, QString::number(s.DefPointSize));
    setFieldText(PointCycle, QString::number(s.DefPointCycle));
    setFieldText(FrameStep, QString::number(s.DefLFrame));
}

void DrawingConditionsDialog::ShowButtons() {
    const PlovikState& st = m_state;
    const PlovikSettings& s = st.Settings;
    // A radio pair or triple compares with fixed values, so a stored mode matching none leaves the
    // whole group unchecked; the check boxes take any nonzero value as on. NoBackwardLines and
    // DrawBackwardLines are check boxes bound to two different settings, so both, one or neither
    // can be on.
    const std::pair<int, bool> states[] = {
        {ColourDisplay, s.DefColorMode == 1},
        {MonochromeDisplay, s.DefColorMode == 0},
        {BlackBack, s.DefBkMode == 0},
        {GreyBack, s.DefBkMode == 1},
        {WhiteBack, s.DefBkMode == 2},
        {ZoomedScreen, s.DefScrMode == 0},
        {WholeScreen, s.DefScrMode == 1},
        {GridFrame, s.DefFrameMode == 0},
        {EndTicksFrame, s.DefFrameMode == 1},
        {XScaleUnit, s.DefXScaMode == 0},
        {XScaleFloat, s.DefXScaMode == 1},
        {YScaleUnit, s.DefYScaMode == 0},
        {YScaleFloat, s.DefYScaMode == 1},
        {Y2ScaleUnit, s.DefYSca2Mode == 0},
        {Y2ScaleFloat, s.DefYSca2Mode == 1},
        {NoInterpolation, st.IpMode == 0},
        {LagrangeInterpolation, st.IpMode == 1},
        {NewDataUnselected, s.DefDataEnable == 0},
        {NewDataSelected, s.DefDataEnable == 1},
        {AutoLineColour, s.DefAutoLineColor != 0},
        {AutoLinePoint, s.DefAutoLinePoint != 0},
        {AutoLineStyle, s.DefAutoLineLine != 0},
        {DiscardOnExit, s.DefSetSaveMode == 0},
        {SaveOnExit, s.DefSetSaveMode == 1},
        {SnmOff, s.SnmMode == 0},
        {SnmOn, s.SnmMode == 1},
        {NoBackwardLines, s.DefLineXNoBack != 0},
        {DrawBackwardLines, s.DefLFrameMode != 0},
    };
    for (auto [id, on] : states)
        setChecked(id, on);
    // Rewrites these edits from the state on every click, discarding a typed but unaccepted period
    // or repeat count.
    setFieldText(EyePeriod, FormatG(st.Period));
    setFieldText(EyeRepeat, QString::number(st.RepeatCount));
    // At most one of the two warnings shows: the first needs a count above 1, the second a count
    // of 0 or below.
    if (st.RepeatCount > 1 && st.Period <= 0)
        platform::messageBox(
            QString::fromUtf8("リピート（アイパターン）表示の場合は、周期（シフト量）"
                              "[sec]に正の値を設定してください。"),
            {}, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
    if (st.RepeatCount <= 0)
        platform::messageBox(QString::fromUtf8("リピート回数は、１以上を指定してください。"), {},
                             platform::MsgButtons::Ok, platform::MsgIcon::Warning);
}

void DrawingConditionsDialog::Click(int id) {
    PlovikSettings& s = m_state.Settings;
    // 0 becomes 1 and any nonzero value, say 2, becomes 0.
    const auto toggle = [](int& v) { v = !v; };
    switch (id) {
    case ColourDisplay:
        s.DefColorMode = 1;
        break;
    case MonochromeDisplay:
        s.DefColorMode = 0;
        break;
    case BlackBack:
    case GreyBack:
    case WhiteBack:
        // The ids run 840, 841, 842, so the offset is the background mode: WhiteBack gives 842 -
        // 840 = 2.
        s.DefBkMode = id - BlackBack;
        break;
    case ZoomedScreen:
    case WholeScreen:
        s.DefScrMode = id - ZoomedScreen;
        break;
    case GridFrame:
    case EndTicksFrame:
        s.DefFrameMode = id - GridFrame;
        break;
    case XScaleUnit:
    case XScaleFloat:
        s.DefXScaMode = id - XScaleUnit;
        break;
    case YScaleUnit:
    case YScaleFloat:
        s.DefYScaMode = id - YScaleUnit;
        break;
    case Y2ScaleUnit:
    case Y2ScaleFloat:
        s.DefYSca2Mode = id - Y2ScaleUnit;
        break;
    case NoInterpolation:
    case LagrangeInterpolation:
        // Interpolation is kept on PlovikState itself, not in its Settings.
        m_state.IpMode = id - NoInterpolation;
        break;
    case NewDataUnselected:
    case NewDataSelected:
        s.DefDataEnable = id - NewDataUnselected;
        break;
    case AutoLineColour:
        toggle(s.DefAutoLineColor);
        break;
    case AutoLinePoint:
        toggle(s.DefAutoLinePoint);
        break;
    case AutoLineStyle:
        toggle(s.DefAutoLineLine);
        break;
    case DiscardOnExit:
    case SaveOnExit:
        s.DefSetSaveMode = id - DiscardOnExit;
        break;
    case SnmOff:
    case SnmOn:
        s.SnmMode = id - SnmOff;
        // SnmOn sets the ratio to 1.0 and SnmOff to 1.25; ShowNumbers then rewrites all four
        // number fields from the state, replacing whatever was typed there.
        s.RatioScr = id == SnmOff ? 1.25 : 1.0;
        ShowNumbers();
        break;
    case NoBackwardLines:
        toggle(s.DefLineXNoBack);
        break;
    case DrawBackwardLines:
        toggle(s.DefLFrameMode);
        break;
    // Ids with no case change nothing, but ShowButtons still runs.
    default:
        break;
    }
    ShowButtons();
}

void DrawingConditionsDialog::Accept() {
    PlovikState& st = m_state;
    PlovikSettings& s = st.Settings;
    // Stored before the check; on a count of 0 or below the dialog stays open and ShowButtons
    // shows the stored count with its warning.
    st.RepeatCount = ReadInt(fieldText(EyeRepeat));
    if (st.RepeatCount <= 0)
        return ShowButtons();
    st.Period = ReadDouble(fieldText(EyePeriod));
    // With a count of exactly 1 any period passes.
    if (st.RepeatCount > 1 && st.Period <= 0)
        return ShowButtons();
    s.RatioScr = ReadDouble(fieldText(ScreenRatio));
    // A ratio of 0 or below keeps the dialog open with no warning; the repeat count, the period
    // and that ratio are already stored.
    if (s.RatioScr <= 0)
        return;
    s.DefPointSize = ReadInt(fieldText(PointSize));
    s.DefPointCycle = ReadInt(fieldText(PointCycle));
    // A cycle of 0 or below becomes 1, so a cycle stored here is never below 1; point size and
    // frame step have no check.
    if (s.DefPointCycle <= 0)
        s.DefPointCycle = 1;
    s.DefLFrame = ReadInt(fieldText(FrameStep));
    done(IDOK);
}

} // namespace plovik
