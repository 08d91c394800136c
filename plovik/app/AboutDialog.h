#pragma once
// The About box: version, limits and the data memory in use.

#include "plovik/app/PlovikDialog.h"

namespace plovik {

struct PlovikState;

class AboutDialog : public PlovikDialog {
    Q_OBJECT
public:
    // The controls, by number.
    static constexpr int LimitsLine = 116;
    static constexpr int MemoryLine = 117;
    static constexpr int BlankLine = 118;
    static constexpr int VersionLine = 125;

    AboutDialog(QWidget* parent, const PlovikState& state);
    // Esc ends it like "了解".
    void reject() override;
};

} // namespace plovik
