#pragma once
// The logical graph page of 6400 x 4800 page units that every output draws on: margins, the
// fit of the plot area to the graph ratio, the viewports of the outputs, the mapping of the
// page onto a canvas and the clip rectangles.

#include "platform/core/Canvas.h"
#include "plovik/core/PageLayout.h"

#include <cstdint>

namespace plovik {

struct PlovikState;

inline constexpr double PageWidth = 6400;
inline constexpr double PageHeight = 4800;
// No transformed value goes beyond this many page units from the plot origin.
inline constexpr int PageCoordLimit = 25000;

// Rounds halves away from zero; the result is clamped to the int range.
int RoundHalfAway(double v);
// The same rounding kept in double, for values that need not fit an int.
double RoundHalfAwayValue(double v);
// Truncates toward zero to a page coordinate within +-PageCoordLimit; a value that is not a
// finite number gives -PageCoordLimit.
int ToPageCoord(double v);

// Margins and plot size from the margin table of the right axis state, fitted to ratio.
void LayoutPage(PageLayout& page, bool rightAxisUsed, double ratio, bool fitRatio = true);
// The layout the window's paint step makes: right axis state and RatioScr of the state.
void LayoutPage(PlovikState& state);

// Viewport and output size of the window (client size in pixels) and of a metafile (print
// size in millimetres) for the screen mode DefScrMode.
void SetWindowViewport(PageLayout& page, int clientWidth, int clientHeight, int scrMode);
void SetMetafileViewport(PageLayout& page, int printWidthMm, int printHeightMm, int scrMode);

// Window origin of the page mapping: (RoundHalfAway(-L), RoundHalfAway(4800 - B)).
platform::Point GraphWindowOrg(const PageLayout& page);
// Opaque background in the graph background colour and the anisotropic page mapping.
void SetGraphMapping(platform::Canvas& canvas, const PageLayout& page, std::uint32_t background);

// Clip rectangles in device units.
struct ClipRects {
    platform::Rect plot;
    platform::Rect page;
    platform::Rect output;
};
ClipRects MakeClipRects(const PageLayout& page);
// A device rectangle in the canvas's logical units, for Canvas::setClipRect.
platform::Rect DeviceToLogical(const platform::Canvas& canvas, const platform::Rect& device);

} // namespace plovik
