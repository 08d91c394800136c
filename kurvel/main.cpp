/*
 * Runs the shared viewer with a factory that makes kurvel's application object.
 */
#include "kurvel/CKurvelApp.h"

int main(int argc, char** argv) {
    return graph::RunViewer(argc, argv, []() -> std::unique_ptr<graph::CViewerApp> {
        return std::make_unique<kurvel::CKurvelApp>();
    });
}
