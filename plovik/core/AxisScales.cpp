/*
 * Chooses axis ranges and steps, then draws the grid, the minor ticks and the scale labels from
 * them. OptimiseScales rebuilds the X, left-Y and right-Y ranges from the selected items' extents:
 * linear axes get a step from LinearGridStep, and log axes get decade steps. StoreRangeFields
 * instead checks and stores ranges the user typed, and ApplyUnitOffsets stacks the selected items
 * and then re-optimises. Each drawing function turns a range into a list of values, either linear
 * multiples or log decades, and draws one line, tick or label per value through the axis
 * transforms.
 */
#include "plovik/core/AxisScales.h"

#include "platform/core/Canvas.h"
#include "platform/text/CNumber.h"
#include "plovik/core/AxisTransform.h"
#include "plovik/core/DataStore.h"
#include "plovik/core/FormatSiValue.h"
#include "plovik/core/GraphPage.h"
#include "plovik/core/PlovikState.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plovik {

namespace {

// A Min still equal to this after widening means no selected item uses that axis.
constexpr double Unset = 1e30;
// Curve extents are single-precision values; within this relative distance a value counts as
// the round number it was read as.
constexpr double SinglePrecisionSlack = 1e-6;
// A run of grid lines, ticks or labels longer than this is a step too small for its range
// (a range read from a file unchecked); the element is left out rather than drawn for ages.
constexpr double MaxRunLength = 100000;

void Widen(AxisRange& r, double lo, double hi) {
    r.Min = std::min(r.Min, lo);
    r.Max = std::max(r.Max, hi);
}

void CopyBounds(AxisRange& to, const AxisRange& from) {
    to.Min = from.Min;
    to.Max = from.Max;
}

// A non-positive Min on a log axis is placed five decades below Max. Example: Max 500 gives
// floor(2.699 - 5) = -3, so Min becomes 1e-3.
void LogBounds(AxisRange& r) {
    // A wholly negative range is mirrored: -100..-1 becomes 1..100.
    if (r.Min < 0 && r.Max <= 0) {
        const double lo = std::fabs(r.Max);
        r.Max = std::fabs(r.Min);
        r.Min = lo;
    }
    // The maximum is a single-precision value: 0.01 arrives as 0.0099999998, which must
    // still count as the decade 1e-2.
    if (r.Min <= 0 && r.Max > 0)
        r.Min = std::pow(10.0, std::floor(std::log10(r.Max) - 5 + SinglePrecisionSlack));
}

void LinearSteps(AxisRange& r) {
    // A single X value gives no span; it is widened as the Y axes are.
    if (!(r.Max > r.Min))
        r.Max = r.Min + 1;
    // The label step is twice the grid step. A zero step, from a span that is not finite, leaves
    // the bounds as they are.
    const double grid = LinearGridStep(r.Max - r.Min);
    if (grid == 0)
        return;
    r.Div = grid;
    r.Scale = 2 * grid;
    // Shifting by 0.49 before rounding moves the bounds outward onto the grid. Example: Min 0.3,
    // Max 2.7 and grid 0.2 give 1.5 - 0.49 -> 1 -> 0.2 and 13.5 + 0.49 -> 14 -> 2.8. A bound
    // already on the grid stays where it is.
    r.Min = RoundHalfAwayValue(r.Min / grid - 0.49) * grid;
    r.Max = RoundHalfAwayValue(r.Max / grid + 0.49) * grid;
}

void LogSteps(AxisRange& r) {
    const double decades = std::log10(r.Max / r.Min);
    // Over 24 decades, grid lines fall on decades only; over 3 decades, labels fall on decades
    // only, and otherwise also on 2 and 5. Example: 1..1e5 spans 5 decades, giving Div 1 and Scale
    // 10.
    r.Div = decades > 24 ? 10 : 1;
    r.Scale = decades > 3 ? 10 : 2;
}

double SixDigits(double v) {
    // "%g" keeps six significant digits, so 0.30000000000000004 returns as 0.3; a value whose text
    // fails to parse is kept as it was.
    return platform::parseDecimal(platform::formatC("%g", v)).value_or(v);
}

void KeepSixDigits(AxisRange& r) {
    r.Min = SixDigits(r.Min);
    r.Max = SixDigits(r.Max);
    r.Div = SixDigits(r.Div);
    r.Scale = SixDigits(r.Scale);
}

bool Drawable(double min, double max, double step) {
    // NaN fails each comparison here, so it is never drawable.
    return std::isfinite(min) && std::isfinite(max) && max > min && std::isfinite(step) && step > 0;
}

void AppendRun(std::vector<double>& out, double first, double last, double step, double div,
               double sign) {
    // i counts whole sub-steps, each giving the value sign * i * step / div.
    for (double i = first; i <= last; ++i)
        out.push_back(sign * i * step / div);
}

// Multiples of step / div from the minimum to the maximum, as the grid and the minor ticks
// walk them: when the range holds 0, outward from 0 (0 itself only with zeroStart).
std::vector<double> GridValues(const AxisRange& r, double div, bool zeroStart) {
    std::vector<double> out;
    if (!Drawable(r.Min, r.Max, r.Div) || div <= 0)
        return out;
    // qmin and qmax are the bounds counted in sub-steps of Div / div.
    const double qmin = r.Min / r.Div * div;
    const double qmax = r.Max / r.Div * div;
    if (!(std::fabs(qmax - qmin) <= MaxRunLength) || std::fabs(qmin) > 1e15 ||
        std::fabs(qmax) > 1e15)
        return out;
    const double start = zeroStart ? 0 : 1;
    // When the range crosses zero, two runs go outward from 0. X passes zeroStart false, so it
    // gets no line at 0; the Y axes get one.
    if (r.Min < 0 && 0 < r.Max) {
        AppendRun(out, start, std::trunc(std::fabs(qmin)), r.Div, div, -1);
        AppendRun(out, start, std::trunc(std::fabs(qmax)), r.Div, div, 1);
    } else {
        // Example: Min 0.2, Max 1 and Div 0.2 give qmin 1 and a start of 2, so the values are 0.4
        // to 1.0. A line at a positive Min lies on the frame and is skipped, while a Min of 0
        // starts at 0.
        AppendRun(out, std::trunc(qmin) + (r.Min > 0 ? 1 : 0), std::trunc(qmax), r.Div, div, 1);
    }
    return out;
}

std::vector<double> LabelValues(const AxisRange& r) {
    std::vector<double> out;
    if (!Drawable(r.Min, r.Max, r.Scale))
        return out;
    const double qmin = r.Min / r.Scale;
    const double qmax = r.Max / r.Scale;
    if (!(std::fabs(qmax - qmin) <= MaxRunLength) || std::fabs(qmin) > 1e15 ||
        std::fabs(qmax) > 1e15)
        return out;
    if (r.Min < 0 && 0 < r.Max) {
        AppendRun(out, 1, std::trunc(std::fabs(qmin)), r.Scale, 1, -1);
        // Negative labels start at 1 and positive ones at 0, so 0 is labelled once.
        AppendRun(out, 0, std::trunc(std::fabs(qmax)), r.Scale, 1, 1);
    } else {
        // The 0.99 and 0.01 absorb rounding. Example: Min 0.3, Max 2.8 and Scale 0.4 give
        // trunc(0.75 + 0.99) = 1, so the first label is 0.4; a qmax a hair under 7 still truncates
        // to 7, giving 2.8.
        AppendRun(out, std::trunc(qmin + (r.Min > 0 ? 0.99 : 0)),
                  std::trunc(qmax + (r.Max > 0 ? 0.01 : -0.01)), r.Scale, 1, 1);
    }
    return out;
}

// Decades of a log axis; within each, the mantissas given when the step asks for them and
// the maximum exceeds the value, then the decade itself.
std::vector<double> LogValues(const AxisRange& r, bool fine,
                              std::initializer_list<double> mantissas) {
    std::vector<double> out;
    if (!(r.Min > 0 && r.Max > 0 && std::isfinite(r.Min) && std::isfinite(r.Max)))
        return out;
    // Decade exponents are rounded: Min 3 and Max 800 give the decades 10^0 to 10^3.
    const int first = RoundHalfAway(std::log10(r.Min));
    const int last = RoundHalfAway(std::log10(r.Max));
    for (int i = first; i <= last; ++i) {
        const double decade = std::pow(10.0, i);
        if (fine)
            for (double m : mantissas)
                if (r.Max > m * decade)
                    out.push_back(m * decade);
        out.push_back(decade);
    }
    return out;
}

std::vector<double> LogGridValues(const AxisRange& r) {
    // Div 1 adds lines at each multiple of the decade; Scale 2 adds labels at 2 and 5 times it.
    return LogValues(r, r.Div == 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
}

std::vector<double> LogLabelValues(const AxisRange& r) {
    return LogValues(r, r.Scale == 2, {2, 5});
}

void DrawGridLine(platform::Canvas& dc, int frameMode, int x1, int y1, int x2, int y2) {
    dc.moveTo({x1, y1});
    // Frame mode 0 draws the full line. Otherwise only a tick is drawn from the first point, 1/75
    // of a horizontal run or 1/50 of a vertical one: a 7500-unit run becomes a 100-unit tick.
    if (frameMode == 0)
        dc.lineTo({x2, y2});
    else
        dc.lineTo({x1 + (x2 - x1) / 75, y1 + (y2 - y1) / 50});
}

void DrawMinorTick(platform::Canvas& dc, int x1, int y1, int x2, int y2) {
    dc.moveTo({x1, y1});
    // Minor ticks are half the length of frame ticks, at 1/150 and 1/100.
    dc.lineTo({x1 + (x2 - x1) / 150, y1 + (y2 - y1) / 100});
}

std::vector<double> AxisGridValues(const AxisRange& r, bool zeroStart) {
    return r.Mode == 1 ? LogGridValues(r) : GridValues(r, 1, zeroStart);
}

std::vector<double> AxisLabelValues(const AxisRange& r) {
    return r.Mode == 1 ? LogLabelValues(r) : LabelValues(r);
}

} // namespace

double LinearGridStep(double span) {
    // The step is the smallest of 1, 2, 2.5, 5 or 10 times a power of ten that is not below span /
    // 12, so a span gets no more than 12 steps, up to the snapping tolerance.
    const double a = span / 12;
    if (!(a > 0) || !std::isfinite(a))
        return 0;
    // The mantissa comes from a division by an exact power of ten, and values a rounding
    // error away from 1, 2, 2.5, 5 or 10 (of double arithmetic, or of the single-precision
    // extents) count as those, so that a span of 2.4 gives the step 0.2.
    double f = std::floor(std::log10(a));
    double m = a / std::pow(10.0, f);
    constexpr double tolerance = SinglePrecisionSlack;
    if (m >= 10 * (1 - tolerance)) {
        f += 1;
        m = a / std::pow(10.0, f);
    } else if (m < 1 * (1 - tolerance)) {
        f -= 1;
        m = a / std::pow(10.0, f);
    }
    for (double exact : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (std::fabs(m - exact) <= tolerance * exact)
            m = exact;
    // Example: a span of 10 gives a = 0.833, f = -1 and m = 8.33, so k = 10 and the step is 1,
    // making 10 steps.
    double k = 1;
    if (m > 5)
        k = 10;
    else if (m > 2.5)
        k = 5;
    else if (m > 2)
        k = 2.5;
    else if (m > 1)
        k = 2;
    return std::pow(10.0, f) * k;
}

void OptimiseScales(PlovikState& state) {
    const int n = state.ItemCount;
    if (n < 1)
        return;
    bool anySelected = false;
    for (int i = 1; i <= n; ++i)
        anySelected = anySelected || state.Items[i].Select != 0;
    // With nothing selected, item 1 becomes selected in the state.
    if (!anySelected)
        state.Items[1].Select = 1;

    AxisRange& x = state.XRange;
    AxisRange& y1 = state.Y1Range;
    AxisRange& y2 = state.Y2Range;
    for (AxisRange* r : {&x, &y1, &y2}) {
        r->Min = Unset;
        r->Max = -Unset;
    }
    for (int i = 1; i <= n; ++i) {
        const Koumoku& it = state.Items[i];
        if (!it.Select)
            continue;
        // The extents include the items' offsets and are summed in single precision.
        const float xlo = it.Xmin + it.Xoff, xhi = it.Xmax + it.Xoff;
        const float ylo = it.Ymin + it.Yoff, yhi = it.Ymax + it.Yoff;
        Widen(x, xlo, xhi);
        // Yaxe 1 widens the left axis; any other value widens the right axis.
        Widen(it.Yaxe == 1 ? y1 : y2, ylo, yhi);
    }
    // An axis with no items takes the other axis's bounds.
    if (y2.Min == Unset)
        CopyBounds(y2, y1);
    if (y1.Min == Unset)
        CopyBounds(y1, y2);
    // A zero span is widened by 1: 5..5 becomes 5..6.
    for (AxisRange* r : {&y1, &y2})
        if (r->Max == r->Min)
            r->Max = r->Min + 1;
    // X stays logarithmic only with a positive Min; X ranges never go through LogBounds.
    if (x.Min <= 0)
        x.Mode = 0;
    for (AxisRange* r : {&y1, &y2})
        if (r->Mode == 1)
            LogBounds(*r);

    for (AxisRange* r : {&x, &y1}) {
        if (r->Mode == 1)
            LogSteps(*r);
        else
            LinearSteps(*r);
    }
    // Steps are set only for a right axis that is used; mode -1 keeps the copied bounds unstepped.
    if (y2.Mode == 0) {
        LinearSteps(y2);
        if (y1.Mode == 0 && y1.Div > 0 && y2.Div > 0) {
            // Both axes get the same number of grid steps.
            const double a = RoundHalfAwayValue((y1.Max - y1.Min) / y1.Div);
            const double b = RoundHalfAwayValue((y2.Max - y2.Min) / y2.Div);
            if (a != b) {
                const double steps = std::max(a, b);
                y1.Max = steps * y1.Div + y1.Min;
                y2.Max = steps * y2.Div + y2.Min;
            }
        }
    } else if (y2.Mode == 1) {
        LogSteps(y2);
    }
    // Six-digit rounding comes last, after all the arithmetic.
    for (AxisRange* r : {&x, &y1, &y2})
        KeepSixDigits(*r);
}

std::string StoreRangeFields(PlovikState& state, const std::array<double, 12>& typed) {
    // typed holds four values per axis, in the order X, left Y, right Y: min, max, grid step,
    // label step.
    AxisRange* ranges[3] = {&state.XRange, &state.Y1Range, &state.Y2Range};
    const char* prefixes[3] = {"X軸:", "Y軸：", "Y2軸："};
    for (int a = 0; a < 3; ++a) {
        AxisRange& r = *ranges[a];
        const std::string prefix = prefixes[a];
        const bool linear = r.Mode == 0;
        // Values are stored as they are checked, so after an error the earlier axes and fields
        // already hold the typed values. An empty return means every field was stored.
        r.Min = typed[4 * a];
        r.Max = typed[4 * a + 1];
        if (r.Min > r.Max)
            return prefix + "最大値 ＜ 最小値になっています";
        if (r.Mode == 1 && (r.Max <= 0 || r.Min <= 0))
            return prefix + "ログスケールの範囲指定を確認してください";
        r.Div = typed[4 * a + 2];
        // The limits of 300 grid lines and 200 labels apply only to linear axes. Example: 0..100
        // with a grid step of 0.2 gives 500 lines, which is rejected.
        if (linear && (r.Max - r.Min) / r.Div > 300)
            return prefix + "目盛線間隔が小さすぎます";
        r.Scale = typed[4 * a + 3];
        if (linear && (r.Max - r.Min) / r.Scale > 200)
            return prefix + "目盛間隔が小さすぎます";
    }
    return {};
}

void CopyLeftRangeToUnusedRight(PlovikState& state) {
    // The copy happens only for an unused right axis, and its mode stays -1, so drawing still
    // skips it.
    if (state.Y2Range.Mode != -1)
        return;
    const int mode = state.Y2Range.Mode;
    state.Y2Range = state.Y1Range;
    state.Y2Range.Mode = mode;
}

void ApplyUnitOffsets(PlovikState& state, double unit) {
    int k = 0;
    for (int n = 1; n <= state.ItemCount; ++n) {
        if (!state.Items[n].Select)
            continue;
        // Example: with unit 5 and three selected items, the offsets are 0, 5 and 10 in item
        // order; unselected items keep their offsets.
        state.Items[n].Yoff = float(k++ * unit);
        ComputeItemStats(state, n);
    }
    // The axes are rescaled once, after every offset is set.
    OptimiseScales(state);
}

void DrawMinorTicks(platform::Canvas& dc, const PlovikState& s) {
    const int n = s.Settings.DefLFrame;
    // Ticks need the frame mode on, no zoom and a positive count. On linear axes they divide each
    // grid step into n parts: Div 1 with n 5 gives a tick every 0.2.
    if (s.Settings.DefLFrameMode == 0 || s.ZoomDepth != 0 || n <= 0)
        return;
    const AxisRange &x = s.XRange, &y1 = s.Y1Range, &y2 = s.Y2Range;
    if (x.Mode == 0)
        for (double v : GridValues(x, n, false))
            DrawMinorTick(dc, XToLogical(s, v), Y1ToLogical(s, y1.Min), XToLogical(s, v),
                          Y1ToLogical(s, y1.Max));
    if (y1.Mode == 0)
        for (double v : GridValues(y1, n, true))
            DrawMinorTick(dc, XToLogical(s, x.Min), Y1ToLogical(s, v), XToLogical(s, x.Max),
                          Y1ToLogical(s, v));
    if (y2.Mode == 0)
        for (double v : GridValues(y2, n, true))
            DrawMinorTick(dc, XToLogical(s, x.Max), Y2ToLogical(s, v), XToLogical(s, x.Min),
                          Y2ToLogical(s, v));
}

void DrawGridLines(platform::Canvas& dc, const PlovikState& s) {
    const int style = s.Settings.DefFrameMode;
    const AxisRange &x = s.XRange, &y1 = s.Y1Range, &y2 = s.Y2Range;
    for (double v : AxisGridValues(x, false))
        DrawGridLine(dc, style, XToLogical(s, v), Y1ToLogical(s, y1.Min), XToLogical(s, v),
                     Y1ToLogical(s, y1.Max));
    for (double v : AxisGridValues(y1, true))
        DrawGridLine(dc, style, XToLogical(s, x.Min), Y1ToLogical(s, v), XToLogical(s, x.Max),
                     Y1ToLogical(s, v));
    // The right axis gets grid lines only when it is used (mode 0 or 1).
    if (y2.Mode == 0 || y2.Mode == 1)
        for (double v : AxisGridValues(y2, true))
            DrawGridLine(dc, style, XToLogical(s, x.Max), Y2ToLogical(s, v), XToLogical(s, x.Min),
                         Y2ToLogical(s, v));
}

std::string ScaleLabelText(int labelFormat, double v) {
    // Format 1 prints with "%g"; any other format goes through FormatSiValue.
    return labelFormat == 1 ? platform::formatC("%g", v) : FormatSiValue(1, v);
}

void DrawScaleLabels(platform::Canvas& dc, const PlovikState& s, int fontHeight) {
    const int half = fontHeight / 2;
    dc.setTextAlign(platform::TextAlign::Center | platform::TextAlign::Top);
    for (double v : AxisLabelValues(s.XRange))
        dc.textOut({XToLogical(s, v), -2}, ScaleLabelText(s.Settings.DefXScaMode, v));
    dc.setTextAlign(platform::TextAlign::Right | platform::TextAlign::Bottom);
    for (double v : AxisLabelValues(s.Y1Range))
        dc.textOut({-20, Y1ToLogical(s, v) - half}, ScaleLabelText(s.Settings.DefYScaMode, v));
    // An unused right axis gets no labels.
    if (s.Y2Range.Mode != 0 && s.Y2Range.Mode != 1)
        return;
    dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Bottom);
    // Right-Y labels start 20 units beyond the page width.
    const int x = ToPageCoord(s.Page.W + 20);
    for (double v : AxisLabelValues(s.Y2Range))
        dc.textOut({x, Y2ToLogical(s, v) - half}, ScaleLabelText(s.Settings.DefYSca2Mode, v));
}

} // namespace plovik
