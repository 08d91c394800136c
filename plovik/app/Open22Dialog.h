#pragma once
// The parameter load options: which parts of the chosen file are applied.

#include "plovik/app/PlovikDialog.h"

namespace plovik {

struct PlovikState;
struct ParameterLoadOptions;

class Open22Dialog : public PlovikDialog {
    Q_OBJECT
public:
    Open22Dialog(QWidget* parent, const PlovikState& state, ParameterLoadOptions& options);
    void reject() override;
};

} // namespace plovik
