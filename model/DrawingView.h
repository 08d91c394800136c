#pragma once

#include "platform/core/Canvas.h"

namespace model {

class ViewedDocument;

// What cell drawing asks of the view that draws: its document (for the text macros), the
// terminal-order switch and the visible area, so that node markers outside it are skipped.
class DrawingView {
public:
    virtual ~DrawingView() = default;
    // May be null: the document-bound macros then stay in the text.
    virtual const ViewedDocument* GetViewedDocument() const = 0;
    virtual bool ShowTerminalOrder() const = 0;
    // The client area in device units; the drawing converts it through the canvas mapping.
    virtual platform::Rect GetClientRect() const = 0;
};

} // namespace model
