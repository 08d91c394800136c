/*
 * Turns a page size into column rectangles by scaling fixed fractions, left and right of the width
 * and top and bottom of the height; a square page counts as portrait.
 */
#include "velkor/ListPageLayout.h"

namespace velkor {

namespace {
platform::Rect fractionRect(int width, int height, double left, double top, double right,
                            double bottom) {
    return {int(left * width), int(top * height), int(right * width), int(bottom * height)};
}
} // namespace

ListPageLayout ListPageLayout::ForPage(int width, int height) {
    ListPageLayout layout;
    // int() truncates each scaled edge, and the two landscape columns leave a gap of four
    // hundredths of the width between them.
    if (height < width) {
        layout.bTwoColumns = true;
        layout.rcColumn1 = fractionRect(width, height, 0.05, 0.08, 0.48, 0.95);
        layout.rcColumn2 = fractionRect(width, height, 0.52, 0.08, 0.95, 0.95);
    } else {
        layout.rcColumn1 = fractionRect(width, height, 0.08, 0.05, 0.95, 0.95);
    }
    return layout;
}

} // namespace velkor
