/*
 * Removes surrounding white space and enclosing single quotes repeatedly, until one more round
 * would change nothing.
 */
#include "netlist/naming/InstanceText.h"

namespace InstanceText {

QString StripQuotes(const QString& text) {
    QString s = text;
    for (;;) {
        QString r = s.trimmed();
        if (!r.isEmpty() && r.front() == QChar('\'') && r.back() == QChar('\''))
            r = r.size() == 1 ? QString() : r.mid(1, r.size() - 2);
        // Nothing was removed this round, so the text is final: "' 'a' '" takes three rounds to
        // give a.
        if (r.size() == s.size())
            return r;
        s = r;
    }
}

} // namespace InstanceText
