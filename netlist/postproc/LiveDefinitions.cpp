#include "netlist/postproc/LiveDefinitions.h"

#include "netlist/postproc/AlgebricExpression.h"
#include "netlist/postproc/ExpressionNames.h"
#include "netlist/postproc/GlobalParams.h"
#include "netlist/postproc/NetlistWords.h"

#include <algorithm>
#include <utility>

namespace netlist {

namespace {

// Whether a name may have more than one definition among the global parameters: names whose
// hashes meet by chance count as repeated. Sorted hashes take the least memory among a million.
bool hasRepeatedNames(const GlobalParams& params) {
    std::vector<size_t> hashes;
    hashes.reserve(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        if (!params.Name(i).isEmpty())
            hashes.push_back(foldedNameHash(params.Name(i)));
    }
    std::sort(hashes.begin(), hashes.end());
    return std::adjacent_find(hashes.begin(), hashes.end()) != hashes.end();
}

} // namespace

void LiveDefinitions::KeepInPlace(const QSet<QString>& conditionNames,
                                  const QSet<size_t>& bareNames) {
    // The definitions the simulator evaluates stand where they are, and so do those of the names
    // they read, directly or through others, solved or not: ngspice finds them where the netlist
    // has them.
    const GlobalParams& params = m_params;
    m_inPlace.clear();
    m_definitionsByName.clear();
    m_namesKept.clear();
    m_definitionsKept.clear();
    m_ended = false;
    std::vector<QString> pending;
    const auto keep = [&](QString key) {
        if (!m_inPlace.contains(key)) {
            m_inPlace.insert(key);
            pending.push_back(std::move(key));
        }
    };
    for (const QString& name : std::as_const(conditionNames))
        keep(name);
    // A name written bare is looked up by its hash first: most definitions are no such name,
    // and the map of all definitions by name is built only when some name is to be followed.
    size_t firstBare = params.size();
    for (size_t i = 0; i < params.size(); ++i) {
        const QStringView name = params.Name(i);
        if (name.isEmpty())
            continue;
        const bool bare = bareNames.contains(foldedNameHash(name));
        if (bare)
            firstBare = std::min(firstBare, i);
        if (!params.IsSolved(i) || bare)
            keep(nameKey(name));
    }
    // Where names are defined more than once, ngspice misses a bare name among the last
    // definitions, as many as are repeated: the definitions behind the first bare name stay
    // where they are, so that as many stand behind it as in the netlist.
    if (firstBare < params.size() && hasRepeatedNames(params)) {
        for (size_t i = firstBare + 1; i < params.size(); ++i) {
            if (!params.Name(i).isEmpty())
                keep(nameKey(params.Name(i)));
        }
    }
    if (pending.empty())
        return;
    QHash<QString, std::vector<quint32>> definitions;
    for (size_t i = 0; i < params.size(); ++i) {
        if (!params.Name(i).isEmpty())
            definitions[nameKey(params.Name(i))].push_back(quint32(i));
    }
    while (!pending.empty()) {
        const auto found = definitions.constFind(pending.back());
        pending.pop_back();
        if (found == definitions.constEnd())
            continue;
        for (const quint32 i : found.value()) {
            const QStringView expr = params.Expr(i);
            forEachParameterName(expr, [&](qsizetype begin, qsizetype length) {
                keep(nameKey(expr.sliced(begin, length)));
            });
        }
    }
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
    m_namesKept.insert(key);
    std::vector<QString> pending{std::move(key)};
    while (!pending.empty()) {
        const auto found = m_definitionsByName.constFind(pending.back());
        pending.pop_back();
        if (found == m_definitionsByName.constEnd())
            continue;
        for (const quint32 i : found.value()) {
            m_definitionsKept.push_back(i);
            const QStringView expr = m_params.Expr(i);
            forEachParameterName(expr, [&](qsizetype begin, qsizetype length) {
                const QStringView read = expr.sliced(begin, length);
                if (!m_solved.HasVariable(read))
                    return;
                QString readKey = nameKey(read);
                if (!m_namesKept.contains(readKey) && !m_inPlace.contains(readKey)) {
                    m_namesKept.insert(readKey);
                    pending.push_back(std::move(readKey));
                }
            });
        }
    }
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
