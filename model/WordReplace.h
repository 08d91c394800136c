#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

namespace model {

// True for the characters that end a "$" reference in a netlist line: NUL (the end of the
// text), TAB, blank, ' ( ) * + , - / ^.
bool IsWordDelimiter(QChar c);

// Replaces every occurrence of find in text that a delimiter (or the end of the text) follows;
// the character before an occurrence is not looked at, and inserted text is not searched
// again. An empty find changes nothing.
void ReplaceWord(QString& text, const QString& find, const QString& replacement);

// Where "$name" first appears in text at or after from, or -1; found without building that
// string.
qsizetype IndexOfReference(QStringView text, QStringView name, qsizetype from = 0);

// ReplaceWord of "$name", without building that string.
void ReplaceReference(QString& text, QStringView name, const QString& replacement);

} // namespace model
