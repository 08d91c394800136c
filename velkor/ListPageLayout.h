#pragma once

#include "platform/core/Canvas.h"

namespace velkor {

// Where the columns of a printed text list stand on the page, in device units: a landscape
// page holds two columns, a portrait page one.
struct ListPageLayout {
    bool bTwoColumns = false;
    platform::Rect rcColumn1;
    platform::Rect rcColumn2;

    static ListPageLayout ForPage(int width, int height);
};

} // namespace velkor
