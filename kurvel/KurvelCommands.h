#pragma once

// Command numbers of kurvel's menu, toolbar and accelerators.
namespace KurvelCommands {
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_FILE_MRU_FILE1 = 57616;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_VIEW_TOOLBAR = 59392;

constexpr int ID_ZOOM_IN = 32774;
constexpr int ID_ZOOM_OUT = 32775;
constexpr int ID_INITIAL_SIZE = 32773;
constexpr int ID_EYE_PATTERN = 32776;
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
} // namespace KurvelCommands
