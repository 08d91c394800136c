#include "netlist/postproc/LiveDefinitions.h"

#include "netlist/postproc/AlgebricExpression.h"
#include "netlist/postproc/ExpressionNames.h"
#include "netlist/postproc/GlobalParams.h"
#include "netlist/postproc/NameWalk.h"
#include "netlist/postproc/NetlistWords.h"

#include <algorithm>
#include <utility>

namespace netlist {

void LiveDefinitions::KeepInPlace(const QSet<QString>& conditionNames,
                                  const QSet<QString>& bareNames) {
    // The definitions the simulator evaluates stand where they are, and so do those of the names
    // they read, directly or through others, solved or not: ngspice finds them where the netlist
    // has them.
    const GlobalParams& params = m_params;
    m_inPlace.clear();
    m_definitionsByName.clear();
    m_namesKept.clear();
    m_definitionsKept.clear();
    m_ended = false;
    NameWalk walk(m_inPlace);
    for (const QString& name : std::as_const(conditionNames))
        walk.Reach(name);
    for (const QString& name : std::as_const(bareNames))
        walk.Reach(name);
    for (size_t i = 0; i < params.size(); ++i) {
        if (!params.Name(i).isEmpty() && !params.IsSolved(i))
            walk.Reach(nameKey(params.Name(i)));
    }
    if (!walk.AnyPending())
        return;
    QHash<QString, std::vector<quint32>> definitions;
    for (size_t i = 0; i < params.size(); ++i) {
        if (!params.Name(i).isEmpty())
            definitions[nameKey(params.Name(i))].push_back(quint32(i));
    }
    walk.Walk([&](const QString& key) {
        const auto found = definitions.constFind(key);
        if (found == definitions.constEnd())
            return;
        for (const quint32 i : found.value()) {
            const QStringView expr = params.Expr(i);
            forEachParameterName(expr, [&](qsizetype begin, qsizetype length) {
                walk.Reach(nameKey(expr.sliced(begin, length)));
            });
        }
    });
}

bool LiveDefinitions::IsInPlace(QStringView name) const {
    return !m_inPlace.isEmpty() && m_inPlace.contains(nameKey(name));
}

void LiveDefinitions::KeepNamesLive(QStringView expr) {
    forEachParameterName(
        expr, [&](qsizetype begin, qsizetype length) { KeepNameLive(expr.sliced(begin, length)); });
}

void LiveDefinitions::KeepNameLive(QStringView name) {
    // Names left unsolved have their .param statements live where they stand; a solved one
    // had its statements commented out, so its definitions are written again, with those of
    // the solved names they read.
    // A name some placement defines still reads the global where none does.
    if (m_ended || !m_solved.HasVariable(name))
        return;
    QString key = nameKey(name);
    if (m_namesKept.contains(key) || m_inPlace.contains(key))
        return;
    if (m_definitionsByName.isEmpty()) {
        for (size_t i = 0; i < m_params.size(); ++i) {
            if (m_params.IsSolved(i) && !m_params.Name(i).isEmpty())
                m_definitionsByName[nameKey(m_params.Name(i))].push_back(quint32(i));
        }
    }
    NameWalk walk(m_namesKept);
    walk.Reach(std::move(key));
    walk.Walk([&](const QString& name) {
        const auto found = m_definitionsByName.constFind(name);
        if (found == m_definitionsByName.constEnd())
            return;
        for (const quint32 i : found.value()) {
            m_definitionsKept.push_back(i);
            const QStringView expr = m_params.Expr(i);
            forEachParameterName(expr, [&](qsizetype begin, qsizetype length) {
                const QStringView read = expr.sliced(begin, length);
                if (!m_solved.HasVariable(read))
                    return;
                QString readKey = nameKey(read);
                if (!m_inPlace.contains(readKey))
                    walk.Reach(std::move(readKey));
            });
        }
    });
}

void LiveDefinitions::WriteKept(const LineSink& output, bool ended) {
    if (m_ended)
        return;
    m_ended = ended;
    if (m_definitionsKept.empty())
        return;
    std::sort(m_definitionsKept.begin(), m_definitionsKept.end());
    m_definitionsKept.erase(std::unique(m_definitionsKept.begin(), m_definitionsKept.end()),
                            m_definitionsKept.end());
    for (const quint32 i : m_definitionsKept)
        output(QStringLiteral(".param ") + m_params.DefinitionText(i) + u' ');
    m_definitionsKept.clear();
}

} // namespace netlist
