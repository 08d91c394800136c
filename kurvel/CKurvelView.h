#pragma once

#include "graph/widgets/CXgView.h"

namespace kurvel {

// kurvel's graph: the eye pattern over the curves of a RAW file, nothing before one is open,
// and long runs handed to the canvas in pieces.
graph::XgGraphOptions KurvelGraphOptions();

// kurvel's graph view: the shared graph view with the eye pattern command.
class CKurvelView : public graph::CXgView {
    Q_OBJECT
public:
    explicit CKurvelView(QWidget* parent = nullptr);

public slots:
    void OnEyePattern();
};

} // namespace kurvel
