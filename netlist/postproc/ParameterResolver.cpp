#include "netlist/postproc/ParameterResolver.h"

#include "netlist/postproc/AlgebricExpression.h"
#include "netlist/postproc/ExpressionNames.h"
#include "netlist/postproc/LiveDefinitions.h"
#include "netlist/postproc/NetlistWords.h"
#include "netlist/postproc/ParamPassSolver.h"
#include "netlist/postproc/PostprocNumbers.h"
#include "netlist/postproc/SimulatorStatements.h"
#include "netlist/postproc/StatementJoiner.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace netlist {

namespace {

// How ngspice reads the values of the statement's words: those of .subckt, X and .csparam
// lines are parameters it keeps as doubles, the others it reads as text.
ValueReader valueReaderOf(StatementKind kind) {
    if (kind == StatementKind::Subckt || kind == StatementKind::SubcircuitInstance ||
        kind == StatementKind::CsParam)
        return ValueReader::Parameter;
    return ValueReader::Element;
}

// Whether every word of the line is a plain word that is written back as it stands: no "=",
// no quote or brace and no empty word but a leading one.
bool hasPlainWordsOnly(QStringView line) {
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'=' || c == u'\'' || c == u'{' ||
            (c == u' ' && i + 1 < line.size() && line[i + 1] == u' '))
            return false;
    }
    return true;
}

// On a .subckt line, ngspice reads the defaults behind a value written bare with a blank inside
// its parentheses, vd=(fac + rp), only in braces or quotes: the index of the word from which on
// the defaults keep theirs; -1 when there is no such value. The normalised line has blanks of its
// own only behind "(" and before ")".
qsizetype firstDefaultKeepingItsDelimiters(QStringView line) {
    WordReader reader(line, WordReader::Cut::AtEachBlank);
    qsizetype index = 0;
    int depth = 0;
    bool values = false;
    bool blankInside = false;
    QStringView previous;
    for (QStringView word; reader.Next(word); ++index) {
        if (depth > 0 && !previous.endsWith(u'(') && !word.startsWith(u')'))
            blankInside = true;
        if (depth == 0 && assignmentSign(word) > 0) {
            if (blankInside)
                return index;
            values = true;
        }
        if (values)
            depth = std::max<int>(0, depth + int(word.count(u'(')) - int(word.count(u')')));
        previous = word;
    }
    return -1;
}

} // namespace

ParameterResolver::ParameterResolver(CollectedParams collected, QStringList& errors,
                                     LeftToSimulator& left)
    : m_globalParams(std::move(collected.globals)),
      m_userFunctions(std::move(collected.userFunctions)),
      m_bareNames(std::move(collected.bareNames)), m_scopes(std::move(collected.scopes)),
      m_lstErrors(errors), m_left(left) {
    for (CAlgebricExpression* evaluator : {&m_globals, &m_evaluator, &m_checker})
        evaluator->SetUserFunctions(&m_userFunctions);
    solveGlobalParams(m_globals, m_globalParams, collected.heldNames);
    m_unsolved.Take(m_globalParams);
    m_live.KeepInPlace(collected.conditionNames, m_bareNames.NamesKeptInPlace(m_globalParams));
    m_scopes.Restart();
}

bool ParameterResolver::JoinsValues(const QString& line) {
    return forEachParamStatementWord(line, [](QStringView) {});
}

void ParameterResolver::KeepBareNamesLive(const QString& line) {
    // ngspice puts a parameter's value in for a name written bare as an element's value (DC s,
    // R1 a 0 cl); a node named like a parameter costs no more than its definition written again.
    if (m_globals.HasVariables())
        BareNames::ForEach(line, [this](QStringView name) { m_live.KeepNameLive(name); });
}

void ParameterResolver::FinishResolving(const LineSink& output) {
    m_live.WriteKept(output);
}

void ParameterResolver::ReportUnsolved(const std::vector<ParamEntry>& entries, size_t wordCount,
                                       const std::vector<size_t>& failing,
                                       const std::vector<size_t>& copiedGlobals,
                                       const QString& rebuilt) {
    const auto report = [this](const ParamEntry& entry) {
        m_lstErrors.append(
            QStringLiteral("Error : Unsolved Parameter(s) :%1 = %2\n in following lines\n")
                .arg(entry.GetName(), entry.GetExpr()));
    };
    for (const size_t i : failing)
        report(entries[i]);
    // Only the global parameters copied into the statement can have been solved with it; those
    // the simulator evaluates (held for alterparam, say) are not unsolved either.
    const auto solvedHere = [&](size_t index) {
        const auto copy = std::lower_bound(copiedGlobals.begin(), copiedGlobals.end(), index);
        if (copy != copiedGlobals.end() && *copy == index &&
            !entries[wordCount + size_t(copy - copiedGlobals.begin())].HasExpr())
            return true;
        const QString& name = m_unsolved[index].GetName();
        return !name.isEmpty() && m_unsolved.CanBeSolved(name);
    };
    // The unsolved global parameters are listed in full once, with the first statement that
    // fails, but for those its words solved; later statements list only those they name, so
    // that a chain of them is not listed again with every use.
    if (m_bGlobalsReported) {
        for (const size_t index : m_unsolved.NamedBy(entries, wordCount)) {
            if (!solvedHere(index))
                report(m_unsolved[index]);
        }
    } else {
        for (size_t index = 0; index < m_unsolved.size(); ++index) {
            if (!solvedHere(index))
                report(m_unsolved[index]);
        }
        m_bGlobalsReported = true;
    }
    m_lstErrors.append(rebuilt + u'\n');
}

void ParameterResolver::ResolveLine(const QString& raw, const LineSink& output) {
    const QString text = withoutTrailingSpace(raw);
    const StatementKind kind = statementKind(text);
    if (kind == StatementKind::Empty)
        return;
    if (kind == StatementKind::Comment) {
        output(text + u' ');
        return;
    }
    if (kind == StatementKind::ControlBlock)
        m_bInControl = true;
    if (m_bInControl) {
        // The simulator's script, handed on as written.
        output(withoutIndent(text) + u' ');
        if (kind == StatementKind::EndControlBlock)
            m_bInControl = false;
        return;
    }
    // The statement is resolved in its normal form and handed on as it was written, but for the
    // words whose values were resolved; its end-of-line comments follow it unread.
    const qsizetype commentStart = inlineCommentStart(text);
    const QStringView body =
        commentStart < 0 ? QStringView(text) : QStringView(text).first(commentStart);
    const QStringView comment =
        commentStart < 0 ? QStringView() : trimmedComment(QStringView(text).sliced(commentStart));
    const QString line =
        withoutIndent(withoutTrailingSpace(StatementJoiner::NormaliseStatement(body.toString())));
    m_scopes.SetStatement(line);
    const QStringView original = withoutOuterBlanks(body);
    const auto handOn = [&](const QString& rebuilt) {
        QString out =
            withBlanksInStrings(withoutTrailingSpace(withOriginalLayout(original, line, rebuilt)));
        if (!comment.isEmpty()) {
            out += u' ';
            out += comment;
        }
        output(out + u' ');
    };
    if (!m_scopes.Inside() && kind == StatementKind::End) {
        // ngspice reads nothing behind it.
        m_live.WriteKept(output, true);
    }
    const SimulatorForm form = simulatorForm(kind);
    if (form != SimulatorForm::None && form != SimulatorForm::Output) {
        handOn(ResolveSimulatorStatement(line, form));
        return;
    }
    switch (kind) {
    case StatementKind::Subckt:
        m_scopes.Open(line);
        handOn(ResolveStatement(line));
        break;
    case StatementKind::Ends:
        handOn(ResolveStatement(line));
        m_scopes.Close();
        break;
    case StatementKind::Param:
        if (m_scopes.Inside()) {
            bool expression = false;
            const QString local = LocalParamStatement(line, expression);
            if (expression)
                m_left.Add(local, m_userFunctions);
            handOn(local);
        } else if (JoinsValues(line)) {
            m_left.Add(line, m_userFunctions);
            handOn(line);
        } else {
            handOn(u'*' + line);
            const QString live = LiveParamStatement(line);
            if (!live.isEmpty()) {
                m_left.Add(live, m_userFunctions);
                output(withBlanksInStrings(live));
            }
        }
        break;
    default:
        // Measurements may name each other's results, which nothing here defines.
        if (form == SimulatorForm::Output)
            KeepNamesInsideWordsLive(line);
        handOn(ResolveStatement(line, kind == StatementKind::Measure));
        break;
    }
}

bool ParameterResolver::SimulatorDefines(QStringView name, SimulatorForm form, bool laplace) {
    return m_scopes.IsLocal(name) || m_unsolved.CanBeSolved(name) ||
           isSimulatorName(name, form, laplace);
}

void ParameterResolver::CheckNamesRead(QStringView expr, SimulatorForm form, bool laplace,
                                       const QSet<QString>& formals, QStringList& unknown,
                                       QStringList& live) {
    forEachParameterName(expr, [&](qsizetype begin, qsizetype length) {
        const QStringView name = expr.sliced(begin, length);
        // A name followed by a single "=" is a key word, such as V= of a B source; in a
        // condition ngspice reads that "=" as a comparison, as "==".
        const qsizetype next = begin + length;
        if (form != SimulatorForm::Condition && next < expr.size() && expr[next] == u'=' &&
            (next + 1 >= expr.size() || expr[next + 1] != u'='))
            return;
        if (isSimulatorFunctionName(name) || formals.contains(nameKey(name)))
            return;
        m_live.KeepNameLive(name);
        (SimulatorDefines(name, form, laplace) ? live : unknown).append(name.toString());
    });
}

QString ParameterResolver::ResolveSimulatorStatement(const QString& line, SimulatorForm form) {
    QStringList unknown;
    QStringList live;
    const QSet<QString> none;
    const bool laplace = form == SimulatorForm::ControlledSource && hasLaplace(line);
    qsizetype headEnd = 0;
    const QSet<QString>* formals = &none;
    FunctionHead function;
    switch (form) {
    case SimulatorForm::Function:
        function = functionHead(line);
        headEnd = function.bodyBegin < 0 ? endOfWords(line, 1) : function.bodyBegin;
        formals = &function.formals;
        break;
    case SimulatorForm::Condition:
        headEnd = endOfWords(line, 1);
        break;
    default:
        headEnd = endOfWords(line, 3);
        break;
    }
    const QStringView tail = QStringView(line).sliced(headEnd);
    if (form == SimulatorForm::ControlledSource && !isBehaviouralSource(line)) {
        // Only the brace and quoted expressions: the rest are key words, nodes and numbers.
        forEachDelimitedExpression(tail, [&](qsizetype begin, qsizetype end) {
            CheckNamesRead(tail.sliced(begin, end - begin), form, laplace, *formals, unknown, live);
        });
    } else {
        CheckNamesRead(tail, form, laplace, *formals, unknown, live);
    }
    const QString rebuilt = line + u' ';
    if (!unknown.isEmpty() && m_scopes.IsPlaced()) {
        std::vector<ParamEntry> entries(1);
        entries[0].Set({}, false, 0.0,
                       withoutOuterBlanks(QStringView(rebuilt).sliced(headEnd)).toString());
        ReportUnsolved(entries, 1, {0}, {}, rebuilt);
    } else if (form != SimulatorForm::Condition || !live.isEmpty()) {
        live.removeDuplicates();
        // A function by its name rather than its first words, which may cut its arguments.
        m_left.Add(form == SimulatorForm::Function
                       ? QStringLiteral(".func ") + function.name.toString()
                       : rebuilt,
                   live);
    }
    return rebuilt;
}

QString ParameterResolver::LiveParamStatement(const QString& line) {
    // The simulator evaluates what is left unsolved here, as written.
    QString live;
    if (!m_live.AnyInPlace())
        return live;
    const QStringList words = paramStatementWords(line);
    for (qsizetype i = 1; i < words.size(); ++i) {
        ParamEntry entry;
        entry.SetFromParamWord(words[i]);
        if (entry.GetName().isEmpty() || !m_live.IsInPlace(entry.GetName()))
            continue;
        m_live.KeepNamesLive(entry.GetExpr());
        if (live.isEmpty())
            live = words[0] + u' ';
        live += words[i];
        live += u' ';
    }
    return live;
}

QString ParameterResolver::LocalParamStatement(const QString& line, bool& expression) {
    const QStringList words = paramStatementWords(line);
    for (qsizetype i = 1; i < words.size(); ++i) {
        ParamEntry entry;
        entry.SetFromParamWord(words[i]);
        expression = expression || (entry.HasExpr() && !entry.HasLiteral());
        m_live.KeepNamesLive(entry.GetExpr());
    }
    return line + u' ';
}

void ParameterResolver::KeepNamesInsideWordsLive(const QString& line) {
    // An expression inside a word, as in par('v(b)*k'), is no word of its own that the
    // statement's solver would see.
    WordReader reader(line, WordReader::Cut::AtEachBlank);
    for (QStringView word; reader.Next(word);) {
        if (word.isEmpty() || word[0] == u'\'' || word[0] == u'{' || assignmentSign(word) >= 0)
            continue;
        forEachDelimitedExpression(word, [&](qsizetype from, qsizetype to) {
            m_live.KeepNamesLive(word.sliced(from, to - from));
        });
    }
}

bool ParameterResolver::UsesLocalName(const QString& expr) {
    bool local = false;
    forEachParameterName(expr, [&](qsizetype begin, qsizetype length) {
        local = local || m_scopes.IsLocal(QStringView(expr).sliced(begin, length));
    });
    return local;
}

bool ParameterResolver::KeepMeasurementExpressions(std::vector<ParamEntry>& entries) {
    // The simulator reads a measurement's param= only as an expression in quotes or braces:
    // a bare number there fails the measurement.
    bool kept = false;
    for (ParamEntry& entry : entries) {
        if (entry.HasExpr() && isKeyword(entry.GetName(), u"param")) {
            m_live.KeepNamesLive(entry.GetExpr());
            entry.KeepForSimulator(entry.GetExpr());
            kept = true;
        }
    }
    return kept;
}

bool ParameterResolver::KeepInstanceExpressions(std::vector<ParamEntry>& entries) {
    if (!m_scopes.ReadsInstance())
        return false;
    // ngspice evaluates an instance's values in the called subcircuit's scope: the names a
    // placement gives and the other words of the line hide the global parameters of their names.
    QHash<QString, qsizetype> onLine;
    for (const ParamEntry& entry : entries) {
        if (entry.IsSolvedParam() || entry.IsUnsolvedParam())
            ++onLine[nameKey(entry.GetName())];
    }
    const auto expression = [](const ParamEntry& entry) {
        return entry.IsUnsolvedParam() && !entry.HasLiteral();
    };
    // A value written without braces is cut at its parentheses, vdd=max( pd,1 )*10: the plain
    // words behind a name=value word are pieces of its value.
    bool shadowed = false;
    QString own;
    for (const ParamEntry& entry : entries) {
        const bool value = entry.IsSolvedParam() || entry.IsUnsolvedParam();
        if (value)
            own = nameKey(entry.GetName());
        if (own.isEmpty() || !(expression(entry) || (!value && entry.IsPlainWord())))
            continue;
        const QString& expr = value ? entry.GetExpr() : entry.GetName();
        forEachParameterName(expr, [&](qsizetype begin, qsizetype length) {
            const QStringView name = QStringView(expr).sliced(begin, length);
            const QString key = nameKey(name);
            // A word reading its own name reads the global one.
            shadowed =
                shadowed || m_scopes.IsLocal(name) || onLine.value(key) > (key == own ? 1 : 0);
        });
        if (shadowed)
            break;
    }
    if (!shadowed)
        return false;
    // A line that fails whatever the scope, as on a cycle, is reported as it is.
    if (!WordsSimulatorCannotSolve(entries, entries.size(), true).empty())
        return false;
    // Which value it assigns first depends on its values' forms, a number before an expression:
    // the line's expressions all go out as written.
    for (ParamEntry& entry : entries) {
        if (expression(entry)) {
            m_live.KeepNamesLive(entry.GetExpr());
            entry.KeepForSimulator(entry.GetExpr());
        }
    }
    return true;
}

bool ParameterResolver::KeepDelimitedDefaults(const QString& line,
                                              std::vector<ParamEntry>& entries) {
    const qsizetype first = firstDefaultKeepingItsDelimiters(line);
    if (first < 0)
        return false;
    for (size_t i = size_t(first); i < entries.size(); ++i) {
        if (entries[i].HasExpr()) {
            m_live.KeepNamesLive(entries[i].GetExpr());
            entries[i].KeepForSimulator(entries[i].GetExpr());
        }
    }
    return true;
}

bool ParameterResolver::KeepSubcircuitExpressions(std::vector<ParamEntry>& entries, bool header) {
    if (!m_scopes.Inside())
        return false;
    const auto shadows = [&](const ParamEntry& entry) {
        const QString& name = entry.GetName();
        return header && !name.isEmpty() &&
               m_scopes.DefaultKeepsItsForm(name, m_unsolved.IsDefined(name));
    };
    bool kept = false;
    for (ParamEntry& entry : entries) {
        if (entry.HasExpr() && !entry.HasLiteral() &&
            (shadows(entry) || UsesLocalName(entry.GetExpr()))) {
            m_live.KeepNamesLive(entry.GetExpr());
            entry.KeepForSimulator(entry.GetExpr());
            kept = true;
        }
    }
    return kept;
}

std::vector<size_t>
ParameterResolver::WordsSimulatorCannotSolve(const std::vector<ParamEntry>& entries,
                                             size_t wordCount, bool anyValue) {
    // The statement's own name=value words, the last of a name counting.
    QHash<QString, size_t> own;
    for (size_t i = 0; i < wordCount; ++i) {
        if (!entries[i].GetName().isEmpty() && (entries[i].HasExpr() || entries[i].IsSolved()))
            own.insert(nameKey(entries[i].GetName()), i);
    }
    std::vector<Definable> states(wordCount, Definable::Unknown);
    const auto expand = [&](size_t i, std::vector<size_t>& needs) {
        if (!entries[i].HasExpr())
            return true;
        const QString& expr = entries[i].GetExpr();
        // The evaluator still knows the values solving found.
        bool definable = anyValue || !isBrokenArithmetic(m_evaluator, expr);
        forEachParameterName(expr, [&](qsizetype begin, qsizetype length) {
            if (!definable)
                return;
            const QStringView name = QStringView(expr).sliced(begin, length);
            // A word that reads its own name, nf={k!=nf}, reads the global one in ngspice.
            const auto word = own.constFind(nameKey(name));
            const auto definedElsewhere = [&] {
                return m_scopes.IsLocal(name) || m_unsolved.CanBeSolved(name, anyValue) ||
                       isSimulatorName(name, SimulatorForm::None, false);
            };
            // An instance's values are given one after the other, each reading the value the
            // name has at that moment: another word of the line, or one from outside.
            if (word != own.constEnd() && word.value() != i &&
                !(m_scopes.ReadsInstance() && definedElsewhere()))
                needs.push_back(word.value());
            else
                definable = definedElsewhere();
        });
        return definable;
    };
    std::vector<size_t> failing;
    for (size_t i = 0; i < wordCount; ++i) {
        if (!definableWithNeeds(i, states, expand))
            failing.push_back(i);
    }
    return failing;
}

qsizetype ParameterResolver::KeepKeyWordsAsWritten(std::vector<ParamEntry>& entries) {
    QSet<QString> known;
    for (const ParamEntry& entry : entries) {
        if (entry.HasExpr() || entry.IsSolved())
            known.insert(nameKey(entry.GetName()));
    }
    const auto isKnown = [&](const QString& name) {
        return known.contains(nameKey(name)) || m_unsolved.IsDefined(name);
    };
    qsizetype kept = 0;
    for (ParamEntry& entry : entries) {
        if (!entry.HasExpr() || !entry.IsBareValue())
            continue;
        // A value such as 3.3.0 or LAST is no expression over parameters: SPICE takes it as it
        // stands, so it is not an unsolved parameter.
        QStringList names;
        m_evaluator.SetText(entry.GetExpr());
        const bool expression = m_evaluator.ReadsAsExpression(names);
        if (!expression ||
            (!names.isEmpty() && std::none_of(names.begin(), names.end(), isKnown))) {
            entry.KeepAsWritten();
            ++kept;
        }
    }
    return kept;
}

QString ParameterResolver::ResolveStatement(const QString& line, bool namesMayBeResults) {
    const StatementKind kind = statementKind(line);
    // Lines that name files: the reader leaves them only where it could not include the file,
    // and their file name is no expression.
    if (kind == StatementKind::Include || kind == StatementKind::Library)
        return line.sliced(firstNonBlank(line)) + u' ';
    KeepBareNamesLive(line);
    if (hasPlainWordsOnly(line))
        return line.sliced(firstNonBlank(line)) + u' ';

    std::vector<ParamEntry> entries;
    entries.reserve(size_t(line.count(u' ')) + 1);
    WordReader words(line, WordReader::Cut::AtEachBlank);
    for (QStringView word; words.Next(word);)
        entries.emplace_back().SetFromStatementWord(word);
    const bool keptMeasured = namesMayBeResults && KeepMeasurementExpressions(entries);
    const bool keptInstance = KeepInstanceExpressions(entries);
    const bool keptDelimited =
        kind == StatementKind::Subckt && KeepDelimitedDefaults(line, entries);
    const bool keptLocal = KeepSubcircuitExpressions(entries, kind == StatementKind::Subckt) ||
                           keptMeasured || keptInstance || keptDelimited;
    const size_t wordCount = entries.size();
    std::vector<size_t> copiedGlobals;
    if (!solveParams(m_evaluator, entries)) {
        const auto pending = std::count_if(entries.begin(), entries.end(),
                                           [](const ParamEntry& entry) { return entry.HasExpr(); });
        // Solved global values are looked up; unsolved ones the statement uses are solved again
        // with it where they may name its words, else they stay as unsolved as they were.
        if (m_unsolved.MayBeGivenBy(entries))
            copiedGlobals = m_unsolved.ReadBy(entries);
        for (const size_t index : copiedGlobals)
            entries.push_back(m_unsolved[index]);
        solveParams(m_evaluator, entries, &m_globals);
        // A statement that failed alone only for its key words needed no global parameter, so
        // the unsolved ones among them are not its concern.
        if (anyExpression(entries) && KeepKeyWordsAsWritten(entries) == pending) {
            entries.resize(wordCount);
            copiedGlobals.clear();
        }
    }

    const ValueReader reader = valueReaderOf(kind);
    bool leftInsideWords = false;
    // The words of an element or a subcircuit behind its first name=value are values, no nodes:
    // ngspice evaluates one written without braces, k=floor(k1/mult), whose words are plain
    // here.
    const bool elementValues = !isDotStatement(kind) || kind == StatementKind::Subckt;
    bool values = false;
    for (size_t i = 0; i < wordCount; ++i) {
        ParamEntry& entry = entries[i];
        const qsizetype equals = entry.IsPlainWord() ? assignmentSign(entry.GetName()) : -1;
        if (entry.HasExpr())
            m_live.KeepNamesLive(entry.GetExpr());
        else if (entry.IsPlainWord() && !entry.IsKeptForSimulator() &&
                 entry.GetName().contains(u'{') && !(keptInstance && equals > 0))
            entry.Set(ResolveBracesInsideWord(entry.GetName(), reader, leftInsideWords), false, 0.0,
                      {});
        // A name=value word kept as written, such as the first piece of nf=rp*( k+1 ), reads
        // its names as the simulator's too.
        else if (entry.IsPlainWord() && (values || (elementValues && equals > 0)))
            m_live.KeepNamesLive(QStringView(entry.GetName()).sliced(equals + 1));
        values = values || (elementValues && (entry.IsSolvedParam() || entry.IsUnsolvedParam() ||
                                              entry.GetName().contains(u'=')));
    }
    QString rebuilt;
    rebuilt.reserve(line.size() + 16);
    for (size_t i = 0; i < wordCount; ++i)
        entries[i].AppendText(rebuilt, reader);

    // Only the statement's own words make it fail: the global parameters it uses are written
    // for the simulator in their live .param statements. Words the simulator can evaluate are
    // no failure; a name nothing defines is.
    const bool unsolved = std::any_of(entries.begin(), entries.begin() + qsizetype(wordCount),
                                      [](const ParamEntry& entry) { return entry.HasExpr(); });
    // The defaults of a subcircuit's parameters are evaluated only for instances that do not
    // set them, if there are any: the simulator runs a deck whose unused subcircuit names an
    // undefined parameter.
    const std::vector<size_t> failing =
        unsolved && !namesMayBeResults && kind != StatementKind::Subckt
            ? WordsSimulatorCannotSolve(entries, wordCount,
                                        kind == StatementKind::Model || m_scopes.ReadsInstance())
            : std::vector<size_t>();
    if (!failing.empty() && !(kind == StatementKind::Model && !m_bareNames.AnyDeviceUses(line)) &&
        m_scopes.IsPlaced())
        ReportUnsolved(entries, wordCount, failing, copiedGlobals, rebuilt);
    else if (unsolved || keptLocal || leftInsideWords)
        m_left.Add(rebuilt, m_userFunctions);
    return rebuilt;
}

QString ParameterResolver::ResolveBracesInsideWord(const QString& word, ValueReader reader,
                                                   bool& left) {
    QString resolved;
    qsizetype copied = 0;
    forEachDelimitedExpression(word, [&](qsizetype begin, qsizetype end) {
        if (word[begin - 1] != u'{')
            return;
        const QString expr = word.sliced(begin, end - begin);
        const qsizetype close = end < word.size() ? end + 1 : end;
        resolved += QStringView(word).sliced(copied, begin - 1 - copied);
        copied = close;
        if (!UsesLocalName(expr)) {
            m_checker.SetOverridingVariables(&m_globals);
            m_checker.SetText(expr);
            if (m_checker.Evaluate() == CAlgebricExpression::NoError &&
                std::isfinite(m_checker.GetResult())) {
                appendValue(resolved, m_checker.GetResult(), reader);
                return;
            }
        }
        left = true;
        m_live.KeepNamesLive(expr);
        resolved += u'{';
        resolved += expr;
        resolved += QStringView(word).sliced(end, close - end);
    });
    resolved += QStringView(word).sliced(copied);
    return resolved;
}

qsizetype resolveParameters(const StatementReading& read, const LineSink& output,
                            QStringList& errors, LeftToSimulator& left) {
    ParamCollector collector;
    read(true, [&collector](const QString& statement) { collector.Take(statement); });
    ParameterResolver resolver(collector.Result(), errors, left);
    read(false, [&](const QString& line) { resolver.ResolveLine(line, output); });
    resolver.FinishResolving(output);
    return resolver.GetEvaluationCount();
}

} // namespace netlist
