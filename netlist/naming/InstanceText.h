#pragma once

#include <QString>

class CCirvoElement;

// Text services on a placed instance that the netlister needs from the circuit model and that
// the element class does not offer yet.
namespace InstanceText {

// text with every "$" + property name of the instance's cell replaced, property by property in
// list order, by the instance's value (its own, else the default). With expandDefaults false a
// reference whose value equals the default is removed instead. A value holding its own
// reference puts "Recursive Reference Error!! (" + reference + ")" in place of the first one.
QString ExpandPropertyRefs(const CCirvoElement& instance, const QString& text,
                           bool expandDefaults);

// text without surrounding white space and enclosing single quotes, repeatedly.
QString StripQuotes(const QString& text);

} // namespace InstanceText
