#pragma once

#include "CXgView.h"

// kurvel's graph view: the shared graph view with the eye pattern command.
class CKurvelView : public CXgView {
    Q_OBJECT
public:
    explicit CKurvelView(QWidget* parent = nullptr);

public slots:
    void OnEyePattern();
};
