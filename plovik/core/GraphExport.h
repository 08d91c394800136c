#pragma once
// The picture exports' drawing: the graph into a metafile as the export writes it, and the
// conversion of a metafile file into a QDL file.

#include <string>

namespace plovik {

struct PlovikState;
class WmfCanvas;

// The window extent (6400, -4800), the window origin of the page mapping and the background
// colour, then, when curves are loaded, the graph in the metafile style on a page of the print
// size (DefPriSizeW x DefPriSizeH mm) laid out by DefScrMode.
void DrawGraphMetafile(WmfCanvas& metafile, PlovikState& state);

// Reads the metafile at wmfPath and writes the QDL file at qdlPath, both as plain bytes.
// False, with the file at qdlPath as it was, when the metafile cannot be read or the QDL file
// cannot be written whole.
bool ConvertWmfFileToQdl(const std::string& wmfPath, const std::string& qdlPath);

} // namespace plovik
