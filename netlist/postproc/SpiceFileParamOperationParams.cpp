// Parameter stages of the post-processor: collecting .param assignments, solving them and
// writing every statement back with its values.

#include "netlist/postproc/AlgebricExpression.h"
#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/SpiceFileParamOperation.h"

#include <cmath>

namespace netlist {

namespace {

QStringList statementWords(const QString& line) {
    return cutAtBlanks(withoutTrailingSpace(line));
}

bool isParamStatement(const QStringList& words) {
    return !words.isEmpty() && words[0].compare(QStringLiteral(".param"), Qt::CaseInsensitive) == 0;
}

bool anyExpression(const std::vector<ParamEntry>& entries) {
    return std::any_of(entries.begin(), entries.end(),
                       [](const ParamEntry& entry) { return entry.HasExpr(); });
}

} // namespace

// Each word after .param, in each statement, becomes one entry of m_lstParams, in order. The list
// is not cleared here, so a second call collects the entries again. Always returns 1.
int CSpiceFileParamOperation::CollectParams(const QStringList& statements) {
    for (const QString& line : statements) {
        const QStringList words = statementWords(line);
        if (!isParamStatement(words))
            continue;
        for (qsizetype i = 1; i < words.size(); ++i) {
            ParamEntry entry;
            entry.SetFromParamWord(words[i]);
            m_lstParams.push_back(entry);
        }
    }
    return 1;
}

// Solves in rounds. Each round loads every named entry that is solved and has no expression as a
// variable, alongside the overriding values, then evaluates each remaining expression once. An
// entry solved in one round is seen only from the next: for a=1, b='a+1', c='b*2', round one
// solves b, round two solves c, and round three finds no expression and returns 1. A round that
// solves nothing returns 0, so the loop always ends.
int CSpiceFileParamOperation::SolveParams(std::vector<ParamEntry>& entries,
                                          const QHash<QString, double>* overriding) {
    CAlgebricExpression evaluator;
    evaluator.SetOverridingVariables(overriding);
    for (;;) {
        if (!anyExpression(entries))
            return 1;
        evaluator.ClearVariables();
        for (const ParamEntry& entry : entries) {
            if (!entry.GetName().isEmpty() && !entry.HasExpr() && entry.IsSolved())
                evaluator.SetVariable(entry.GetName(), entry.GetValue());
        }
        bool solvedAny = false;
        for (ParamEntry& entry : entries) {
            if (!entry.HasExpr())
                continue;
            evaluator.SetText(entry.GetExpr());
            // A value that is not a number (log(0), sqrt(-1)) must never reach the netlist as a
            // result; it stays unsolved and is reported with the statement.
            if (evaluator.Evaluate() != CAlgebricExpression::NoError ||
                !std::isfinite(evaluator.GetResult()))
                continue;
            entry.SetValue(evaluator.GetResult());
            entry.SetSolved(true);
            entry.SetExpr(QString());
            solvedAny = true;
        }
        if (!solvedAny)
            return 0;
    }
}

// The global list is solved once. Only when it solves fully are its values kept, under upper-case
// names that begin with a letter or underscore, for ResolveStatement to look up. Comment lines
// pass with a blank added, and every other non-empty line is resolved. Always returns 1.
int CSpiceFileParamOperation::ResolveParams(const QStringList& statements, QStringList& output) {
    SolveParams(m_lstParams);
    m_bGlobalsSolved = !anyExpression(m_lstParams);
    m_globalValues.clear();
    if (m_bGlobalsSolved) {
        for (const ParamEntry& entry : m_lstParams) {
            const QString& name = entry.GetName();
            if (entry.IsSolvedParam() && (name[0].isLetter() || name[0] == u'_'))
                m_globalValues.insert(name.toUpper(), entry.GetValue());
        }
    }
    for (const QString& raw : statements) {
        const QString line = withoutTrailingSpace(raw);
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'*')) {
            output.append(line + u' ');
            continue;
        }
        output.append(ResolveStatement(line));
    }
    return 1;
}

QString CSpiceFileParamOperation::ResolveStatement(const QString& line) {
    const QStringList words = cutAtBlanks(line);
    // A .param line is passed on only as a comment, with the trailing blank that every returned
    // line has.
    if (isParamStatement(words))
        return u'*' + line + u' ';

    std::vector<ParamEntry> entries(size_t(words.size()));
    for (qsizetype i = 0; i < words.size(); ++i)
        entries[size_t(i)].SetFromStatementWord(words[i]);
    // Only the statement's own words are rebuilt; global entries appended below lie beyond
    // wordCount.
    const size_t wordCount = entries.size();
    // The words are first solved alone. Failing that, they are solved against the global values as
    // overriding variables, or, when the globals did not all solve, together with a copy of the
    // global list, so that its solvable part can still serve.
    if (!SolveParams(entries)) {
        if (m_bGlobalsSolved) {
            SolveParams(entries, &m_globalValues);
        } else {
            entries.insert(entries.end(), m_lstParams.begin(), m_lstParams.end());
            SolveParams(entries);
        }
    }

    QString rebuilt;
    for (size_t i = 0; i < wordCount; ++i)
        rebuilt += entries[i].Text();

    // Appended global entries count too, so a global left unsolved is reported with each statement
    // that fell back to the global list, ahead of that statement's rebuilt text.
    if (anyExpression(entries)) {
        for (const ParamEntry& entry : entries) {
            if (entry.HasExpr())
                m_lstErrors.append(
                    QStringLiteral("Error : Unsolved Parameter(s) :%1 = %2\n in following lines\n")
                        .arg(entry.GetName(), entry.GetExpr()));
        }
        m_lstErrors.append(rebuilt + u'\n');
    }
    return rebuilt;
}

} // namespace netlist
