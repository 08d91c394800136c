#pragma once

#include "graph/core/CXgLine.h"
#include "graph/core/RawCurveReader.h"

#include <QString>

namespace kurvel {

// kurvel's one document: the curves of the Spice3 RAW file last opened. The file is only
// read; nothing ever writes it back.
class CKurvelDoc {
public:
    // Reads the file's curves in place of the old ones; false, keeping the old ones, when the
    // file cannot be read, and fault, when given, tells why. A file without a RAW header gives
    // no curves.
    bool OnOpenDocument(const QString& path, platform::ReadFault* fault = nullptr);
    // A new empty document keeps the curves shown last, as the viewer always has.
    void OnNewDocument();

    // What the file last opened held: ASCII values, binary values or no RAW header.
    graph::RawLayout Layout() const { return m_layout; }

    QString Title() const;

    graph::XgCurveList m_listCurves;

private:
    QString m_strPathName;
    graph::RawLayout m_layout = graph::RawLayout::Ascii;
};

} // namespace kurvel
