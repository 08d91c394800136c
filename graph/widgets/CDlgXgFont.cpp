/*
 * Edits a platform font through a form of face, point size, three style boxes and a list of
 * sixteen colours. The constructor converts the font's pixel height to points with the widget's
 * vertical DPI, which falls back to 96, and records which family the face list first shows.
 * ChosenFont starts from a copy of the given font and overwrites height, width, weight and style,
 * changing the face only when the user picked another family. The colour list opens at its first
 * entry, since the constructor is given no colour.
 */
#include "graph/widgets/CDlgXgFont.h"

#include "platform/core/QPainterCanvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>
#include <cstdlib>

namespace graph {

const platform::Color CDlgXgFont::kColors[16] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

namespace {

const char* const kColorNames[16] = {"黒", "茶", "緑",   "オリーブ", "紺", "紫",   "青緑", "灰色",
                                     "銀", "赤", "黄緑", "黄",       "青", "赤紫", "水色", "白"};

QColor toFontColor(platform::Color c) {
    return QColor(platform::redOf(c), platform::greenOf(c), platform::blueOf(c));
}

} // namespace

CDlgXgFont::CDlgXgFont(const platform::Font& font, QWidget* parent)
    : ModalDialog(parent), m_font(font), m_dpi(logicalDpiY() > 0 ? logicalDpiY() : 96),
      m_face(new QFontComboBox(this)), m_points(new QSpinBox(this)),
      m_bold(new QCheckBox(QStringLiteral("太字"), this)),
      m_italic(new QCheckBox(QStringLiteral("斜体"), this)),
      m_underline(new QCheckBox(QStringLiteral("下線"), this)), m_color(new QComboBox(this)) {
    setObjectName(QStringLiteral("CDlgXgFont"));
    setWindowTitle(QStringLiteral("フォントの指定"));
    m_face->setObjectName(QStringLiteral("face"));
    m_points->setObjectName(QStringLiteral("size"));
    m_bold->setObjectName(QStringLiteral("bold"));
    m_italic->setObjectName(QStringLiteral("italic"));
    m_underline->setObjectName(QStringLiteral("underline"));
    m_color->setObjectName(QStringLiteral("color"));

    m_face->setCurrentFont(QFont(platform::QPainterCanvas::installedFamilyFor(font.face)));
    // Recorded after the list has taken the face, so ChosenFont can tell an untouched face from a
    // new pick.
    m_shownFamily = m_face->currentFont().family();
    m_points->setRange(1, 500);
    // The sign is dropped and the result rounded to at least 1: height -16 at 96 DPI gives 16 × 72
    // / 96 = 12 points.
    m_points->setValue(std::max(1, int(std::lround(std::abs(font.height) * 72.0 / m_dpi))));
    m_bold->setChecked(font.weight >= 600);
    m_italic->setChecked(font.italic);
    m_underline->setChecked(font.underline);
    for (int i = 0; i < 16; ++i) {
        QPixmap swatch(16, 12);
        swatch.fill(toFontColor(kColors[i]));
        m_color->addItem(QIcon(swatch), QString::fromUtf8(kColorNames[i]));
    }
    m_color->setCurrentIndex(0);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("フォント名:"), m_face);
    form->addRow(QStringLiteral("サイズ:"), m_points);
    form->addRow(m_bold);
    form->addRow(m_italic);
    form->addRow(m_underline);
    form->addRow(QStringLiteral("色:"), m_color);
    QDialogButtonBox* buttons = OkCancelButtons();
    form->addRow(buttons);
}

platform::Font CDlgXgFont::ChosenFont() const {
    platform::Font font = m_font;
    // A face the user did not touch keeps its own name (a Windows face stays "Arial"),
    // whichever local family stands in for it.
    const QString family = m_face->currentFont().family();
    if (family != m_shownFamily)
        font.face = family.toStdString();
    // Back to pixels as a negative height: 12 points at 96 DPI gives -16.
    font.height = -int(std::lround(m_points->value() * double(m_dpi) / 72));
    font.width = 0;
    // Weight becomes 700 or 400 only; a font of weight 600 opened as bold, so it comes back as
    // 700.
    font.weight = m_bold->isChecked() ? 700 : 400;
    font.italic = m_italic->isChecked();
    font.underline = m_underline->isChecked();
    return font;
}

platform::Color CDlgXgFont::ChosenColor() const {
    int index = m_color->currentIndex();
    // An index outside the table, such as -1 from a list with no current item, gives 0.
    return index >= 0 && index < 16 ? kColors[index] : 0;
}

} // namespace graph
