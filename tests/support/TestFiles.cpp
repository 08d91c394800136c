/*
 * Reads and writes whole files through Qt or the standard library; ScratchDir::write joins a path
 * below its temporary folder and hands it to writeBytes.
 */
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::string fileContents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // Copies the whole file through its buffer; a file that could not be opened gives an empty
    // string.
    out << in.rdbuf();
    return out.str();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    // Creates any missing parent folders first, so a nested relative path can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

QString ScratchDir::write(const QString& relative, const QByteArray& bytes) const {
    const QString file = path(relative);
    writeBytes(file, bytes);
    return file;
}
