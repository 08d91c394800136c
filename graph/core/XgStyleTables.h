#pragma once

#include "platform/core/Canvas.h"

namespace graph {

// White when both colours are black (so black on black stays visible), else the first colour.
platform::Color ContrastColor(platform::Color color, platform::Color other);

// Curve colour of a colour index. Index 0 is black, or white on a black graph area.
platform::Color GetLineColor(int index, platform::Color graphColor);

// Pen width in page units of a width index 0 to 8; 0 is the thinnest line of the device.
int GetLineWidth(int index);

} // namespace graph
