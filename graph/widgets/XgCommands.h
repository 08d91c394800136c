#pragma once

namespace graph {

// Command numbers of the graph view, the same in both viewers. Zooming in and out have other
// numbers in each viewer and stay with it.
namespace Cmd {
constexpr int InitialSize = 32773;
constexpr int Redraw = 32777;
constexpr int GraphArea = 32779;
constexpr int GraphColor = 32781;
constexpr int BackColor = 32782;
constexpr int LineTable = 138;
constexpr int Title1Font = 32784;
constexpr int Title1Text = 32785;
constexpr int Title2Text = 32786;
constexpr int Title2Font = 32787;
constexpr int XTitleText = 32788;
constexpr int XTitleFont = 32789;
constexpr int YTitleText = 32790;
constexpr int YTitleFont = 32791;
constexpr int ScaleFont = 32792;
} // namespace Cmd

} // namespace graph
