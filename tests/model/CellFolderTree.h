#pragma once

#include "tests/model/ModelFixtures.h"

#include "model/AppContext.h"
#include "model/CellSearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace model {

// A temporary folder tree with the calling cell's folder "work/" and the library folders
// "libA/" and "libB/" of the current set, and its own application context for the test's
// lifetime.
class CellFolderTree : public ::testing::Test {
protected:
    CellFolderTree() {
        ctx().libPathSets.Append(LibPathSet("lib", {Dir("libA"), Dir("libB")}));
        Dir("work");
    }

    // Empties the tree, keeping its three folders.
    void ClearTree() {
        const QDir root(m_root.path());
        for (const QFileInfo& entry :
             root.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            entry.isDir() ? QDir(entry.filePath()).removeRecursively()
                          : QFile::remove(entry.filePath());
        Dir("work");
        Dir("libA");
        Dir("libB");
    }

    AppContext& ctx() { return m_app.context(); }

    // The folder root/relative/ (created), ending with "/".
    QString Dir(const QString& relative) {
        QDir().mkpath(m_root.filePath(relative));
        return m_root.filePath(relative) + QChar('/');
    }
    QString Path(const QString& relative) const { return m_root.filePath(relative); }

    // Writes a file; a relative name ending in "/" makes a folder instead.
    void Make(const QString& relative, const QByteArray& content = "Schema Line {0 0} {10 0} \n") {
        if (relative.endsWith(QChar('/'))) {
            QDir().mkpath(Path(relative));
            return;
        }
        QDir().mkpath(QFileInfo(Path(relative)).absolutePath());
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            << relative.toStdString();
        file.write(content);
    }

    // A calling cell whose file is root/relative.
    CCircuit& Caller(const QString& relative = QStringLiteral("work/top.trz")) {
        m_callers.push_back(std::make_unique<CCircuit>());
        CellSearch::SetPathName(*m_callers.back(), Path(relative));
        return *m_callers.back();
    }

private:
    QTemporaryDir m_root;
    ScopedAppContext m_app;
    std::vector<std::unique_ptr<CCircuit>> m_callers;
};

} // namespace model
