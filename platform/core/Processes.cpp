/*
 * Starts outside programs without waiting for them, passing arguments as a list. openWithEditor
 * runs an executable path as it stands, or splits a command line with splitCommandLine into a
 * program and its words and adds the file as the last word.
 */
#include "platform/core/Processes.h"

#include <QFileInfo>
#include <QProcess>

namespace platform {

bool startDetached(const QString& program, const QStringList& args, const QString& workDir) {
    // An empty program is refused before Qt is asked to start anything.
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, args, workDir);
}

bool openWithEditor(const QString& editorCommand, const QString& file) {
    // A path with blanks that names the program itself is not split.
    const QFileInfo whole(editorCommand);
    if (whole.isFile() && whole.isExecutable())
        return startDetached(editorCommand, {file});
    QStringList words = splitCommandLine(editorCommand);
    if (words.isEmpty())
        return false;
    const QString program = words.takeFirst();
    words << file;
    return startDetached(program, words);
}

QStringList splitCommandLine(const QString& commandLine) {
    QStringList words;
    QString word;
    bool inWord = false;
    QChar quote;
    // Example: ab"c d"e x gives the words "abc de" and "x"; a quote left open takes the rest of
    // the line into its word.
    for (const QChar c : commandLine) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                word += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            inWord = true;
        } else if (c == u' ' || c == u'\t') {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

} // namespace platform
