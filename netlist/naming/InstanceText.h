#pragma once

#include <QString>

// Text services on instance values that the netlister needs from the circuit model and that
// the model does not offer yet.
namespace InstanceText {

// text without surrounding white space and enclosing single quotes, repeatedly.
QString StripQuotes(const QString& text);

} // namespace InstanceText
