/*
 * Tests QPainterCanvas, which draws GDI-style calls through a QPainter. The fixture paints each
 * figure on a white 100 x 100 image, and its helpers find dark pixels in the result. The tests
 * compare pixels with GDI's rules for edges, mix modes, arc direction, text alignment, escapement,
 * mapping modes, font height signs, clipping and face substitution.
 */
#include "platform/core/QPainterCanvas.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>

#include <functional>

using namespace platform;

namespace {

// Opaque white in QRgb form, the background of every painted image.
constexpr QRgb white = 0xffffffff;

// A negative height asks for a character height and a positive one for a cell height, as
// FontHeightSignChoosesCharacterOrCellHeight shows. An escapement of 900 turns text to run
// upwards.
Font font(int height, const char* face, int escapement = 0, int width = 0) {
    Font f;
    f.height = height;
    f.width = width;
    f.escapement = escapement;
    f.face = face;
    return f;
}

class PlatformQPainterCanvas : public ::testing::Test {
protected:
    // Fonts need a QGuiApplication, which is made once for the whole suite.
    static void SetUpTestSuite() { ensureApplication<QGuiApplication>(); }

    // Paints on a white 100 x 100 image through a fresh canvas.
    QImage paint(const std::function<void(QPainterCanvas&)>& draw) {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(white);
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        draw(canvas);
        // The painter is ended before the image is returned, so all drawing is in the pixels.
        painter.end();
        return image;
    }

    // Treats a pixel as dark when its grey value is below half, so pale antialiased edges do not
    // count.
    static bool isDark(QRgb c) { return qGray(c) < 128; }

    // Bounding box of the dark pixels; empty when there are none.
    static QRect darkBox(const QImage& image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (isDark(image.pixel(x, y)))
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }

    // Looks at the 5 x 5 square around the point, so small rounding differences in curves do not
    // fail a test, and valid() keeps the search inside the image.
    static bool darkNear(const QImage& image, int cx, int cy) {
        for (int y = cy - 2; y <= cy + 2; ++y) {
            for (int x = cx - 2; x <= cx + 2; ++x) {
                if (image.valid(x, y) && isDark(image.pixel(x, y)))
                    return true;
            }
        }
        return false;
    }
};

// With a pen of width 0, the outline of rectangle 10..30 lies on 10 and 29 and leaves 30
// untouched. The line from x 0 to 99 stops before 99, and fillRect 60..70 fills 60..69.
TEST_F(PlatformQPainterCanvas, FillsRectanglesAndDrawsLinesOnTheirPixels) {
    const QImage image = paint([](QPainterCanvas& c) {
        c.setPen({PenStyle::Solid, 0, rgb(0, 0, 0)});
        c.setBrush({false, rgb(255, 0, 0)});
        c.rectangle({10, 10, 30, 30});
        c.setPen({PenStyle::Solid, 0, rgb(0, 0, 255)});
        c.moveTo({0, 50});
        c.lineTo({99, 50});
        c.fillRect({60, 60, 70, 70}, rgb(0, 255, 0));
    });
    const struct {
        int x, y;
        QRgb expected;
    } pixels[] = {
        // Fill and outline; GDI leaves out the right and bottom edge.
        {20, 20, qRgb(255, 0, 0)},
        {10, 10, qRgb(0, 0, 0)},
        {29, 20, qRgb(0, 0, 0)},
        {30, 20, white},
        {20, 30, white},
        // A thin line covers its first pixel but not its last, as LineTo does.
        {0, 50, qRgb(0, 0, 255)},
        {50, 50, qRgb(0, 0, 255)},
        {50, 51, white},
        {99, 50, white},
        {60, 60, qRgb(0, 255, 0)},
        {69, 69, qRgb(0, 255, 0)},
        {70, 65, white},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(image.pixel(p.x, p.y), p.expected) << p.x << "," << p.y;
}

// Draws a dotted rectangle, a 3-pixel diagonal and an ellipse in the given mix, so both thin and
// wide pens are checked.
void drawFigures(QPainterCanvas& c, MixMode mix) {
    c.setMixMode(mix);
    c.setPen({PenStyle::Dot, 0, rgb(255, 0, 255)});
    c.setBrush({false, rgb(0, 255, 0)});
    c.rectangle({20, 20, 80, 80});
    c.setPen({PenStyle::Solid, 3, rgb(200, 200, 0)});
    c.moveTo({0, 0});
    c.lineTo({99, 99});
    c.ellipse({5, 60, 45, 95});
}

// The background is half blue and half white, so the figures are drawn over two colours. Drawing
// them a second time in the same mix must give back the background exactly.
TEST_F(PlatformQPainterCanvas, XorAndNotXorDrawnTwiceRestoreThePicture) {
    const auto background = [](QPainterCanvas& c) {
        c.fillRect({0, 0, 50, 100}, rgb(30, 90, 200));
    };
    const QImage before = paint(background);
    for (MixMode mix : {MixMode::XorPen, MixMode::NotXorPen}) {
        const QImage once = paint([&](QPainterCanvas& c) {
            background(c);
            drawFigures(c, mix);
        });
        const QImage twice = paint([&](QPainterCanvas& c) {
            background(c);
            drawFigures(c, mix);
            drawFigures(c, mix);
        });
        EXPECT_NE(once, before) << "mix " << int(mix) << " drew nothing";
        EXPECT_EQ(twice, before) << "mix " << int(mix);
    }
    const QImage onWhite = paint([](QPainterCanvas& c) {
        c.setMixMode(MixMode::XorPen);
        c.setPen({PenStyle::Solid, 0, rgb(255, 0, 0)});
        c.moveTo({0, 10});
        c.lineTo({99, 10});
        // A fill copies its colour whatever the pen mix.
        c.fillRect({0, 40, 10, 50}, rgb(255, 0, 0));
        c.setMixMode(MixMode::NotXorPen);
        c.setPen({PenStyle::Solid, 0, rgb(0, 0, 0)});
        c.moveTo({0, 20});
        c.lineTo({99, 20});
    });
    // XOR of red on white gives cyan. NotXor of black on white gives NOT(white XOR black), which
    // is black.
    EXPECT_EQ(onWhite.pixel(50, 10), qRgb(0, 255, 255));
    EXPECT_EQ(onWhite.pixel(5, 45), qRgb(255, 0, 0));
    EXPECT_EQ(onWhite.pixel(50, 20), qRgb(0, 0, 0));
}

TEST_F(PlatformQPainterCanvas, ArcsRunAnticlockwiseFromStartToEnd) {
    // Start ray to the right, end ray upwards: the upper right quarter only, and the other
    // three quarters when the rays are exchanged.
    const QImage upperRight = paint([](QPainterCanvas& c) {
        // The box's centre is (50, 50), so (90, 50) lies to the right and (50, 10) lies straight
        // up.
        c.arc({10, 10, 91, 91}, {90, 50}, {50, 10});
    });
    // The test points lie 28 pixels from the centre on both axes, about 40 pixels out at 45
    // degrees, which is on the circle in each quarter.
    EXPECT_TRUE(darkNear(upperRight, 78, 22));
    EXPECT_FALSE(darkNear(upperRight, 22, 22));
    EXPECT_FALSE(darkNear(upperRight, 22, 78));
    EXPECT_FALSE(darkNear(upperRight, 78, 78));

    const QImage others = paint([](QPainterCanvas& c) {
        c.arc({10, 10, 91, 91}, {50, 10}, {90, 50});
    });
    EXPECT_FALSE(darkNear(others, 78, 22));
    EXPECT_TRUE(darkNear(others, 22, 22));
    EXPECT_TRUE(darkNear(others, 22, 78));
    EXPECT_TRUE(darkNear(others, 78, 78));

    // A flat ellipse: the ray through (90, 10) is at 45 degrees on the device but meets the
    // ellipse well above its parametric 45 degrees, so the arc from the right end to that ray
    // covers the right part of the upper edge.
    const QImage flat = paint([](QPainterCanvas& c) {
        c.arc({0, 40, 100, 61}, {100, 50}, {90, 10});
    });
    // (95, 47) is near the right end, (60, 41) is on the upper edge just right of the centre, and
    // (40, 41) is left of it, past the end ray.
    EXPECT_TRUE(darkNear(flat, 95, 47));
    EXPECT_TRUE(darkNear(flat, 60, 41));
    EXPECT_FALSE(darkNear(flat, 40, 41));
}

TEST_F(PlatformQPainterCanvas, PlacesTextFromItsCell) {
    // The text is drawn at (10, 50), so below means the top of the dark box is at or under y 50,
    // and above means its bottom is over it.
    const struct {
        int align;
        bool below; // every dark pixel below the reference line
        bool above;
    } cases[] = {
        {TextAlign::Top | TextAlign::Left, true, false},
        {TextAlign::Bottom | TextAlign::Left, false, true},
    };
    for (const auto& c : cases) {
        const QImage image = paint([&](QPainterCanvas& canvas) {
            canvas.setFont(font(-20, "Arial"));
            canvas.setBkTransparent(true);
            canvas.setTextAlign(c.align);
            canvas.textOut({10, 50}, "HHH");
        });
        const QRect box = darkBox(image);
        ASSERT_FALSE(box.isEmpty()) << c.align;
        EXPECT_GE(box.left(), 10) << c.align;
        if (c.below) {
            EXPECT_GE(box.top(), 50) << c.align;
        }
        if (c.above) {
            EXPECT_LT(box.bottom(), 50) << c.align;
        }
    }
    // Center places the middle of the text at x 50 within 2 pixels, and the top stays at the
    // reference point, which is the default vertical rule.
    const QImage centred = paint([](QPainterCanvas& canvas) {
        canvas.setFont(font(-20, "Arial"));
        canvas.setTextAlign(TextAlign::Center);
        canvas.setBkTransparent(true);
        canvas.textOut({50, 10}, "HHH");
    });
    const QRect middle = darkBox(centred);
    EXPECT_NEAR(middle.center().x(), 50, 2);
    EXPECT_GE(middle.top(), 10);
    // An opaque background fills the text cell.
    const QImage opaque = paint([](QPainterCanvas& canvas) {
        canvas.setFont(font(-20, "Arial"));
        canvas.setBkColor(rgb(0, 255, 0));
        canvas.textOut({10, 10}, "H");
    });
    EXPECT_EQ(opaque.pixel(10, 10), qRgb(0, 255, 0));
    EXPECT_EQ(opaque.pixel(10, 9), white);
    // Baseline: capitals stand on the line; right-aligned text ends at the reference point.
    const QImage baseline = paint([](QPainterCanvas& canvas) {
        canvas.setFont(font(-20, "Arial"));
        canvas.setTextAlign(TextAlign::Baseline | TextAlign::Right);
        canvas.setBkTransparent(true);
        canvas.textOut({90, 50}, "HHH");
    });
    // Capitals of a 20-pixel font end within 3 pixels above the baseline at y 50, and right
    // alignment ends the text within 5 pixels of x 90.
    const QRect box = darkBox(baseline);
    EXPECT_LT(box.bottom(), 50);
    EXPECT_GE(box.bottom(), 47);
    EXPECT_LE(box.right(), 90);
    EXPECT_GE(box.right(), 85);
}

TEST_F(PlatformQPainterCanvas, EscapementTurnsTextAnticlockwise) {
    const QImage image = paint([](QPainterCanvas& canvas) {
        canvas.setFont(font(-16, "Arial", 900));
        canvas.setBkTransparent(true);
        canvas.textOut({50, 90}, "HHHH");
    });
    // Turned 90 degrees from (50, 90), the text rises from its start: its box begins at about x
    // 50, stays above y 90 and is taller than wide.
    const QRect box = darkBox(image);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.left(), 49);
    EXPECT_LE(box.bottom(), 90);
    EXPECT_GT(box.height(), box.width()) << "text should run upwards";
}

TEST_F(PlatformQPainterCanvas, ScalesWithAnAnisotropicMapping) {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(white);
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    // Logical units of 0.1 pixel across, y growing upwards from the bottom edge.
    canvas.setWindowExt({1000, 1000});
    canvas.setViewportOrg({0, 100});
    // The x scale is 100 / 1000 = 0.1 and the y scale is -200 / 1000 = -0.2, so logical y 0 is
    // device y 100 and y grows upwards.
    canvas.setViewportExt({100, -200});
    canvas.fillRect({0, 0, 200, 100}, 0);    // device x 0..20, y 80..100
    // The pen width scales by the x factor, 40 * 0.1 = 4, and the line at logical y 400 lies at
    // device y 100 - 80 = 20.
    canvas.setPen({PenStyle::Solid, 40, 0}); // 4 device pixels wide
    canvas.moveTo({500, 400});
    canvas.lineTo({900, 400});           // device y 20
    // Font heights scale by the y factor, 100 * 0.2 = 20 pixels, and textExtent answers in logical
    // units.
    canvas.setFont(font(-100, "Arial")); // 20 pixels high
    const Size logical = canvas.textExtent("HHH");
    // An identity mapping with the same 20-pixel font gives the device size to compare, so logical
    // width is about 10 times and logical height about 5 times device size.
    canvas.setWindowExt({100, 100});
    canvas.setViewportExt({100, 100});
    canvas.setViewportOrg({0, 0});
    canvas.setFont(font(-20, "Arial"));
    const Size device = canvas.textExtent("HHH");
    painter.end();

    // The fill ends at device x 20 and begins at device y 80, so these pixels lie just inside and
    // just outside its edges.
    EXPECT_TRUE(isDark(image.pixel(19, 81)));
    EXPECT_FALSE(isDark(image.pixel(21, 81)));
    EXPECT_FALSE(isDark(image.pixel(10, 79)));
    int thickness = 0;
    // Counting dark pixels down the column at x 70 across the line measures its thickness.
    for (int y = 10; y < 30; ++y)
        thickness += isDark(image.pixel(70, y));
    EXPECT_EQ(thickness, 4);
    EXPECT_NEAR(logical.cx, device.cx * 10, 10);
    EXPECT_NEAR(logical.cy, device.cy * 5, 5);
}

TEST_F(PlatformQPainterCanvas, FontHeightSignChoosesCharacterOrCellHeight) {
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    canvas.setFont(font(40, "Arial"));
    const Size cell = canvas.textExtent("H");
    canvas.setFont(font(-40, "Arial"));
    const Size character = canvas.textExtent("H");
    // A positive height of 40 sets the cell height, so the extent is 40. A negative height sets
    // the character height, whose cell is taller.
    EXPECT_NEAR(cell.cy, 40, 1);
    EXPECT_GT(character.cy, cell.cy);
    canvas.setFont(font(-40, "Arial", 0, 40));
    EXPECT_GT(canvas.textExtent("H").cx, character.cx) << "a wider font was asked for";
}

TEST_F(PlatformQPainterCanvas, ClipsAndMapsWindowsFaces) {
    const QImage image = paint([](QPainterCanvas& c) {
        // The clip keeps the first fill in the left half. After clearClip the bottom strip reaches
        // the right side.
        c.setClipRect({0, 0, 50, 100});
        c.fillRect({0, 0, 100, 100}, 0);
        c.clearClip();
        c.fillRect({0, 90, 100, 100}, 0);
    });
    EXPECT_TRUE(isDark(image.pixel(49, 10)));
    EXPECT_FALSE(isDark(image.pixel(50, 10)));
    EXPECT_TRUE(isDark(image.pixel(80, 95)));

    // The Japanese face maps to IPAGothic as its first candidate.
    EXPECT_EQ(QPainterCanvas::familiesFor("ＭＳ ゴシック").front(), "IPAGothic");
    QImage probe(10, 10, QImage::Format_RGB32);
    QPainter painter(&probe);
    QPainterCanvas canvas(painter);
    // Whatever this machine has installed, a face draws with the first installed candidate of
    // its list, and every list ends with IPA Gothic for Japanese text.
    for (const char* face : {"Arial", "Helv", "Tms Rmn", "Courier", "ＭＳ ゴシック"}) {
        canvas.setFont(font(-12, face));
        const QString family = QFontInfo(canvas.deviceFont()).family();
        EXPECT_EQ(family, QPainterCanvas::installedFamilyFor(face))
            << face << " resolved to " << family.toStdString();
        EXPECT_EQ(QPainterCanvas::familiesFor(face).back(), "IPAGothic") << face;
    }
    canvas.setFont(font(-12, "Courier"));
    // Courier must resolve to a fixed-pitch font, whatever family is installed for it.
    EXPECT_TRUE(QFontInfo(canvas.deviceFont()).fixedPitch());

    const QImage japanese = paint([](QPainterCanvas& c) {
        c.setFont(font(-20, "ＭＳ ゴシック"));
        c.textOut({10, 10}, "回路図");
    });
    // Three characters of a 20-pixel font leave marks wider than 30 pixels, so the Japanese face
    // drew the text.
    EXPECT_GT(darkBox(japanese).width(), 30);
}

} // namespace
