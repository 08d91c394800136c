/*
 * Edits the X, Y and Y2 axis ranges: each axis has mode radio buttons and four number fields, and
 * there is a unit offset field with buttons that apply it, optimise the scales and finish. Mode
 * clicks, offsets and optimisation write to the shared state at once, and Fill then rewrites every
 * field from it, so numbers typed but not accepted are replaced. Only Accept reads the twelve
 * range fields and stores them through StoreRangeFields.
 */
#include "plovik/app/AxisRangesDialog.h"

#include "platform/core/Messages.h"
#include "plovik/app/CommandIds.h"
#include "plovik/core/AxisScales.h"
#include "plovik/core/PlovikState.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace plovik {

namespace {

// First field of each axis: minimum, maximum, grid step, label step follow.
constexpr int FirstField[3] = {AxisRangesDialog::XMin, AxisRangesDialog::YMin,
                               AxisRangesDialog::Y2Min};

} // namespace

AxisRangesDialog::AxisRangesDialog(QWidget* parent, PlovikState& state)
    : PlovikDialog(parent, QString::fromUtf8("描画範囲設定")), m_state(state) {
    auto* grid = new QGridLayout(this);
    const char* axisNames[3] = {"X", "Y", "Y2"};
    const char* fieldNames[4] = {"最小", "最大", "罫線", "目盛"};
    // Each axis takes two grid rows. Row 2a holds its title and mode buttons, and row 2a+1 holds
    // four caption and field pairs. Y2 puts its extra 未使用 button first, which moves its other two
    // buttons one column right.
    for (int a = 0; a < 3; ++a) {
        grid->addWidget(makeStatic(0, QString::fromUtf8(a == 0   ? "X軸"
                                                        : a == 1 ? "Y軸"
                                                                 : "Y2軸")),
                        a * 2, 0);
        int column = 1;
        if (a == 2)
            grid->addWidget(makeRadio(Y2Unused, QString::fromUtf8("未使用")), a * 2, column++);
        const int linearId = a == 0 ? XLinear : a == 1 ? YLinear : Y2Linear;
        grid->addWidget(makeRadio(linearId, QString::fromUtf8("リニア")), a * 2, column++);
        // The log button's number is the linear button's number plus one, which SetMode relies on.
        grid->addWidget(makeRadio(linearId + 1, QString::fromUtf8("対数")), a * 2, column++);
        for (int f = 0; f < 4; ++f) {
            grid->addWidget(
                makeStatic(0, QString::fromUtf8(axisNames[a]) + QString::fromUtf8(fieldNames[f])),
                a * 2 + 1, f * 2);
            grid->addWidget(makeEdit(FirstField[a] + f), a * 2 + 1, f * 2 + 1);
        }
    }
    grid->addWidget(makeStatic(0, QString::fromUtf8("単位オフセット値:")), 6, 0, 1, 2);
    grid->addWidget(makeEdit(UnitOffset), 6, 2);
    QPushButton* apply = makeButton(ApplyOffsetButton, QString::fromUtf8("実行"));
    grid->addWidget(apply, 6, 3);
    QPushButton* optimise = makeButton(OptimiseButton, QString::fromUtf8("スケール最適化"));
    grid->addWidget(optimise, 7, 0, 1, 2);
    QPushButton* accept = makeButton(FinishButton, QString::fromUtf8("設定終了"));
    grid->addWidget(accept, 7, 4, 1, 2);
    grid->addWidget(makeEndButton(IDCANCEL, QString::fromUtf8("取消"), IDCANCEL), 7, 6, 1, 2);
    for (int id : {XLinear, XLog, YLinear, YLog, Y2Unused, Y2Linear, Y2Log})
        connect(Control<QRadioButton>(id), &QRadioButton::clicked, this,
                [this, id] { SetMode(id); });
    connect(apply, &QPushButton::clicked, this, &AxisRangesDialog::ApplyOffsets);
    connect(optimise, &QPushButton::clicked, this, &AxisRangesDialog::Optimise);
    connect(accept, &QPushButton::clicked, this, &AxisRangesDialog::Accept);

    // The state is adjusted before the first Fill, so the fields open on the adjusted ranges.
    CopyLeftRangeToUnusedRight(m_state);
    Fill();
}

void AxisRangesDialog::Fill() {
    const AxisRange* ranges[3] = {&m_state.XRange, &m_state.Y1Range, &m_state.Y2Range};
    for (int a = 0; a < 3; ++a) {
        const AxisRange& r = *ranges[a];
        const double values[4] = {r.Min, r.Max, r.Div, r.Scale};
        for (int f = 0; f < 4; ++f)
            setFieldText(FirstField[a] + f, FormatG(values[f]));
    }
    setFieldText(UnitOffset, FormatG(m_state.UnitOffset));
    setChecked(XLinear, m_state.XRange.Mode == 0);
    setChecked(XLog, m_state.XRange.Mode == 1);
    setChecked(YLinear, m_state.Y1Range.Mode == 0);
    setChecked(YLog, m_state.Y1Range.Mode == 1);
    setChecked(Y2Unused, m_state.Y2Range.Mode == -1);
    setChecked(Y2Linear, m_state.Y2Range.Mode == 0);
    setChecked(Y2Log, m_state.Y2Range.Mode == 1);
}

void AxisRangesDialog::SetMode(int id) {
    switch (id) {
    case XLinear:
    case XLog:
        // The mode is the offset from the axis's linear button. XLog gives 771 - 770 = 1, and in
        // the default branch Y2Unused gives 782 - 783 = -1, the unused mode. These writes reach
        // the state at once, so 取消 does not undo them.
        m_state.XRange.Mode = id - XLinear;
        break;
    case YLinear:
    case YLog:
        m_state.Y1Range.Mode = id - YLinear;
        break;
    default:
        m_state.Y2Range.Mode = id - Y2Linear;
        break;
    }
    Optimise();
}

void AxisRangesDialog::Optimise() {
    const PlovikState& s = m_state;
    // Scales are optimised only when every axis has its minimum at or below its maximum. The
    // fields are refilled either way.
    if (s.XRange.Min <= s.XRange.Max && s.Y1Range.Min <= s.Y1Range.Max &&
        s.Y2Range.Min <= s.Y2Range.Max)
        OptimiseScales(m_state);
    Fill();
}

void AxisRangesDialog::ApplyOffsets() {
    m_state.UnitOffset = ReadDouble(fieldText(UnitOffset));
    ApplyUnitOffsets(m_state, m_state.UnitOffset);
    Fill();
}

void AxisRangesDialog::Accept() {
    std::array<double, 12> typed{};
    for (int a = 0; a < 3; ++a)
        for (int f = 0; f < 4; ++f)
            typed[a * 4 + f] = ReadDouble(fieldText(FirstField[a] + f));
    const std::string message = StoreRangeFields(m_state, typed);
    // A non-empty message means the values were refused. It is shown as an error, the fields are
    // restored from the state and the dialog stays open.
    if (!message.empty()) {
        platform::messageBox(QString::fromStdString(message), {}, platform::MsgButtons::Ok,
                             platform::MsgIcon::Error);
        Fill();
        return;
    }
    done(IDOK);
}

} // namespace plovik
