#pragma once
// The mouse side of the graph that needs no window: zooming into the dragged region with its
// ten-slot view history, the coordinate read-out and the legend hit test.

#include "plovik/core/PageLayout.h"

#include <string>

namespace plovik {

struct PlovikState;

// Zoom in on the region RegionAnchor-RegionCorner. Returns the message to show when the
// region is missing or too small (the view then stays), else empty.
std::string ZoomIn(PlovikState& state);
// Back one view; false at depth 0 (nothing happens).
bool ZoomOut(PlovikState& state);
// Back to the view before the first zoom-in; false at depth 0.
bool InitialView(PlovikState& state);

// A region starts at the pointer: anchor and corner there, read-out relative to its values.
void StartRegion(PlovikState& state);
// The region frame shows while the region has an extent, but not while a difference mark is
// placed: that command takes the frame away and keeps the corners for the mark's guides.
bool RegionFrameShown(const PlovikState& state);
// Right press on an empty place: the read-out shows absolute values again.
void ResetReadout(PlovikState& state);

// The read-out text for page point p: X and left Y, and right Y when that axis is in use.
std::string ReadoutText(const PlovikState& state, IntPoint p);

// The selected curve whose legend line holds page point p, or 0.
int LegendItemAt(const PlovikState& state, IntPoint p);

} // namespace plovik
