/*
 * Builds a modeless dialog whose three labels are placed in dialog units from the font, and paints
 * its own frame and progress bar underneath them. The reader reports through the ReadProgress
 * overrides: ShowPercent stores the percentage that paintEvent uses for the bar and updates the
 * text, while ShowItemCount and ShowAnalysing change the lower label. Each of them calls repaint,
 * which draws at once rather than waiting for the event loop.
 */
#include "plovik/app/ProgressDialog.h"

#include "plovik/app/PlovikDialog.h"

#include <QLabel>
#include <QPainter>

namespace plovik {

ProgressDialog::ProgressDialog(QWidget* parent, const std::string& fileName) : QDialog(parent) {
    setWindowTitle(QStringLiteral("ReadStat"));
    setModal(false);
    m_file = new QLabel(QStringLiteral("File:") + QString::fromStdString(fileName), this);
    m_file->setObjectName(QString::number(FileLine));
    m_percentText = new QLabel(QStringLiteral("0"), this);
    m_percentText->setObjectName(QString::number(PercentText));
    m_percentText->setAlignment(Qt::AlignCenter);
    m_items = new QLabel(QString::fromUtf8("項目数： 0"), this);
    m_items->setObjectName(QString::number(ItemsText));
    // The dialog is fixed at 100 by 50 dialog units.
    setFixedSize(DialogPoint(100, 50).x(), DialogPoint(100, 50).y());
    m_file->setGeometry(DialogRect(10, 5, 90, 15));
    m_percentText->setGeometry(DialogRect(40, 18, 60, 28));
    // The label is translucent so the bar painted behind it shows around the percentage text.
    m_percentText->setAttribute(Qt::WA_TranslucentBackground);
    m_items->setGeometry(DialogRect(20, 32, 80, 42));
}

// One x unit is a quarter of the average character width and one y unit is an eighth of the line
// height. With widths of 8 and heights of 16, the point (100, 50) becomes (200, 100) pixels.
QPoint ProgressDialog::DialogPoint(int x, int y) const {
    const QFontMetrics fm(font());
    return {x * fm.averageCharWidth() / 4, y * fm.height() / 8};
}

QRect ProgressDialog::DialogRect(int x1, int y1, int x2, int y2) const {
    // QRect built from two points includes the bottom-right point, so subtracting (1, 1) makes the
    // second point an exclusive corner.
    return QRect(DialogPoint(x1, y1), DialogPoint(x2, y2) - QPoint(1, 1));
}

void ProgressDialog::ShowPercent(int percent) {
    m_percent = percent;
    m_percentText->setText(QStringLiteral("%1%").arg(percent));
    repaint();
}

void ProgressDialog::ShowItemCount(int count) {
    m_items->setText(QString::fromUtf8("項目数： %1").arg(count));
    repaint();
}

void ProgressDialog::ShowAnalysing() {
    m_items->setText(QString::fromUtf8("データ解析中"));
    repaint();
}

void ProgressDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(PanelGrey));
    DrawBevelFrame(p, DialogRect(3, 3, 97, 47), true);
    DrawBevelFrame(p, DialogRect(10, 17, 90, 27), false);
    DrawBevelFrame(p, DialogRect(10, 31, 90, 41), false);
    const QRect bar = DialogRect(11, 18, 89, 26);
    // Percent is clamped to 0..100. For a bar with left 22 and width 156, 50% puts the split at 22
    // + 78 = 100.
    const int filled = bar.left() + bar.width() * std::clamp(m_percent, 0, 100) / 100;
    // Blue fills the done part up to the split and white fills the rest.
    p.fillRect(QRect(bar.topLeft(), QPoint(filled, bar.bottom())), QColor(0x0000FF));
    p.fillRect(QRect(QPoint(filled, bar.top()), bar.bottomRight()), Qt::white);
}

} // namespace plovik
