#pragma once

namespace plovik {

struct IntPoint {
    int x = 0;
    int y = 0;
};

// The graph page: 6400 x 4800 page units, origin at the lower left corner of the plot area.
struct PageLayout {
    double L = 0, R = 0, T = 0, B = 0; // margins
    double W = 0, H = 0;               // plot width and height
    IntPoint ViewportOrg;              // device position of the page's upper left corner
    IntPoint ViewportExt;              // device size of the page
    IntPoint OutputSize;               // whole output surface
};

} // namespace plovik
