/*
 * Ties a text editor to the document's own text buffer, so typing edits the document directly, and
 * keeps the insert or overwrite toggle and its status-bar text in step. It also runs the font,
 * print-format and find or replace dialogs. One printer object, created on first use, serves
 * print, preview and page setup. PrintTo measures the printer page, sizes the fonts from the
 * lines-per-page setting and takes the pages and columns from ListPrintPlan. It then draws each
 * column's header, frame and lines. The view holds the document by reference, so the document must
 * outlive it.
 */
#include "velkor/CVelkorView.h"

#include "graph/widgets/CDlgXgFont.h"
#include "platform/core/QPainterCanvas.h"
#include "platform/core/SystemInfo.h"
#include "velkor/CDlgFindReplace.h"
#include "velkor/CDlgPrintSet.h"
#include "velkor/CVelkorDoc.h"
#include "velkor/ListPageLayout.h"
#include "velkor/ListPrintPlan.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <cstdlib>

namespace velkor {

namespace {

platform::Font fontOf(const char* face, int height, int weight) {
    platform::Font font;
    font.face = face;
    font.height = height;
    font.weight = weight;
    return font;
}

QFont qtFontOf(const platform::Font& font) {
    QFont qt;
    qt.setFamilies(platform::QPainterCanvas::familiesFor(font.face));
    // The sign of the height is dropped and zero becomes one: a height of -13 gives 13 pixels.
    qt.setPixelSize(std::max(1, std::abs(font.height)));
    return qt;
}

// A font whose cell (ascent plus descent) is height device pixels on the printer.
QFont printerFontOf(platform::Font font, int height, QPaintDevice* device) {
    font.height = height;
    QFont qt(qtFontOf(font), device);
    // A weight of 700 or more prints bold.
    qt.setBold(font.weight >= 700);
    // The font is rescaled so its measured cell matches the request: asked for 40 with a cell of
    // 50, the pixel size becomes 40*40/50 = 32.
    const int cell = QFontMetrics(qt, device).height();
    if (cell > 0)
        qt.setPixelSize(std::max(1, height * height / cell));
    return qt;
}

QColor toQColor(platform::Color c) {
    return QColor(platform::redOf(c), platform::greenOf(c), platform::blueOf(c));
}

// Text drawn with the bottom of its cell at y.
void drawBottomAligned(QPainter& painter, const QFont& font, int x, int y, const QString& text,
                       Qt::Alignment horizontal) {
    painter.setFont(font);
    const QFontMetrics metrics(font, painter.device());
    const int width = metrics.horizontalAdvance(text);
    // x is the anchor point: centring moves it back by half the width, right alignment by the full
    // width, and left alignment leaves it.
    if (horizontal == Qt::AlignHCenter)
        x -= width / 2;
    else if (horizontal == Qt::AlignRight)
        x -= width;
    // drawText places the baseline, so lifting it by the descent puts the bottom of the cell at y.
    painter.drawText(x, y - metrics.descent(), text);
}

// The buffer's lines, decoded.
QStringList TextLines(const platform::TextBuffer& text) {
    QStringList lines;
    lines.reserve(text.LineCount());
    for (qsizetype i = 0; i < text.LineCount(); ++i)
        lines.append(text.Line(i));
    return lines;
}

} // namespace

CVelkorView::CVelkorView(CVelkorDoc& doc, QWidget* parent)
    : platform::TextEdit(parent), m_lfScreen(fontOf("ＭＳ ゴシック", -13, 400)),
      m_lfPrint(fontOf("ＭＳ 明朝", 13, 400)), m_lfHeader(fontOf("ＭＳ ゴシック", 18, 700)),
      m_lfFooter(fontOf("ＭＳ ゴシック", 13, 400)), m_doc(doc) {
    // The view and the document share the same buffer, so no copying is needed between them.
    SetBuffer(&doc.Text());
    // A text loaded under an open window is read from its start.
    connect(&doc, &CVelkorDoc::textLoaded, this, [this] { SetCursorPosition({}); });
}

CVelkorView::~CVelkorView() = default;

void CVelkorView::OnInitialUpdate() {
    ApplyScreenFont();
}

void CVelkorView::ApplyScreenFont() {
    // Bold and italic stay off whatever the dialog chose.
    setFont(qtFontOf(m_lfScreen));
    QPalette colours = palette();
    colours.setColor(QPalette::Text, toQColor(m_crScreen));
    setPalette(colours);
    viewport()->update();
}

void CVelkorView::OnScreenFont() {
    graph::CDlgXgFont dialog(m_lfScreen, this);
    // Cancelling keeps both the font and the colour as they were.
    if (dialog.DoModal() != platform::ModalDialog::IDOK)
        return;
    m_lfScreen = dialog.ChosenFont();
    m_crScreen = dialog.ChosenColor();
    ApplyScreenFont();
}

void CVelkorView::OnPrintFont() {
    graph::CDlgXgFont dialog(m_lfPrint, this);
    if (dialog.DoModal() == platform::ModalDialog::IDOK)
        m_lfPrint = dialog.ChosenFont();
}

void CVelkorView::OnPrintFormat() {
    CDlgPrintSet dialog(this);
    // The dialog opens on the current values; cancelling leaves them unchanged.
    dialog.m_nLinesPerPage = m_nLinesPerPage;
    dialog.m_nTabSpaces = m_nTabSpaces;
    if (dialog.DoModal() != platform::ModalDialog::IDOK)
        return;
    m_nLinesPerPage = dialog.m_nLinesPerPage;
    m_nTabSpaces = dialog.m_nTabSpaces;
}

CDlgFindReplace* CVelkorView::OpenFindReplace(bool replace) {
    // Only one box exists at a time. The QPointer is null once the earlier box has been deleted,
    // so a box that has already gone is skipped.
    if (m_findReplace)
        m_findReplace->close();
    m_findReplace = new CDlgFindReplace(*this, replace, this);
    m_findReplace->SetFindText(SelectedText());
    m_findReplace->show();
    return m_findReplace;
}

CDlgFindReplace* CVelkorView::OnEditFind() {
    return OpenFindReplace(false);
}

CDlgFindReplace* CVelkorView::OnEditReplace() {
    return OpenFindReplace(true);
}

QString CVelkorView::InsertPaneText() const {
    return m_bInsert ? QStringLiteral("挿入") : QStringLiteral("上書");
}

void CVelkorView::OnActivateView() {
    emit insertPaneTextChanged(InsertPaneText());
}

void CVelkorView::keyPressEvent(QKeyEvent* event) {
    // Shift+Insert and Ctrl+Insert are paste and copy, not the insert key.
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        // m_bInsert flips between 1 and 0, and the editor's overwrite mode is always its opposite.
        m_bInsert = !m_bInsert;
        SetOverwriteMode(!m_bInsert);
        emit insertPaneTextChanged(InsertPaneText());
        event->accept();
        return;
    }
    platform::TextEdit::keyPressEvent(event);
}

QPrinter& CVelkorView::Printer() {
    // High resolution is set only here, and setup choices persist because the same object is
    // reused.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void CVelkorView::OnFilePrint() {
    QPrintDialog dialog(&Printer(), this);
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(Printer());
}

void CVelkorView::OnFilePrintPreview() {
    QPrintPreviewDialog preview(&Printer(), this);
    // The preview repaints by calling PrintTo on its own printer each time it needs the pages.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { PrintTo(*printer); });
    preview.exec();
}

void CVelkorView::OnFilePrintSetup() {
    QPageSetupDialog dialog(&Printer(), this);
    dialog.exec();
}

void CVelkorView::PrintTo(QPrinter& printer) {
    QPainter painter;
    // A printer that cannot start leaves the job without output.
    if (!painter.begin(&printer))
        return;
    // Each job starts from the full page allowance, whatever an earlier job ended at.
    m_nLastPage = 500;
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    const ListPageLayout layout = ListPageLayout::ForPage(area.width(), area.height());
    const platform::Rect& first = layout.rcColumn1;

    // The column height is shared among the lines plus two slots for the header band: 6500 pixels
    // at 65 lines gives 6500/67 = 97 per line.
    const QFont printFont =
        printerFontOf(m_lfPrint, first.height() / (m_nLinesPerPage + 2), &printer);
    const QFontMetrics metrics(printFont, &printer);
    // Clamped to at least 1 so that charsPerLine never divides by zero.
    const int charWidth = std::max(1, metrics.averageCharWidth());
    const int charHeight = metrics.height();
    const int lineHeight = metrics.lineSpacing();
    // Example: a column 4000 pixels wide with 50-pixel characters holds 80 characters.
    const int charsPerLine = first.width() / charWidth;
    const QFont headerFont = printerFontOf(m_lfHeader, int(1.3 * charHeight), &printer);
    const QFont footerFont = printerFontOf(m_lfFooter, charHeight, &printer);

    // The plan, not this loop, decides which lines go into which column and page, from the tab
    // width, the characters per line, the lines per page, the column count and the page allowance.
    const ListPrintPlan plan(TextLines(m_doc.Text()), m_nTabSpaces, charsPerLine, m_nLinesPerPage,
                             layout.bTwoColumns, m_nLastPage);
    // The C locale keeps the day name independent of the system language.
    const QString stamp = QLocale::c().toString(platform::systemInfo().now(),
                                                QStringLiteral("MM/dd,yyyy (ddd)  HH:mm"));
    bool firstPage = true;
    for (const ListPrintPlan::Page& page : plan.Pages()) {
        // A new page is started only between pages, because the painter already starts on the
        // first one.
        if (!firstPage)
            printer.newPage();
        firstPage = false;
        for (size_t c = 0; c < page.size(); ++c) {
            // Column 0 uses the first rectangle and any later column uses the second.
            const platform::Rect& r = c == 0 ? layout.rcColumn1 : layout.rcColumn2;
            const ListPrintPlan::Column& column = page[c];
            // The header text sits 1.4 lines below the column top and the frame begins at 1.5
            // lines, so the two never overlap.
            const int headerBottom = r.top + int(1.4 * lineHeight);
            painter.setPen(Qt::black);
            drawBottomAligned(painter, headerFont, (r.left + r.right) / 2, headerBottom,
                              m_doc.m_strFilePath, Qt::AlignHCenter);
            drawBottomAligned(painter, footerFont, r.left, headerBottom, stamp, Qt::AlignLeft);
            drawBottomAligned(painter, footerFont, r.right, headerBottom,
                              QStringLiteral("Page %1").arg(column.nPageNumber), Qt::AlignRight);
            // A pen of width 0 draws a cosmetic line one device pixel wide.
            painter.setPen(QPen(Qt::black, 0));
            painter.setBrush(Qt::NoBrush);
            // The frame extends one character beyond the text on each side.
            painter.drawRect(QRect(QPoint(r.left - charWidth, r.top + int(1.5 * lineHeight)),
                                   QPoint(r.right + charWidth, r.bottom)));
            painter.setFont(printFont);
            // Line i has its baseline at the top plus i+2 lines plus the ascent, which places the
            // first line just under the header band.
            for (int i = 0; i < column.lines.size(); ++i)
                painter.drawText(r.left, r.top + (i + 2) * lineHeight + metrics.ascent(),
                                 column.lines[i]);
        }
    }
    painter.end();
}

} // namespace velkor
