#include "netlist/postproc/LeftToSimulator.h"

#include "netlist/postproc/ExpressionNames.h"
#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/SimulatorStatements.h"

#include <QRegularExpression>

namespace netlist {

namespace {

// The report lists this many names of a statement, then "...".
constexpr qsizetype kMaxListedNames = 8;

// The first words of a statement, each cut short.
QString firstWords(QStringView line, int count) {
    constexpr qsizetype kMaxWord = 24;
    QString words;
    for (const QStringView word : statementWords(line)) {
        if (count-- == 0)
            break;
        if (!words.isEmpty())
            words += u' ';
        words += word.size() > kMaxWord ? word.first(kMaxWord).toString() + QStringLiteral("...")
                                        : word.toString();
    }
    return words;
}

// The names listed, each once in the spelling first met, one more than are shown.
class ListedNames {
public:
    bool Full() const { return m_names.size() > kMaxListedNames; }
    void Add(QStringView name) {
        if (!Full() && !m_keys.contains(nameKey(name))) {
            m_keys.insert(nameKey(name));
            m_names.append(name.toString());
        }
    }
    QStringList Take() { return std::move(m_names); }

private:
    QStringList m_names;
    QSet<QString> m_keys;
};

// The names a statement leaves live: those its expressions use, and those a .param statement
// defines.
void addLiveNames(QStringView line, ListedNames& names) {
    const auto add = [&names](QStringView expr) {
        forEachParameterName(expr, [&](qsizetype begin, qsizetype length) {
            names.Add(expr.sliced(begin, length));
        });
    };
    const bool param = statementKind(line) == StatementKind::Param;
    const QList<QStringView> words = statementWords(line);
    for (qsizetype i = 1; i < words.size() && !names.Full(); ++i) {
        const QStringView word = words[i];
        const qsizetype equals = assignmentSign(word);
        if (param && equals > 0) {
            add(word.first(equals));
            continue;
        }
        const QStringView value = equals < 0 ? word : word.sliced(equals + 1);
        if (value.contains(u'{') || value.contains(u'\'') || (equals > 0 && !param))
            add(expressionBody(value));
    }
}

} // namespace

void LeftToSimulator::Add(const QString& statement, const QSet<QString>& userFunctions) {
    if (m_listed.size() >= kMaxListed) {
        ++m_unlisted;
        return;
    }
    ListedNames names;
    addLiveNames(withoutTrailingSpace(QStringView(statement)), names);
    if (!userFunctions.isEmpty()) {
        static const QRegularExpression call(QStringLiteral("([A-Za-z_][A-Za-z0-9_]*)\\s*\\("));
        for (auto match = call.globalMatch(statement); match.hasNext();) {
            const QStringView name = match.next().capturedView(1);
            if (userFunctions.contains(nameKey(name)))
                names.Add(name);
        }
    }
    Add(statement, names.Take());
}

void LeftToSimulator::Add(const QString& statement, QStringList names) {
    if (m_listed.size() >= kMaxListed) {
        ++m_unlisted;
        return;
    }
    const QStringView line = withoutTrailingSpace(QStringView(statement));
    // An element by its name, a .param by its names, other statements by their first two words.
    const StatementKind kind = statementKind(line);
    const bool oneWord = !isDotStatement(kind) || kind == StatementKind::Param;
    QString entry = firstWords(line, oneWord ? 1 : 2);
    if (names.size() > kMaxListedNames) {
        names.resize(kMaxListedNames);
        names.append(QStringLiteral("..."));
    }
    if (!names.isEmpty())
        entry += QStringLiteral(" : ") + names.join(u' ');
    m_listed.append(entry + u'\n');
}

} // namespace netlist
