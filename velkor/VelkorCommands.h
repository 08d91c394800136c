#pragma once

// Command numbers of velkor's menus, toolbar and accelerators. The text window and the graph
// window give 32771, 32772 and 32777 different meanings; each window's menu routes them.
namespace VelkorCommands {
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_CLOSE = 57602;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_FILE_MRU_FILE1 = 57616;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_FIND = 57636;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_REPLACE = 57641;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_WINDOW_NEW = 57648;
constexpr int ID_WINDOW_ARRANGE = 57649;
constexpr int ID_WINDOW_CASCADE = 57650;
constexpr int ID_WINDOW_TILE_HORZ = 57651;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_VIEW_TOOLBAR = 59392;
constexpr int ID_VIEW_STATUS_BAR = 59393;

// Text window.
constexpr int ID_LINE_END_UNIX = 32771;
constexpr int ID_LINE_END_DOS = 32772;
constexpr int ID_SCREEN_FONT = 32774;
constexpr int ID_PRINT_FONT = 32775;
constexpr int ID_GRAPH_WINDOW = 32776;
constexpr int ID_PRINT_FORMAT = 32777;

// Graph window.
constexpr int ID_ZOOM_IN = 32771;
constexpr int ID_ZOOM_OUT = 32772;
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

// Framework message shown when a command finds nothing to work on.
constexpr int AFX_IDP_COMMAND_FAILURE = 61705;
} // namespace VelkorCommands
