#include "netlist/extcom/ExtComMacros.h"

namespace netlist {

QString ReplaceMacro(const QString& text, const QString& macro, const QString& value) {
    QString result = text;
    result.replace(macro, value);
    if (value.contains(macro))
        return result;
    // Later rounds catch occurrences that a replacement joins, as in "$$00"; the bound only
    // guards against texts that would keep producing new ones.
    for (qsizetype round = 0; round <= text.size() && result.contains(macro); ++round)
        result.replace(macro, value);
    return result;
}

QString ExtComMacros::SimFolder() const {
    QString folder = ReplaceMacro(simDir, QStringLiteral("$0"), schematicDir);
    folder = ReplaceMacro(folder, QStringLiteral("$1"), schematicName);
    return ReplaceMacro(folder, QStringLiteral("$2"), netlistName);
}

QString ExtComMacros::ExpandWord(const QString& word) const {
    QString text = ReplaceMacro(word, QStringLiteral("$0"), schematicDir);
    text = ReplaceMacro(text, QStringLiteral("$3"), SimFolder());
    text = ReplaceMacro(text, QStringLiteral("$1"), schematicName);
    return ReplaceMacro(text, QStringLiteral("$2"), netlistName);
}

} // namespace netlist
