/*
 * Draws the graph for the picture exports and turns metafile bytes into QDL files. ExportPage
 * copies the state's page layout and gives it the print-size viewport. DrawGraphMetafile passes
 * that page to DrawGraphExport, which sets the window side of the page mapping and the background,
 * then hands a metafile-style DrawTarget to DrawGraph. Both converters build the whole QDL output
 * in memory before a single CheckedFile::writeAll.
 */
#include "plovik/core/GraphExport.h"

#include "plovik/core/CurveStyle.h"
#include "plovik/core/GraphDrawing.h"
#include "plovik/core/GraphPage.h"
#include "plovik/core/PlovikState.h"
#include "plovik/core/QdlWriter.h"
#include "plovik/core/WmfCanvas.h"

#include "platform/core/CheckedFile.h"

#include <fstream>
#include <sstream>

namespace plovik {

PageLayout ExportPage(const PlovikState& state) {
    PageLayout page = state.Page;
    // The copy keeps the margins and plot size of state.Page; only the device fields are replaced
    // by the print size.
    SetMetafileViewport(page, state.Settings.DefPriSizeW, state.Settings.DefPriSizeH,
                        state.Settings.DefScrMode);
    return page;
}

void DrawGraphMetafile(WmfCanvas& metafile, PlovikState& state) {
    DrawGraphExport(metafile, state, ExportPage(state));
}

void DrawGraphExport(platform::Canvas& canvas, PlovikState& state, const PageLayout& page) {
    // The negative Y extent makes page Y run upward, as in SetGraphMapping; the viewport side of
    // the mapping is not set here.
    canvas.setWindowExt({int(PageWidth), -int(PageHeight)});
    canvas.setWindowOrg(GraphWindowOrg(page));
    canvas.setBkColor(state.BackColor);
    // With no curves loaded, the output keeps only the mapping and the background colour.
    if (state.ItemCount == 0)
        return;
    DrawTarget target;
    // pollAbort stays empty, because only the window and printer styles are asked to stop.
    target.style = StyleMetafile;
    target.viewportOrg = page.ViewportOrg;
    target.viewportExt = page.ViewportExt;
    target.outputSize = page.OutputSize;
    DrawGraph(canvas, state, target);
}

bool ConvertWmfFileToQdl(const std::string& wmfPath, const std::string& qdlPath) {
    std::ifstream in(wmfPath, std::ios::binary);
    if (!in)
        return false;
    // Converted in memory first, so a full disk leaves the previous drawing whole.
    std::ostringstream out(std::ios::binary);
    ConvertWmfToQdl(in, out);
    const std::string bytes = std::move(out).str();
    return platform::CheckedFile::writeAll(qdlPath,
                                           QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

bool ConvertWmfToQdlFile(const std::vector<std::uint8_t>& wmf, const std::string& qdlPath) {
    // Here too the whole QDL output exists before the file is written.
    const std::vector<std::uint8_t> bytes = ConvertWmfToQdl(wmf);
    return platform::CheckedFile::writeAll(
        qdlPath,
        QByteArrayView(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}

} // namespace plovik
