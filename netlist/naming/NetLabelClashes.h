#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <vector>

namespace netlist {

// The points where two net labels meet, as the net naming finds them. A netlist run hands one
// collection to the naming of all its cells and reports them once; a naming handed none makes
// its own and shows it when it ends. A pasted stack of labels thus raises one box, not one per
// point.
class NetLabelClashes {
public:
    // The first points that the box names one by one; the rest are counted.
    static constexpr int kShownInBox = 10;

    struct Clash {
        QString cell;
        QPoint point;
        // The label that the point held before, marked as the naming holds it.
        QString label;
    };

    void Add(const QString& cell, const QPoint& point, const QString& label);

    // One line per point, in the order found, with its cell and position.
    QStringList LogLines() const;
    // The message of the first points and, when there are more, how many there are in all.
    QString BoxText() const;
    // One OK box with BoxText; nothing when no point was found.
    void ShowBox() const;

private:
    std::vector<Clash> m_clashes;
};

} // namespace netlist
