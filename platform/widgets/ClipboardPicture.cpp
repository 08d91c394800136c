/*
 * Builds the clipboard forms of a picture: drawSvg records a paint callback into an in-memory SVG,
 * and putPictureOnClipboard packs whichever of the metafile, SVG and bitmap are present into one
 * MIME object handed to the clipboard.
 */
#include "platform/widgets/ClipboardPicture.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRect>
#include <QSvgGenerator>

namespace platform {

QByteArray drawSvg(QSize size, const std::function<void(QPaintDevice&)>& draw, int resolution,
                   const QString& description) {
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        if (resolution > 0)
            generator.setResolution(resolution);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        if (!description.isEmpty())
            generator.setDescription(description);
        draw(generator);
    }
    return svg;
}

bool putPictureOnClipboard(const ClipboardPicture& picture) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    // setMimeData gives the clipboard ownership of mime; a picture with all three forms empty
    // still replaces the clipboard with empty data.
    auto* mime = new QMimeData;
    if (!picture.metafile.isEmpty())
        mime->setData(QStringLiteral("image/x-wmf"), picture.metafile);
    if (!picture.svg.isEmpty())
        mime->setData(QStringLiteral("image/svg+xml"), picture.svg);
    if (!picture.bitmap.isNull())
        mime->setImageData(picture.bitmap);
    clipboard->setMimeData(mime);
    return true;
}

} // namespace platform
