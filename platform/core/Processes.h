#pragma once
// Starting outside programs without waiting for them. Arguments travel as a list, never
// through a shell, so a value put into one argument stays one argument whatever it holds.

#include <QString>
#include <QStringList>

namespace platform {

// Starts program with args in workDir (the current folder when empty) and returns at once.
// False when the program cannot be started.
bool startDetached(const QString& program, const QStringList& args, const QString& workDir = {});

// Opens file with the registered editor. editorCommand is the editor's program path, or a
// command line whose words are split with splitCommandLine; the file is one more argument.
bool openWithEditor(const QString& editorCommand, const QString& file);

// Words of a command line: blanks and tabs separate words, a part in double or single quotes
// keeps its blanks (the quotes are dropped), "" gives an empty word. To keep a value that is
// put into a command template one word, split the template first and put the value into the
// words afterwards.
QStringList splitCommandLine(const QString& commandLine);

} // namespace platform
