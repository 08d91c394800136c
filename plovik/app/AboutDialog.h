#pragma once
// The About box: version, limits and the data memory in use.

#include "plovik/app/PlovikDialog.h"

namespace plovik {

struct PlovikState;

class AboutDialog : public PlovikDialog {
    Q_OBJECT
public:
    AboutDialog(QWidget* parent, const PlovikState& state);
    // Esc ends it like "了解".
    void reject() override;
};

} // namespace plovik
