/*
 * Makes icons for four toolbar commands. Each uses the icon theme's named icon when the desktop
 * has one, and otherwise a 32-pixel antialiased picture. The pictures are built from a few helpers
 * in a 32×32 coordinate space. The ruled sheet helper is shared by the copy, paste and print
 * faces.
 */
#include "graph/widgets/ToolbarFaces.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace graph {

namespace {

constexpr int kSize = 32;
const QColor kInk(40, 40, 40);
const QColor kSheet(255, 255, 255);

void drawSheet(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kSheet);
    p.drawRect(r);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    // Rules start 5 units below the top, every 4 units, stopping more than 3 above the bottom: a
    // sheet from y 2 to 22 gets rules at 7, 11 and 15.
    for (double y = r.top() + 5; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

void drawScissors(QPainter& p) {
    p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 20), QPointF(22, 3));
    p.drawLine(QPointF(21, 20), QPointF(10, 3));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 60, 160), 2.5));
    p.drawEllipse(QPointF(9, 25), 4.5, 4.5);
    p.drawEllipse(QPointF(23, 25), 4.5, 4.5);
}

void drawClipboard(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(170, 120, 60));
    p.drawRoundedRect(QRectF(4, 4, 22, 26), 2, 2);
    drawSheet(p, QRectF(8, 9, 14, 17));
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(190, 190, 190));
    p.drawRoundedRect(QRectF(10, 1.5, 10, 6), 1.5, 1.5);
    // Drawn last so this sheet overlaps the clipboard's lower right.
    drawSheet(p, QRectF(16, 15, 14, 15));
}

void drawPrinter(QPainter& p) {
    drawSheet(p, QRectF(9, 2, 14, 12));
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
    p.setBrush(kSheet);
    p.drawRect(QRectF(8, 20, 16, 9));
    p.setBrush(QColor(40, 170, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(25, 16), 1.5, 1.5);
}

QIcon drawnFace(ToolbarFace face) {
    QPixmap pixmap(kSize, kSize);
    // Areas left unpainted stay see-through on any toolbar colour.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (face) {
    case ToolbarFace::Cut:
        drawScissors(p);
        break;
    case ToolbarFace::Copy:
        drawSheet(p, QRectF(3, 2, 16, 20));
        // Painted after the first sheet, so it lies on top of it.
        drawSheet(p, QRectF(12, 10, 16, 20));
        break;
    case ToolbarFace::Paste:
        drawClipboard(p);
        break;
    case ToolbarFace::Print:
        drawPrinter(p);
        break;
    }
    return QIcon(pixmap);
}

const char* themeName(ToolbarFace face) {
    switch (face) {
    case ToolbarFace::Cut:
        return "edit-cut";
    case ToolbarFace::Copy:
        return "edit-copy";
    case ToolbarFace::Paste:
        return "edit-paste";
    case ToolbarFace::Print:
        // Print leaves the switch to reach the shared return, so every path returns a name.
        break;
    }
    return "document-print";
}

} // namespace

QIcon ToolbarFaceIcon(ToolbarFace face) {
    // fromTheme gives back the drawn fallback when the theme has no such name; the fallback is
    // painted either way.
    return QIcon::fromTheme(QString::fromLatin1(themeName(face)), drawnFace(face));
}

} // namespace graph
