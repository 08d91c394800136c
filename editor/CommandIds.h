#pragma once

#include "platform/widgets/FrameworkCommands.h"

namespace editor {

// Command numbers of the editor. Menus, accelerators, the toolbar, context menus and tests
// reach a command by its number; the standard numbers keep their framework meaning.
namespace Cmd {
using namespace platform::Cmd;

// Framework commands the other programs do not use.
constexpr int FilePrintDirect = 57608;
constexpr int kListedWindows = 9;
constexpr int WindowMore = WindowFirstChild + kListedWindows;
constexpr int HelpIndex = 57667;
constexpr int ContextHelp = 57669;
constexpr int HelpF1 = 57670;
constexpr int NextPane = 57680;
constexpr int PrevPane = 57681;

// The editor's own commands.
constexpr int DrawLine = 32771;
constexpr int DrawRect = 32772;
constexpr int DrawElli = 32773;
constexpr int DrawWire = 32774;
constexpr int InsertText = 32775;
constexpr int InsertIcon = 32776;
constexpr int ViewSchema = 32777;
constexpr int ViewSymbol = 32778;
constexpr int Font = 32779;
constexpr int Rotate = 32781;
constexpr int MirrorX = 32782;
constexpr int InsertProperty = 32783;
constexpr int InsertTerminal = 32784;
constexpr int SelectAll = 32786;
constexpr int DeselectAll = 32787;
constexpr int Delete = 32788;
constexpr int Duplicate = 32789;
constexpr int ZoomIn = 32790;
constexpr int ZoomOut = 32791;
constexpr int ZoomFit = 32792;
constexpr int EnterChild = 32793;
constexpr int LibPath = 32794;
constexpr int ReturnToParent = 32796;
constexpr int Grid = 32797;
constexpr int ToBack = 32800;
constexpr int MirrorY = 32801;
constexpr int InsertNetlist = 32802;
constexpr int LoadedCircuit = 32803;
constexpr int ScrollDown = 32816;
constexpr int ScrollRight = 32817;
constexpr int ScrollLeft = 32818;
constexpr int ScrollUp = 32822;
constexpr int ZoomArea = 32828;
constexpr int SelectionInfo = 32831;
constexpr int EditorReg = 32834;
constexpr int ToFront = 32835;
constexpr int NetSim = 32839;
constexpr int Reconnect = 32843;
constexpr int HomePage = 32844;
constexpr int SelectByName = 32845;
constexpr int ExtCom1 = 32847;
constexpr int ExtCom2 = 32848;
constexpr int ExtCom3 = 32849;
constexpr int ExtCom4 = 32850;
constexpr int ExtCom5 = 32851;
constexpr int Shadow3D = 32857;
constexpr int ImportSpice = 32860;
constexpr int TerminalOrder = 32862;
constexpr int ImportVerilog = 32866;
constexpr int CancelMenu1 = 32867;
constexpr int CancelMenu2 = 32868;
constexpr int CancelMenu3 = 32869;

// The view's own keys K, R, X and Y, read only while a schematic window has the focus. They have
// no menu item or resource of their own; their numbers are ones the resources leave free.
constexpr int KeySwitchDrawing = 32996;
constexpr int KeyRotate = 32997;
constexpr int KeyMirrorX = 32998;
constexpr int KeyMirrorY = 32999;
} // namespace Cmd

// Resource numbers of menus and strings the editor uses by number.
namespace Res {
constexpr int MainMenu = 128;
constexpr int DocumentMenu = 129;
constexpr int SchemaContextMenu = 158;
constexpr int SymbolContextMenu = 159;
constexpr int SelectionContextMenu = 160;
constexpr int IdleStatusText = 57345;
constexpr int HelpModeText = 57346;
constexpr int StatusPaneWidthText = 59136;
} // namespace Res

} // namespace editor
