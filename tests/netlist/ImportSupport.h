#pragma once
// Shared by the import tests: a fixed clock, scripted message boxes, a scratch folder and
// reading back what the imports write.

#include "model/CCircuit.h"
#include "model/CellFileReader.h"
#include "platform/core/Messages.h"
#include "platform/core/ScriptedMessages.h"
#include "platform/core/SystemInfo.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/TestFiles.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline QString ImportData(const char* name) {
    return QStringLiteral(TEST_DATA_DIR "/import/") + QString::fromUtf8(name);
}

// The cell as the model reads it back.
inline std::unique_ptr<model::CCircuit> ReadCell(const QString& path) {
    auto cell = std::make_unique<model::CCircuit>();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        model::CellFileReader::Read(*cell, file);
    return cell;
}

// Every test gets the clock of 2024/05/01 09:30:00, boxes answered from a script, and a
// scratch folder.
class ImportTest : public ::testing::Test {
protected:
    ImportTest()
        : m_clock(QDateTime(QDate(2024, 5, 1), QTime(9, 30, 0)), QStringLiteral("user"),
                  QStringLiteral("host")),
          m_scoped(m_boxes) {
        platform::setSystemInfo(&m_clock);
    }
    ~ImportTest() override { platform::setSystemInfo(nullptr); }

    QString Scratch(const QString& name) const { return m_dir.filePath(name); }

    platform::FixedSystemInfo m_clock;
    platform::ScriptedMessages m_boxes;
    platform::ScopedMessageService m_scoped;
    QTemporaryDir m_dir;
};
