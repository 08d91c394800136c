#pragma once
// Small helpers shared by the post-processor tests.

#include "tests/support/QtPrinting.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

namespace postproc_test {

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Relative netlist names are taken from the current folder, as in a netlist run.
class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const QString& dir) : m_previous(QDir::currentPath()) {
        QDir::setCurrent(dir);
    }
    ~ScopedCurrentDir() { QDir::setCurrent(m_previous); }

private:
    QString m_previous;
};

inline QString dataDir() {
    return QString::fromUtf8(TEST_DATA_DIR);
}

// Runs ngspice in batch mode in the netlist's folder; returns what it printed.
inline QByteArray runNgspice(const QString& ngspice, const QString& dir,
                             const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SPICE_ASCIIRAWFILE", "1");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir);
    process.start(ngspice, arguments);
    process.waitForFinished(60000);
    const QByteArray log = process.readAllStandardOutput() + process.readAllStandardError();
    EXPECT_EQ(process.exitCode(), 0) << log.toStdString();
    return log;
}

} // namespace postproc_test
