#pragma once

#include <QString>
#include <QStringList>

namespace netlist {

// The progress log of a netlist run, newest line first, as the netlist dialog's list box shows
// it. The dialog derives from it to mirror the lines and repaint while the run blocks.
class NetlistLog {
public:
    virtual ~NetlistLog();

    // Puts line on top.
    virtual void AddLine(const QString& line);
    // Drops the top line; nothing when the log is empty.
    virtual void RemoveTopLine();
    virtual void Clear();
    // Asks for the log to be shown now; the run calls it where the user must see progress.
    virtual void Refresh() {}

    // Newest first.
    const QStringList& Lines() const { return m_lines; }

private:
    QStringList m_lines;
};

} // namespace netlist
