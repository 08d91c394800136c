/*
 * Checks that putPictureOnClipboard offers exactly the formats filled in its argument: WMF bytes
 * as image/x-wmf, SVG bytes as image/svg+xml and a QImage as the clipboard image, with empty
 * members left off. The SVG comes from drawSvg, and the suite makes a QApplication once because
 * the clipboard needs one.
 */
#include "platform/widgets/ClipboardPicture.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>

using namespace platform;

namespace {

class PlatformClipboardPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureApplication<QApplication>(); }
};

TEST_F(PlatformClipboardPicture, PutsEveryFormatGivenAndOnlyThose) {
    const QByteArray svg = drawSvg(
        QSize(40, 20), [](QPaintDevice& device) { QPainter(&device).drawLine(0, 0, 40, 20); }, 0,
        QStringLiteral("picture"));
    // The 40 by 20 size appears as the viewBox and the last argument as the desc element.
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 40 20\"")) << svg.constData();
    EXPECT_TRUE(svg.contains("<desc>picture</desc>")) << svg.constData();
    QImage bitmap(4, 2, QImage::Format_RGB32);
    bitmap.fill(Qt::red);

    ASSERT_TRUE(putPictureOnClipboard({QByteArray("wmf"), svg, bitmap}));
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->data("image/x-wmf"), QByteArray("wmf"));
    EXPECT_EQ(mime->data("image/svg+xml"), svg);
    EXPECT_TRUE(mime->hasImage());

    // Only the SVG is given now, so formats from the previous put must not linger.
    ASSERT_TRUE(putPictureOnClipboard({{}, svg, {}}));
    mime = QGuiApplication::clipboard()->mimeData();
    EXPECT_FALSE(mime->hasFormat("image/x-wmf"));
    EXPECT_FALSE(mime->hasImage());
    EXPECT_EQ(mime->data("image/svg+xml"), svg);
}

} // namespace
