#pragma once
// The statements the parameter stage writes with expressions the simulator evaluates: no error,
// but the report lists them under their own heading, each by its first words and the names it
// leaves live. A library's statements would otherwise fill the report with a second copy of
// itself: beyond the first kMaxListed they are only counted.

#include <QSet>
#include <QString>
#include <QStringList>

namespace netlist {

class LeftToSimulator {
public:
    static constexpr qsizetype kMaxListed = 300;

    // A statement with the names it leaves live: those its expressions read, those a .param
    // statement defines, and the calls of the netlist's functions (userFunctions, upper case).
    void Add(const QString& statement, const QSet<QString>& userFunctions);
    // A statement with the names given.
    void Add(const QString& statement, QStringList names);

    const QStringList& Listed() const { return m_listed; }
    qsizetype Unlisted() const { return m_unlisted; }

private:
    QStringList m_listed;
    qsizetype m_unlisted = 0;
};

} // namespace netlist
