/*
 * Shared helpers for the edit tests. FakeDocument and FakeView return whatever their public fields
 * hold, so a test sets those fields before passing the fakes to drawing or text code. UseTestFont
 * and DumpLines prepare a RecordingCanvas and split its dump into one string per recorded
 * operation. AddShape and AddText append an element through AddElement and then overwrite its
 * corners, selection, text and anchor directly.
 */
#pragma once

#include "tests/model/ModelFixtures.h"

#include "model/DrawingView.h"
#include "model/ViewedDocument.h"
#include "platform/core/RecordingCanvas.h"

#include <sstream>
#include <string>
#include <vector>

namespace model {

// gtest finds this overload through the model namespace, so failed EXPECT_EQ checks on LogicalRect
// print (left, top, right, bottom) instead of raw bytes.
inline void PrintTo(const LogicalRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

// A document and a view as the drawing sees them.
struct FakeDocument : ViewedDocument {
    QString title = "top.trz";
    QString path = "/work/top.trz";
    const CCircuit* circuit = nullptr;
    QString GetTitle() const override { return title; }
    QString GetPathName() const override { return path; }
    const CCircuit* GetCircuit() const override { return circuit; }
    bool IsModified() const override { return false; }
};

struct FakeView : DrawingView {
    const ViewedDocument* document = nullptr;
    bool showTerminalOrder = false;
    platform::Rect client{0, 0, 1000, 1000};
    const ViewedDocument* GetViewedDocument() const override { return document; }
    bool ShowTerminalOrder() const override { return showTerminalOrder; }
    platform::Rect GetClientRect() const override { return client; }
};

// A recording canvas with a font whose characters are 6 x 10 units.
inline void UseTestFont(platform::RecordingCanvas& dc) {
    platform::Font font;
    font.height = -10;
    dc.setFont(font);
    dc.setBkTransparent(true);
}

// The recorded operations, one line each.
inline std::vector<std::string> DumpLines(const platform::RecordingCanvas& dc) {
    std::vector<std::string> lines;
    std::istringstream in(dc.dump());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline CCirvoElement* AddShape(CCircuit& cell, int view, int kind, QPoint a, QPoint b,
                               int select = 0) {
    // AddElement gets an empty point here; the two corners and the selection state are written
    // afterwards, so a caller can give reversed corners or a select value of 2.
    CCirvoElement* e = AddElement(cell, view, kind, {});
    e->m_pt1 = a;
    e->m_pt2 = b;
    e->m_nSelect = select;
    return e;
}

inline CCirvoElement* AddText(CCircuit& cell, int view, QPoint origin, const QString& text,
                              int anchor = TextAnchor::UpperLeft) {
    CCirvoElement* e = AddElement(cell, view, EditMode::Text, origin, text);
    e->m_strText = text;
    e->m_nAnchor = anchor;
    return e;
}

} // namespace model
