/*
 * Keeps a stack with one Branch per open conditional: whether the enclosing text is taken, whether
 * any branch so far was taken, and whether the current one is. Read handles the directive at a
 * grave accent, either updating the stack or the macro table, and returns how far it read. A
 * `define that runs over several lines sets m_bDefining, so that ContinueDefine feeds its
 * continuation lines to the macros only when the `define itself was taken.
 */
#include "netlist/import/VerilogConditionals.h"

#include "netlist/import/VerilogWhiteSpace.h"

namespace netlist {

namespace {

// The first position from pos on that is no white space but the line's end.
qsizetype SkipBlanks(const QByteArray& line, qsizetype pos) {
    // Stopping at a newline keeps a directive with no name from taking its name from the next
    // line.
    while (pos < line.size() && line[pos] != '\n' && VerilogWhiteSpace::Is(line[pos]))
        ++pos;
    return pos;
}

} // namespace

void VerilogConditionals::Open(QByteArrayView opening, bool condition) {
    const bool parent = Active();
    // Only the outermost opening is kept, so Unclosed names the conditional that encloses every
    // one still open.
    if (m_open.empty())
        m_outerOpening = opening.toByteArray();
    // A branch can be taken only inside taken text; anyTaken starts as the first branch's result,
    // which shuts out every later `elsif and `else once it is true.
    m_open.push_back({parent, parent && condition, parent && condition});
}

qsizetype VerilogConditionals::Read(const QByteArray& line, qsizetype pos, bool& continuesDefine) {
    continuesDefine = false;
    qsizetype end = 0;
    const QByteArray directive = VerilogMacros::NameAt(line, pos + 1, end);
    const bool opens = directive == "ifdef" || directive == "ifndef";
    if (opens || directive == "elsif" || directive == "define" || directive == "undef") {
        const qsizetype nameStart = SkipBlanks(line, end);
        qsizetype nameEnd = 0;
        const QByteArray name = VerilogMacros::NameAt(line, nameStart, nameEnd);
        const bool defined = m_macros.Contains(name);
        if (opens) {
            Open(QByteArrayView(line).sliced(pos, nameEnd - pos),
                 (directive == "ifdef") == defined);
        } else if (directive == "elsif") {
            // A stray `elsif is handed back as -1, like any directive this class does not read.
            if (m_open.empty())
                return -1;
            Branch& branch = m_open.back();
            // With `ifdef A (undefined), `elsif B and `elsif C (both defined), B is taken and C,
            // seeing anyTaken, is not.
            branch.active = branch.parentActive && !branch.anyTaken && defined;
            branch.anyTaken = branch.anyTaken || branch.active;
        } else if (directive == "define") {
            m_bDefining = Active();
            continuesDefine =
                m_bDefining ? m_macros.Define(line, nameStart) : VerilogMacros::Continues(line);
            return line.size();
        } else if (Active()) {
            m_macros.Undefine(name);
        }
        return nameEnd;
    }
    if (directive == "else" || directive == "endif") {
        if (m_open.empty())
            return -1;
        Branch& branch = m_open.back();
        if (directive == "endif") {
            m_open.pop_back();
        } else {
            branch.active = branch.parentActive && !branch.anyTaken;
            branch.anyTaken = true;
        }
        return end;
    }
    // Other directives in a branch not taken go with it.
    return Active() ? -1 : end;
}

bool VerilogConditionals::ContinueDefine(const QByteArray& line) {
    return m_bDefining ? m_macros.Continue(line) : VerilogMacros::Continues(line);
}

QByteArray VerilogConditionals::Unclosed() const {
    return m_open.empty() ? QByteArray() : m_outerOpening;
}

} // namespace netlist
