#pragma once

#include "model/AppContext.h"
#include "model/CCircuit.h"
#include "model/Keywords.h"
#include "platform/core/ScriptedMessages.h"
#include "tests/support/QtPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <map>
#include <memory>
#include <ostream>

// Cells read from fixture folders (the first folder holding a name wins), each instance and
// terminal bound to the loaded cell of its name, and the node map of every cell built.
class NamingCells {
public:
    explicit NamingCells(const QStringList& folders = {
                             QStringLiteral(TEST_DATA_DIR "/naming/cells"),
                             QStringLiteral(TEST_DATA_DIR "/naming/lib")}) {
        for (const QString& folder : folders)
            for (const QFileInfo& info : QDir(folder).entryInfoList({"*.trz"}, QDir::Files))
                if (!m_cells.count(info.completeBaseName()))
                    Read(info);
        for (auto& [name, cell] : m_cells)
            Bind(*cell);
        for (auto& [name, cell] : m_cells)
            cell->BuildNodes();
    }

    model::CCircuit& operator[](const QString& name) {
        auto it = m_cells.find(name);
        if (it == m_cells.end())
            throw std::runtime_error("no fixture cell " + name.toStdString());
        return *it->second;
    }

private:
    void Read(const QFileInfo& info) {
        auto cell = std::make_unique<model::CCircuit>();
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("unreadable fixture " + info.filePath().toStdString());
        cell->ReadCellFile(file);
        cell->m_strFileName = info.fileName();
        cell->m_strCellName = info.completeBaseName();
        cell->m_strPathName = info.filePath();
        cell->m_strFolder = info.path() + QChar('/');
        m_cells[info.completeBaseName()] = std::move(cell);
    }

    void Bind(model::CCircuit& cell) {
        for (const auto& e : cell.m_listElements) {
            if (e->m_nKind != model::EditMode::Icon && e->m_nKind != model::EditMode::Terminal)
                continue;
            auto it = m_cells.find(e->m_strName);
            e->m_pCell = it == m_cells.end() ? nullptr : it->second.get();
            e->BindProperties();
        }
    }

    std::map<QString, std::unique_ptr<model::CCircuit>> m_cells;
};

// The net name at a position of the cell, or "<none>" without a node there.
inline QString NetAt(const model::CCircuit& cell, int x, int y) {
    const model::CCirvoNode* node = cell.m_mapNodes.Lookup({x, y});
    return node ? node->m_strNetName : QStringLiteral("<none>");
}

// Settings and message answers of one test.
struct NamingEnvironment {
    model::ScopedAppContext context;
    platform::ScriptedMessages messages;
    platform::ScopedMessageService messageScope{messages};

    model::EditorSettings& settings() { return context.context().settings; }
};
