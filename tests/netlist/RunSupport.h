#pragma once

#include "model/AppContext.h"
#include "model/CCircuit.h"
#include "model/CellLoader.h"
#include "model/CellSearch.h"
#include "model/Keywords.h"
#include "netlist/run/NetlistLog.h"
#include "netlist/run/NetlistRun.h"
#include "platform/core/ScriptedMessages.h"
#include "platform/core/SystemInfo.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <ostream>

// A clock that moves on by a given step at every reading.
class SteppingClock : public platform::SystemInfo {
public:
    SteppingClock(QDateTime start, qint64 stepSeconds) : m_now(start), m_step(stepSeconds) {}
    QDateTime now() override {
        const QDateTime t = m_now;
        m_now = m_now.addSecs(m_step);
        return t;
    }

private:
    QDateTime m_now;
    qint64 m_step;
};

// A netlist that an earlier run wrote, as far as its first lines tell.
inline const QByteArray kEarlierNetlist =
    QByteArray(70, '*') + "\n* Top Level: earlier (earlier.trz)\nearlier\n";

// A temporary tree with the example design copied into it (design/ and lib/), the library
// folder as the current library-path set, scripted message boxes and a fixed clock.
class RunFixture : public ::testing::Test {
protected:
    RunFixture() : m_messageScope(messages) {
        SetClock(QTime(9, 59, 58), 4);
        settings() = model::EditorSettings();
        CopyTree(QStringLiteral(EXAMPLES_DIR "/cirvo"), m_root.path());
        m_app.context().libPathSets.Append(model::LibPathSet("lib", {Dir("lib")}));
    }
    ~RunFixture() override { platform::setSystemInfo(nullptr); }

    model::EditorSettings& settings() { return m_app.context().settings; }

    // The clock starts at start on 2026/12/01 and moves on by step seconds at every reading.
    void SetClock(const QTime& start, qint64 step) {
        m_clock = std::make_unique<SteppingClock>(QDateTime(QDate(2026, 12, 1), start), step);
        platform::setSystemInfo(m_clock.get());
    }

    // root/relative/ (created), ending with "/".
    QString Dir(const QString& relative) {
        QDir().mkpath(m_root.path(relative));
        return m_root.path(relative) + QChar('/');
    }
    QString Path(const QString& relative) const { return m_root.path(relative); }

    void Write(const QString& relative, const QByteArray& content) {
        m_root.write(relative, content);
    }

    static QString Read(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<missing>");
        return QString::fromUtf8(file.readAll());
    }

    // A cell of folder as the document holds it: loaded, its instances bound, wires cleaned.
    model::CCircuit& Load(const QString& folder, const QString& name) {
        m_callers.push_back(std::make_unique<model::CCircuit>());
        model::CellSearch::SetPathName(*m_callers.back(),
                                       Dir(folder) + QStringLiteral("_caller.trz"));
        model::CCircuit* cell = model::CellLoader::LoadCellTree(*m_callers.back(), name, 1);
        cell->NormalizeWires(false);
        return *cell;
    }

    // Runs the netlister on the cell and returns the netlist's text ("<missing>" when the run
    // left none); the result of the run goes to result.
    QString Netlist(model::CCircuit& top, int format, const QString& name, int* result = nullptr,
                    const QString& simDir = QStringLiteral("$0")) {
        netlist::NetlistRun run(top, settings(), format, name, log);
        run.SetSimDir(simDir);
        const int r = run.MakeNetlist();
        if (result)
            *result = r;
        return Read(run.NetlistPath());
    }

    static void CopyTree(const QString& from, const QString& to) {
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            const QString target = to + source.mid(from.size());
            QDir().mkpath(QFileInfo(target).absolutePath());
            // Not QFile::copy, which syncs every file to the disk.
            QFile in(source);
            QFile out(target);
            if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
                out.write(in.readAll());
        }
    }

    platform::ScriptedMessages messages;
    netlist::NetlistLog log;
    ScratchDir m_root;

private:
    model::ScopedAppContext m_app;
    std::unique_ptr<SteppingClock> m_clock;
    platform::ScopedMessageService m_messageScope;
    std::vector<std::unique_ptr<model::CCircuit>> m_callers;
};
