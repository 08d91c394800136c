#pragma once
// The joining stage of the post-processor: continuation lines are joined to their statements,
// and statements brought to the one form the later stages read.

#include "netlist/postproc/LineSink.h"
#include "netlist/postproc/SimulatorStatements.h"

#include <QString>
#include <QStringList>

namespace netlist {

// Joins continuation lines to their statements and passes on each statement once the next
// statement begins or the input ends, and the comment lines in their place: those behind a
// statement follow it, unless a continuation line of it comes after them, which they then
// precede. A statement is passed on as written, its "+" marks made blanks, with the end-of-line
// comments of its lines gathered behind it: they may be words such as $PINS that a netlist
// reader wants.
class StatementJoiner {
public:
    // Which kinds of statement the reading for parameters builds.
    using KindFilter = bool (*)(StatementKind kind);

    // paramKinds: when set, only the statements of the kinds it accepts are built and passed
    // on, and no comment; the others are passed over unbuilt.
    explicit StatementJoiner(const LineSink& output, KindFilter paramKinds = nullptr)
        : m_output(output), m_paramKinds(paramKinds), m_paramOnly(paramKinds != nullptr) {}

    void Take(const QString& raw);
    // Passes on the statement being built.
    void Finish();

    // Joins the lines and normalises each statement without its end-of-line comment; comment
    // lines and the lines of .control blocks are passed on as joined.
    static void NormaliseStatements(const QStringList& input, QStringList& output);
    // Single blanks, no tab or line feed, none next to "=", one after each "(" and before each
    // ")" (but in the simulator's own statements), none inside quotes or braces.
    static QString NormaliseStatement(const QString& statement);

private:
    // A line of a .control block is the simulator's script: its continuation lines are joined
    // as the simulator joins them, and its text is handed on as written.
    void TakeControlLine(const QString& raw);
    void PassCommentsBehind();

    const LineSink& m_output;
    const KindFilter m_paramKinds;
    const bool m_paramOnly;
    QString m_statement;
    // The end-of-line comments of the statement's lines, in order.
    QString m_comments;
    // Comment lines read behind the statement being built.
    QStringList m_commentsBehind;
    bool m_open = false;
    bool m_wanted = true;
    // Inside a .control block.
    bool m_control = false;
};

} // namespace netlist
