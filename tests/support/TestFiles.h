#pragma once
// Files of a test: reading and writing whole files, and a scratch folder that is removed at
// the end of the test.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <string>

// The file's bytes; empty when it cannot be read.
QByteArray readBytes(const QString& path);
std::string fileContents(const std::string& path);

// Writes the whole file, creating its folder; the test fails when that is not possible.
void writeBytes(const QString& path, const QByteArray& bytes);

class ScratchDir {
public:
    QString path() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    // Writes a file below the folder and returns its path.
    QString write(const QString& relative, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
};
