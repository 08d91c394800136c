#pragma once
// The parameter load options: which parts of the chosen file are applied.

#include "plovik/app/PlovikDialog.h"

namespace plovik {

struct PlovikState;
struct ParameterLoadOptions;

class ParameterLoadOptionsDialog : public PlovikDialog {
    Q_OBJECT
public:
    // The controls, by number.
    static constexpr int FileName = 400;
    static constexpr int DataName = 403;
    static constexpr int LoadLineStyles = 804;
    static constexpr int LoadLineNames = 805;
    static constexpr int LoadAxes = 806;
    static constexpr int LoadAnnotations = 807;

    ParameterLoadOptionsDialog(QWidget* parent, const PlovikState& state,
                               ParameterLoadOptions& options);
    void reject() override;
};

} // namespace plovik
