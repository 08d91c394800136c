#pragma once
// A picture put on the clipboard in the forms other programs paste: a Windows metafile, an
// SVG drawing and a bitmap.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QPaintDevice;

namespace platform {

// An SVG document of size user units whose view box is the whole page, painted by draw.
// resolution 0 keeps the generator's own; an empty description writes none.
QByteArray drawSvg(QSize size, const std::function<void(QPaintDevice&)>& draw, int resolution = 0,
                   const QString& description = {});

struct ClipboardPicture {
    QByteArray metafile; // left out when empty, and so are the others
    QByteArray svg;
    QImage bitmap;
};

// Replaces the clipboard's contents with the picture; false when there is no clipboard.
bool putPictureOnClipboard(const ClipboardPicture& picture);

} // namespace platform
