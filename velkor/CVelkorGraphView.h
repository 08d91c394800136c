#pragma once

#include "CXgView.h"

class CVelkorDoc;

// A graph window of a velkor document: the shared graph view on the document's curves, which
// it has parsed again from the text whenever the text has changed since the last drawing.
class CVelkorGraphView : public CXgView {
    Q_OBJECT
public:
    explicit CVelkorGraphView(CVelkorDoc& doc, QWidget* parent = nullptr);

    CVelkorDoc& GetDocument() const { return m_doc; }

    // The curves are parsed from the text, then the range is taken from their bounds.
    void OnInitialUpdate() override;

protected:
    void OnBeforeDraw() override;

private:
    CVelkorDoc& m_doc;
};
