#pragma once

namespace graph {

// Command numbers of the graph view, the same in both viewers. Zooming in and out have other
// numbers in each viewer and stay with it.
namespace XgCommands {
constexpr int ID_INITIAL_SIZE = 32773;
constexpr int ID_REDRAW = 32777;
constexpr int ID_GRAPH_AREA = 32779;
constexpr int ID_GRAPH_COLOR = 32781;
constexpr int ID_BACK_COLOR = 32782;
constexpr int ID_LINE_TABLE = 138;
constexpr int ID_TITLE1_FONT = 32784;
constexpr int ID_TITLE1_TEXT = 32785;
constexpr int ID_TITLE2_TEXT = 32786;
constexpr int ID_TITLE2_FONT = 32787;
constexpr int ID_XTITLE_TEXT = 32788;
constexpr int ID_XTITLE_FONT = 32789;
constexpr int ID_YTITLE_TEXT = 32790;
constexpr int ID_YTITLE_FONT = 32791;
constexpr int ID_SCALE_FONT = 32792;
} // namespace XgCommands

} // namespace graph
