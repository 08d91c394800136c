#pragma once

#include <QString>

#include <optional>

class QLineEdit;
class QWidget;

namespace graph {

// Number exchange of the graph dialogs: values shown in the C locale, typed text read as a
// decimal number only; text that is not one is refused with the usual message and the field
// gets the focus, so the dialog stays open.
namespace DecimalField {

void Show(QLineEdit* edit, double value);
void Show(QLineEdit* edit, int value);
std::optional<double> ReadDouble(QLineEdit* edit);
std::optional<int> ReadInt(QLineEdit* edit);

} // namespace DecimalField

} // namespace graph
