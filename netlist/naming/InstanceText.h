#pragma once

#include <QString>

namespace model {
class CCirvoElement;
}

// Text services on instance values that the netlister needs from the circuit model and that
// the model does not offer yet.
namespace InstanceText {

// text without surrounding white space and enclosing single quotes, repeatedly.
QString StripQuotes(const QString& text);

// The instance name that line k of element carries once the names are assigned, as the
// netlist of format shows it.
QString InstanceName(const model::CCirvoElement& element, int k, int format);

} // namespace InstanceText
