/*
 * Turns the collected label clashes into text. Each clash becomes one log line that includes its
 * cell and position. The message box lists only the first kShownInBox clashes and counts the rest.
 */
#include "netlist/naming/NetLabelClashes.h"

#include "platform/core/Messages.h"

namespace netlist {

namespace {

QString ClashText(const NetLabelClashes::Clash& clash) {
    return QStringLiteral("Error : 一つの点に２つの端子(ネット名)がついている ") + clash.label;
}

// The log says where the point is, as the box names only the first ones.
QString LogLine(const NetLabelClashes::Clash& clash) {
    return ClashText(clash) + QStringLiteral("  (回路図 : %1  座標 : %2, %3)")
                                  .arg(clash.cell)
                                  .arg(clash.point.x())
                                  .arg(clash.point.y());
}

} // namespace

void NetLabelClashes::Add(const QString& cell, const QPoint& point, const QString& label) {
    m_clashes.push_back({cell, point, label});
}

QStringList NetLabelClashes::LogLines() const {
    QStringList lines;
    lines.reserve(qsizetype(m_clashes.size()));
    for (const Clash& clash : m_clashes)
        lines.append(LogLine(clash));
    return lines;
}

QString NetLabelClashes::BoxText() const {
    const int count = int(m_clashes.size());
    QStringList lines;
    // With 13 clashes and kShownInBox of 10, ten clash lines are listed, then one summary line
    // carrying 3 and 13.
    for (int i = 0; i < std::min(count, kShownInBox); ++i)
        lines.append(ClashText(m_clashes[size_t(i)]));
    if (count > kShownInBox)
        lines.append(
            QStringLiteral("ほか %1 箇所 (全 %2 箇所)").arg(count - kShownInBox).arg(count));
    // Joined by newlines, so the last line has no line break after it.
    return lines.join(QChar('\n'));
}

void NetLabelClashes::ShowBox() const {
    if (!m_clashes.empty())
        platform::messageBox(BoxText());
}

} // namespace netlist
