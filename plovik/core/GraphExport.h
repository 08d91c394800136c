#pragma once
// The picture exports' drawing: the graph into a metafile as the export writes it, and the
// conversion of a metafile file into a QDL file.

#include "plovik/core/PageLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Canvas;
}

namespace plovik {

struct PlovikState;
class WmfCanvas;

// The page the exports draw on: the print size (DefPriSizeW x DefPriSizeH mm) in hundredths
// of a millimetre, laid out by DefScrMode.
PageLayout ExportPage(const PlovikState& state);

// The window extent (6400, -4800), the window origin of the page mapping and the background
// colour, then, when curves are loaded, the graph in the metafile style on page. A canvas
// other than a metafile gets its viewport from page first.
void DrawGraphExport(platform::Canvas& canvas, PlovikState& state, const PageLayout& page);

// DrawGraphExport into a metafile, on the export page.
void DrawGraphMetafile(WmfCanvas& metafile, PlovikState& state);

// Reads the metafile at wmfPath and writes the QDL file at qdlPath, both as plain bytes.
// False, with the file at qdlPath as it was, when the metafile cannot be read or the QDL file
// cannot be written whole.
bool ConvertWmfFileToQdl(const std::string& wmfPath, const std::string& qdlPath);
// The same from a metafile's bytes.
bool ConvertWmfToQdlFile(const std::vector<std::uint8_t>& wmf, const std::string& qdlPath);

} // namespace plovik
