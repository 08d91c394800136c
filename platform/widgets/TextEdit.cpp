/*
 * Shows and edits a TextBuffer as rows of wrapped text, laying out only the logical lines it needs
 * and caching their QTextLayouts by line number until the width, font, text or preedit changes.
 * The view's place is m_top, a logical line plus one of its wrapped rows; MoveRows and RowsBetween
 * walk rows line by line, so scrolling, hit testing and cursor placement lay out only the lines
 * they pass. Key, mouse, wheel and input-method events become cursor moves through SetSelection or
 * buffer edits through EditAndPlaceCursor. The buffer's changed and reset signals bring the layout
 * cache, the top, the scroll bar and, for edits made elsewhere, the selection back in step. The
 * scroll bar's value is the top's logical line, and its end is LastPageTop, cached in
 * m_lastPageTop.
 */
#include "platform/widgets/TextEdit.h"

#include "platform/core/TextKeys.h"
#include "platform/core/TextMotion.h"
#include "platform/widgets/StandardCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLine>

#include <algorithm>

namespace platform {

namespace {

// Room between the window edge and the text on either side.
constexpr int kMargin = 4;
// Tab stops every 80 pixels, set on the text option of each layout.
constexpr qreal kTabStopDistance = 80;
// Time between two rows of scrolling while a drag holds the mouse past the edge.
constexpr int kDragScrollInterval = 50;

// Puts the earlier position first, so a selection reads the same whichever way it was made.
TextRange Ordered(TextPosition a, TextPosition b) {
    return a < b ? TextRange{a, b} : TextRange{b, a};
}

// The clipboard's text with its line ends made LF, as the buffer keeps them.
QString ClipboardText(QClipboard::Mode mode) {
    QString text = QGuiApplication::clipboard()->text(mode);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

} // namespace

// The empty buffer gets the view as its parent, so Qt deletes it with the view; SetBuffer(nullptr)
// then connects to it and resets the cursor, the top and the scroll bar.
TextEdit::TextEdit(QWidget* parent) : QAbstractScrollArea(parent), m_emptyBuffer(new TextBuffer) {
    m_emptyBuffer->setParent(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    SetBuffer(nullptr);
}

TextEdit::~TextEdit() = default;

void TextEdit::SetBuffer(TextBuffer* buffer) {
    // Dropping every connection from the old buffer to this view keeps a buffer set earlier from
    // still driving the cache and the cursor.
    if (m_buffer)
        disconnect(m_buffer, nullptr, this, nullptr);
    // A null argument falls back to m_emptyBuffer.
    m_buffer = buffer ? buffer : m_emptyBuffer;
    connect(m_buffer, &TextBuffer::changed, this, &TextEdit::OnBufferChanged);
    connect(m_buffer, &TextBuffer::reset, this, &TextEdit::OnBufferReset);
    connect(m_buffer, &TextBuffer::undoAvailable, this, &TextEdit::undoAvailable);
    // A buffer that goes first leaves the view on an empty text, never on a dangling one.
    if (m_buffer != m_emptyBuffer)
        connect(m_buffer, &QObject::destroyed, this, [this] {
            // Pointing m_buffer at the empty buffer first makes the disconnect at the top of
            // SetBuffer act on the empty buffer, whose connections are then made afresh, rather
            // than on the buffer being destroyed.
            m_buffer = m_emptyBuffer;
            SetBuffer(m_emptyBuffer);
        });
    // The reset clears the cache, preedit and selection, puts the top at the start and refreshes
    // the scroll bar for the new text.
    OnBufferReset();
    // The reset does not announce the undo state, so the new buffer's state is sent here.
    emit undoAvailable(m_buffer->CanUndo());
}

// ---- layout -------------------------------------------------------------------------------

QTextLayout& TextEdit::LayoutOf(qsizetype line) const {
    // Returns the cached layout of a logical line, building it on first use; a width change since
    // the last call drops the whole cache first, since every row break depends on the width.
    const int width = WrapWidth();
    if (width != m_layoutWidth) {
        m_layouts.clear();
        m_layoutWidth = width;
    }
    // operator[] inserts an empty slot for a line not yet cached, which is filled below.
    std::unique_ptr<QTextLayout>& slot = m_layouts[line];
    if (slot)
        return *slot;
    // The viewport is given as paint device, so the layout measures text as paintEvent draws it.
    slot = std::make_unique<QTextLayout>(m_buffer->Line(line), font(), viewport());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(kTabStopDistance);
    slot->setTextOption(option);
    slot->setCacheEnabled(true);
    // Only the cursor's line carries the input method's preedit, at the cursor column, so that
    // line must be laid out again whenever the preedit or the cursor line changes.
    if (line == m_cursor.line && !m_preedit.isEmpty()) {
        slot->setPreeditArea(int(m_cursor.column), m_preedit);
        slot->setFormats(m_preeditFormats);
    }
    const int height = RowHeight();
    slot->beginLayout();
    // Rows are created until the text runs out; each takes the full wrap width and sits one row
    // height below the last, so row n has y = n * RowHeight().
    for (int row = 0;; ++row) {
        QTextLine textLine = slot->createLine();
        if (!textLine.isValid())
            break;
        textLine.setLineWidth(width);
        textLine.setPosition(QPointF(0, row * height));
    }
    slot->endLayout();
    // Counts the layouts built, read by the tests through TextEditProbe.
    ++m_layoutsMade;
    return *slot;
}

void TextEdit::DropLayouts() {
    // Used on a font change, since every cached layout holds the old font.
    m_layouts.clear();
    viewport()->update();
}

void TextEdit::KeepLayoutsInSight(qsizetype first, qsizetype last) {
    m_layouts.erase(m_layouts.begin(), m_layouts.lower_bound(first - 2));
    m_layouts.erase(m_layouts.upper_bound(last + 2), m_layouts.end());
}

int TextEdit::RowHeight() const {
    // At least 1, so the divisions by row height never divide by zero.
    return std::max(1, fontMetrics().lineSpacing());
}

int TextEdit::RowsInSight() const {
    // A window shorter than one row still counts one row, so page moves and the last-page walk
    // never work with zero rows.
    return std::max(1, viewport()->height() / RowHeight());
}

int TextEdit::WrapWidth() const {
    // The text width inside the margins, at least 1 so a tiny window still lays out.
    return std::max(1, viewport()->width() - 2 * kMargin);
}

int TextEdit::RowCount(qsizetype line) const {
    return std::max(1, LayoutOf(line).lineCount());
}

qsizetype TextEdit::FirstVisibleLine() const {
    return m_top.line;
}

// The wrapped row holding the column; a column the layout does not map falls on the line's last
// row.
TextEdit::RowPlace TextEdit::RowOf(TextPosition position) const {
    const QTextLayout& layout = LayoutOf(position.line);
    const QTextLine line = layout.lineForTextPosition(int(position.column));
    return {position.line, line.isValid() ? line.lineNumber() : RowCount(position.line) - 1};
}

TextEdit::RowPlace TextEdit::MoveRows(RowPlace from, qsizetype rows) const {
    RowPlace place = from;
    const qsizetype lastLine = m_buffer->LineCount() - 1;
    while (rows > 0) {
        const int below = RowCount(place.line) - 1 - place.row;
        if (rows <= below) {
            place.row += int(rows);
            break;
        }
        if (place.line == lastLine) {
            place.row = RowCount(place.line) - 1;
            break;
        }
        // below + 1 rows take the walk to row 0 of the next line.
        rows -= below + 1;
        place = {place.line + 1, 0};
    }
    while (rows < 0) {
        if (-rows <= place.row) {
            place.row += int(rows);
            break;
        }
        if (place.line == 0) {
            place.row = 0;
            break;
        }
        // place.row + 1 rows take the walk to the last row of the line above.
        rows += place.row + 1;
        place.line -= 1;
        place.row = RowCount(place.line) - 1;
    }
    return place;
}

qsizetype TextEdit::RowsBetween(RowPlace from, RowPlace to, qsizetype limit) const {
    // Every line takes a row at least, so a far line needs no layout to know it is far.
    if (to.line - from.line >= limit)
        return limit;
    // Counts the rows from `from` down to `to`, which callers keep at or after `from`, stopping at
    // limit so a long span ends early.
    qsizetype count = 0;
    for (qsizetype line = from.line; line < to.line; ++line) {
        // Each whole line before to.line, less the rows of from's line above from.row.
        count += RowCount(line) - (line == from.line ? from.row : 0);
        if (count >= limit)
            return limit;
    }
    count += to.row - (to.line == from.line ? from.row : 0);
    return std::min(count, limit);
}

TextPosition TextEdit::PositionAt(QPoint point) const {
    // Turns a viewport point into a text position by counting rows down, or up, from m_top.
    const int rowHeight = RowHeight();
    // Rounds toward minus infinity so a point above the window lands on rows above the top: with a
    // row height of 16, y = -1 gives row -1 and y = -17 gives row -2.
    const int rowInSight =
        point.y() < 0 ? -1 - (-point.y() - 1) / rowHeight : point.y() / rowHeight;
    const RowPlace place = MoveRows(m_top, rowInSight);
    const QTextLine line = LayoutOf(place.line).lineAt(place.row);
    if (!line.isValid())
        return {place.line, 0};
    // The margin is taken off x; xToCursor gives the nearest column in that row.
    return {place.line, line.xToCursor(point.x() - kMargin)};
}

QRect TextEdit::CursorRect() const {
    // The cursor's rectangle in viewport coordinates, one pixel wide and a row high; empty when
    // the cursor is above the top. A cursor below the window gets at most RowsInSight() + 1 rows
    // of y, because RowsBetween stops there.
    const RowPlace cursorRow = RowOf(m_cursor);
    if (cursorRow < m_top)
        return {};
    const qsizetype rowInSight = RowsBetween(m_top, cursorRow, RowsInSight() + 1);
    const QTextLine line = LayoutOf(m_cursor.line).lineAt(cursorRow.row);
    // m_preeditCursor puts the cursor inside the preedit, which the layout holds at the cursor
    // column.
    const qreal x = line.cursorToX(int(m_cursor.column) + m_preeditCursor);
    return QRect(kMargin + int(x), int(rowInSight) * RowHeight(), 1, RowHeight());
}

// ---- scrolling ----------------------------------------------------------------------------

void TextEdit::SetTop(RowPlace top) {
    m_top = top;
    UpdateScrollBar();
    viewport()->update();
}

void TextEdit::ScrollRows(qsizetype rows) {
    // Moves the top by whole rows, stopping at the text's first row.
    RowPlace top = MoveRows(m_top, rows);
    const qsizetype rowsInSight = RowsInSight();
    const qsizetype lastLine = m_buffer->LineCount() - 1;
    // Downwards the text stops with its last row at the bottom of the window.
    if (rows > 0 && lastLine - top.line < rowsInSight) {
        const RowPlace last{lastLine, RowCount(lastLine) - 1};
        // Only when the rows from the new top to the last row fall short of a window is the top
        // pulled back to a window's height above the last row; std::max with m_top keeps a
        // downward scroll from ever moving the top up.
        if (RowsBetween(top, last, rowsInSight) < rowsInSight - 1)
            top = std::max(m_top, MoveRows(last, -(rowsInSight - 1)));
    }
    SetTop(top);
}

void TextEdit::EnsureCursorVisible() {
    // A cursor above the top becomes the top row; one at or past the bottom becomes the bottom
    // row.
    const RowPlace cursorRow = RowOf(m_cursor);
    if (cursorRow < m_top) {
        SetTop(cursorRow);
        return;
    }
    const qsizetype rowsInSight = RowsInSight();
    // With 20 rows in sight and the cursor 20 rows below the top, the top moves to 19 rows above
    // the cursor.
    if (RowsBetween(m_top, cursorRow, rowsInSight) >= rowsInSight)
        SetTop(MoveRows(cursorRow, -(rowsInSight - 1)));
}

void TextEdit::UpdateScrollBar() {
    QScrollBar* bar = verticalScrollBar();
    // m_settingScrollBar makes scrollContentsBy ignore the value changes made here, so a top
    // inside a wrapped line keeps its row.
    m_settingScrollBar = true;
    bar->setRange(0, int(LastPageTop()));
    // The value counts the top's logical line, while the page step counts rows in sight.
    bar->setPageStep(RowsInSight());
    bar->setSingleStep(1);
    bar->setValue(int(m_top.line));
    m_settingScrollBar = false;
}

// The top line from which the text's last row is in sight at the bottom of the window: the
// scroll bar ends there, as the wheel and the page keys do, so a text that fits has nothing to
// scroll. Only the last screen of lines is laid out to find it.
qsizetype TextEdit::LastPageTop() const {
    // Kept in m_lastPageTop until an edit, a reset, a resize or a font change sets it back to -1.
    if (m_lastPageTop < 0) {
        const qsizetype lastLine = m_buffer->LineCount() - 1;
        const RowPlace top = MoveRows({lastLine, RowCount(lastLine) - 1}, -(RowsInSight() - 1));
        // A top inside a wrapped line is reached from the scroll bar at the next line.
        m_lastPageTop = top.line + (top.row > 0 ? 1 : 0);
    }
    return m_lastPageTop;
}

void TextEdit::scrollContentsBy(int, int) {
    // A value set by a drag or click on the bar puts the top at row 0 of that line and repaints
    // from there.
    if (m_settingScrollBar)
        return;
    m_top = {verticalScrollBar()->value(), 0};
    viewport()->update();
}

void TextEdit::wheelEvent(QWheelEvent* event) {
    // Adds up angle deltas until a whole step of DefaultDeltasPerStep is reached, so devices that
    // send small deltas still scroll; the rest is kept with its sign. Deltas of 50, 50, 50 give 0,
    // 0 and 1 step, leaving 30.
    m_wheelRemainder += event->angleDelta().y();
    const int steps = m_wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRemainder -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0)
        ScrollRows(-qsizetype(steps) * QApplication::wheelScrollLines());
    event->accept();
}

void TextEdit::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new height changes the rows in sight and a new width the rows per line, so the scroll
    // bar's end must be found again.
    m_lastPageTop = -1;
    // The layouts follow the new width when they are next asked for.
    UpdateScrollBar();
}

void TextEdit::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        DropLayouts();
        m_lastPageTop = -1;
        UpdateScrollBar();
    } else if (event->type() == QEvent::PaletteChange) {
        viewport()->update();
    }
}

// ---- painting -----------------------------------------------------------------------------

void TextEdit::paintEvent(QPaintEvent*) {
    // Paints logical lines from m_top down until the window bottom or the text's end, each layout
    // drawn at its first row's y; the top line starts m_top.row rows above the window so its
    // hidden rows fall outside it.
    QPainter painter(viewport());
    const QPalette& colours = palette();
    painter.setPen(colours.color(QPalette::Text));
    const int rowHeight = RowHeight();
    const int bottom = viewport()->height();
    const TextRange selection = Ordered(m_anchor, m_cursor);
    QTextCharFormat selected;
    selected.setBackground(colours.brush(QPalette::Highlight));
    selected.setForeground(colours.brush(QPalette::HighlightedText));
    // The width of the blank that shows a selected line end, and of the overwrite block at a
    // line's end.
    const int lineEndWidth = fontMetrics().horizontalAdvance(QLatin1Char(' '));

    // A top row beyond the line's rows, as after a width change or an edit shortened the line, is
    // pulled back to its last row.
    m_top.row = std::min(m_top.row, RowCount(m_top.line) - 1);
    qsizetype line = m_top.line;
    int y = -m_top.row * rowHeight;
    for (; line < m_buffer->LineCount() && y < bottom; ++line) {
        QTextLayout& layout = LayoutOf(line);
        const qsizetype length = m_buffer->LineLength(line);
        QList<QTextLayout::FormatRange> ranges;
        // The line's part of the selection as a format range in its own columns: from the start
        // column on the first selected line or else 0, to the end column on the last line or else
        // the line length.
        if (HasSelection() && selection.from.line <= line && line <= selection.to.line) {
            const qsizetype from = selection.from.line == line ? selection.from.column : 0;
            const qsizetype to = selection.to.line == line ? selection.to.column : length;
            if (to > from)
                ranges.append({int(from), int(to - from), selected});
        }
        const QPointF origin(kMargin, y);
        layout.draw(&painter, origin, ranges, viewport()->rect());
        const int rows = std::max(1, layout.lineCount());
        // A selection that goes on past the line end shows the end as a selected blank.
        if (HasSelection() && selection.from <= TextPosition{line, length} &&
            selection.to.line > line) {
            const QTextLine last = layout.lineAt(rows - 1);
            const int x = kMargin + int(last.isValid() ? last.naturalTextWidth() : 0);
            painter.fillRect(QRect(x, y + (rows - 1) * rowHeight, lineEndWidth, rowHeight),
                             colours.brush(QPalette::Highlight));
        }
        // The cursor shows only while focused and in the shown half of the blink.
        if (line == m_cursor.line && hasFocus() && m_cursorShown) {
            const int column = int(m_cursor.column) + m_preeditCursor;
            // Overwrite mode marks the character to be replaced with a block drawn by XOR,
            // inverting the pixels under it; at the line end the block is a blank wide. While a
            // preedit is open the thin cursor is drawn.
            if (m_overwrite && m_preedit.isEmpty()) {
                const QTextLine row = layout.lineForTextPosition(column);
                if (row.isValid()) {
                    const qreal left = row.cursorToX(column);
                    const qreal right =
                        column < length ? row.cursorToX(column + 1) : left + lineEndWidth;
                    const QRectF block(kMargin + left, y + row.y(), std::max(1.0, right - left),
                                       rowHeight);
                    painter.save();
                    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                    painter.fillRect(block, Qt::white);
                    painter.restore();
                }
            } else {
                layout.drawCursor(&painter, origin, column, 1);
            }
        }
        y += rows * rowHeight;
    }
    // line is one past the last line painted; layouts outside these lines and their two-line
    // margin go.
    KeepLayoutsInSight(m_top.line, line);
}

// ---- cursor and selection -----------------------------------------------------------------

void TextEdit::SetSelection(TextPosition anchor, TextPosition cursor, bool keepGoalX) {
    // Emits only what changed: cursorPositionChanged when the cursor moved, selectionChanged when
    // the ordered range changed while there was or is a selection, copyAvailable when having a
    // selection flips.
    const bool cursorMoved = cursor != m_cursor;
    const bool hadSelection = HasSelection();
    const TextRange before = Ordered(m_anchor, m_cursor);
    // The preedit lives in the cursor line's layout, so on a line change the old line must be laid
    // out again without it and the new line with it.
    if (!m_preedit.isEmpty() && cursor.line != m_cursor.line) {
        m_layouts.erase(m_cursor.line);
        m_layouts.erase(cursor.line);
    }
    m_anchor = anchor;
    m_cursor = cursor;
    // Every move but Up/Down and page moves forgets the goal x, so the next vertical move takes it
    // from the new column.
    if (!keepGoalX)
        m_goalX = -1;
    // Restarting the blink shows the cursor right after each move.
    RestartBlink();
    viewport()->update();
    if (cursorMoved) {
        emit cursorPositionChanged();
        if (hasFocus())
            QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    }
    const bool hasSelection = HasSelection();
    if ((hasSelection || hadSelection) && Ordered(m_anchor, m_cursor) != before)
        emit selectionChanged();
    if (hasSelection != hadSelection)
        emit copyAvailable(hasSelection);
}

void TextEdit::MoveCursor(TextPosition position, bool keepAnchor, bool keepGoalX) {
    SetSelection(keepAnchor ? m_anchor : position, position, keepGoalX);
    EnsureCursorVisible();
}

void TextEdit::SetCursorPosition(TextPosition position, bool keepAnchor) {
    // Public entry points pass positions through the buffer's Clamp before moving.
    MoveCursor(m_buffer->Clamp(position), keepAnchor);
}

void TextEdit::Select(TextPosition from, TextPosition to) {
    SetSelection(m_buffer->Clamp(from), m_buffer->Clamp(to));
    EnsureCursorVisible();
}

QString TextEdit::SelectedText() const {
    return m_buffer->TextIn(m_anchor, m_cursor);
}

void TextEdit::SelectAll() {
    // Selects the whole text with the cursor at its end, without scrolling.
    SetSelection({0, 0}, m_buffer->End());
    PublishPrimarySelection();
}

TextPosition TextEdit::RowStart(TextPosition position) const {
    // The column where the cursor's wrapped row begins.
    const RowPlace place = RowOf(position);
    return {position.line, LayoutOf(position.line).lineAt(place.row).textStart()};
}

TextPosition TextEdit::RowEnd(TextPosition position) const {
    const RowPlace place = RowOf(position);
    const QTextLayout& layout = LayoutOf(position.line);
    const QTextLine row = layout.lineAt(place.row);
    const qsizetype end = row.textStart() + row.textLength();
    // A wrapped row's end is the next row's start; the cursor stays before the break.
    if (place.row + 1 < layout.lineCount() && end > row.textStart())
        return {position.line, end - 1};
    return {position.line, m_buffer->LineLength(position.line)};
}

TextPosition TextEdit::VerticalMove(qsizetype rows) {
    // Target of a move by rows at m_goalX; with no goal held it takes the cursor's present x, so a
    // run of Up/Down keeps one column across short lines.
    const RowPlace from = RowOf(m_cursor);
    if (m_goalX < 0)
        m_goalX = qRound(LayoutOf(from.line).lineAt(from.row).cursorToX(int(m_cursor.column)));
    const RowPlace to = MoveRows(from, rows);
    // When the walk cannot move, at the first or last row, the move goes to the text's start or
    // end.
    if (to == from)
        return rows < 0 ? TextPosition{0, 0} : m_buffer->End();
    const QTextLayout& layout = LayoutOf(to.line);
    const QTextLine row = layout.lineAt(to.row);
    int column = row.xToCursor(m_goalX);
    // On a row that wraps, the last column is the next row's start, so it is capped one before, as
    // RowEnd does.
    if (to.row + 1 < layout.lineCount())
        column = std::min(column, row.textStart() + row.textLength() - 1);
    return {to.line, column};
}

// ---- editing ------------------------------------------------------------------------------

void TextEdit::EditAndPlaceCursor(TextPosition a, TextPosition b, const QString& text,
                                  TextBuffer::EditKind kind) {
    // m_editing tells OnBufferChanged, run during Replace, to leave the selection alone; the
    // cursor then goes where Replace says the new text ends.
    m_editing = true;
    const TextPosition behind = m_buffer->Replace(a, b, text, kind);
    m_editing = false;
    SetSelection(behind, behind);
    EnsureCursorVisible();
}

void TextEdit::InsertText(const QString& text) {
    EditAndPlaceCursor(m_anchor, m_cursor, text, TextBuffer::EditKind::Other);
}

void TextEdit::TypeText(const QString& text) {
    // In overwrite mode with no selection the edit runs from the cursor to OverwrittenEnd, so
    // typed text takes the place of what follows; otherwise it replaces the selection.
    const TextPosition end =
        m_overwrite && !HasSelection() ? OverwrittenEnd(*m_buffer, m_cursor, text) : m_anchor;
    EditAndPlaceCursor(end, m_cursor, text, TextBuffer::EditKind::Typing);
}

void TextEdit::DeleteSelection() {
    if (HasSelection())
        EditAndPlaceCursor(m_anchor, m_cursor, {}, TextBuffer::EditKind::Other);
}

void TextEdit::DeleteTo(TextPosition other) {
    if (HasSelection())
        DeleteSelection();
    else
        EditAndPlaceCursor(other, m_cursor, {}, TextBuffer::EditKind::Other);
}

// Runs the buffer's Undo or Redo through a member pointer; the returned range puts the cursor at
// its end, and no range leaves the view alone.
void TextEdit::StepHistory(std::optional<TextRange> (TextBuffer::*step)()) {
    if (m_readOnly)
        return;
    // Set for the same reason as in EditAndPlaceCursor.
    m_editing = true;
    const std::optional<TextRange> range = (m_buffer->*step)();
    m_editing = false;
    if (!range)
        return;
    SetSelection(range->to, range->to);
    EnsureCursorVisible();
}

void TextEdit::Undo() {
    StepHistory(&TextBuffer::Undo);
}

void TextEdit::Redo() {
    StepHistory(&TextBuffer::Redo);
}

void TextEdit::Copy() {
    if (HasSelection())
        QGuiApplication::clipboard()->setText(SelectedText());
}

void TextEdit::Cut() {
    if (m_readOnly || !HasSelection())
        return;
    // Copying first leaves the removed text on the clipboard.
    Copy();
    DeleteSelection();
}

void TextEdit::Paste() {
    if (m_readOnly)
        return;
    // LF line ends, as the buffer keeps them; an empty clipboard inserts nothing.
    const QString text = ClipboardText(QClipboard::Clipboard);
    if (!text.isEmpty())
        InsertText(text);
}

bool TextEdit::CanPaste() const {
    if (m_readOnly)
        return false;
    // The clipboard may have no data, hence the null check.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

void TextEdit::SetOverwriteMode(bool overwrite) {
    m_overwrite = overwrite;
    viewport()->update();
}

bool TextEdit::Find(const QString& text, TextBuffer::FindFlags flags) {
    // Searching forward from the selection's end and backward from its start means a repeated Find
    // steps past the match it just selected.
    const TextRange selection = Ordered(m_anchor, m_cursor);
    const std::optional<TextRange> match = m_buffer->Find(
        text, flags & TextBuffer::FindBackward ? selection.from : selection.to, flags);
    if (!match)
        return false;
    Select(match->from, match->to);
    return true;
}

void TextEdit::OnBufferChanged(qsizetype firstLine, qsizetype removedLines, qsizetype addedLines) {
    // Line numbers after the edit shift, so every cached layout is dropped.
    m_layouts.clear();
    m_lastPageTop = -1;
    viewport()->update();
    const qsizetype shift = addedLines - removedLines;
    // Text above the window that grows or shrinks leaves the same lines in sight; inside the
    // changed lines the top stays where it was, as far as they still reach.
    if (m_top.line >= firstLine + removedLines)
        m_top.line += shift;
    else if (m_top.line > firstLine)
        m_top = {std::min(m_top.line, firstLine + std::max<qsizetype>(addedLines, 1) - 1), 0};
    // A text that lost its end shows its last screen, not blank rows.
    if (m_top.line > LastPageTop())
        m_top = {LastPageTop(), 0};
    UpdateScrollBar();
    // Edits the view made itself place the cursor in EditAndPlaceCursor or StepHistory.
    if (m_editing)
        return;
    // An edit made elsewhere (another view, a replace-all) moves the cursor with its text.
    const auto follow = [&](TextPosition position) {
        // Positions after the changed lines shift with them; positions inside keep their line and
        // are clamped into the new text. The goal x is kept.
        if (position.line >= firstLine + removedLines)
            position.line += shift;
        return m_buffer->Clamp(position);
    };
    SetSelection(follow(m_anchor), follow(m_cursor), true);
}

void TextEdit::OnBufferReset() {
    // A replaced text loses its preedit and selection, and the top and the cursor go back to the
    // text start.
    m_layouts.clear();
    m_lastPageTop = -1;
    m_top = {};
    m_preedit.clear();
    m_preeditCursor = 0;
    SetSelection({}, {});
    UpdateScrollBar();
    viewport()->update();
}

void TextEdit::PublishPrimarySelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // On platforms with a selection clipboard, such as X11, the selected text is published there
    // for middle-click paste.
    if (clipboard->supportsSelection() && HasSelection())
        clipboard->setText(SelectedText(), QClipboard::Selection);
}

// ---- keys ---------------------------------------------------------------------------------

bool TextEdit::focusNextPrevChild(bool next) {
    // Tab is a character of the text while it can be edited.
    if (!m_readOnly)
        return false;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void TextEdit::RunKeyAction(TextKeyAction action) {
    // Editing commands are run here and every other command goes to MoveByKey; New line and Tab go
    // through TypeText, so overwrite mode applies to them.
    switch (action.command) {
    case TextKeyCommand::Copy:
        Copy();
        break;
    case TextKeyCommand::SelectAll:
        SelectAll();
        break;
    case TextKeyCommand::Undo:
        Undo();
        break;
    case TextKeyCommand::Redo:
        Redo();
        break;
    case TextKeyCommand::Cut:
        Cut();
        break;
    case TextKeyCommand::Paste:
        Paste();
        break;
    case TextKeyCommand::DeletePreviousWord:
        DeleteTo(PreviousWord(*m_buffer, m_cursor));
        break;
    case TextKeyCommand::DeleteNextWord:
        DeleteTo(NextWord(*m_buffer, m_cursor));
        break;
    case TextKeyCommand::DeleteNextCharacter:
        DeleteTo(NextCharacter(*m_buffer, m_cursor));
        break;
    case TextKeyCommand::DeletePreviousCharacter:
        DeleteTo(PreviousCharacter(*m_buffer, m_cursor));
        break;
    case TextKeyCommand::NewLine:
        TypeText(QStringLiteral("\n"));
        break;
    case TextKeyCommand::Tab:
        TypeText(QStringLiteral("\t"));
        break;
    default:
        MoveByKey(action);
        break;
    }
}

void TextEdit::MoveByKey(TextKeyAction action) {
    // Works out a target, then moves the cursor once, keeping the anchor when the action selects;
    // a command it does not know returns without moving.
    TextPosition target = m_cursor;
    bool keepGoalX = false;
    switch (action.command) {
    case TextKeyCommand::NextCharacter:
    case TextKeyCommand::PreviousCharacter: {
        const bool forward = action.command == TextKeyCommand::NextCharacter;
        // Without Shift an arrow first collapses a selection to its side.
        if (HasSelection() && !action.select)
            target = forward ? std::max(m_anchor, m_cursor) : std::min(m_anchor, m_cursor);
        else
            target = forward ? NextCharacter(*m_buffer, m_cursor)
                             : PreviousCharacter(*m_buffer, m_cursor);
        break;
    }
    case TextKeyCommand::NextRow:
    case TextKeyCommand::PreviousRow:
        target = VerticalMove(action.command == TextKeyCommand::NextRow ? 1 : -1);
        keepGoalX = true;
        break;
    case TextKeyCommand::RowStart:
        target = RowStart(m_cursor);
        break;
    case TextKeyCommand::RowEnd:
        target = RowEnd(m_cursor);
        break;
    case TextKeyCommand::NextWord:
        target = NextWord(*m_buffer, m_cursor);
        break;
    case TextKeyCommand::PreviousWord:
        target = PreviousWord(*m_buffer, m_cursor);
        break;
    case TextKeyCommand::TextStart:
        target = TextPosition{};
        break;
    case TextKeyCommand::TextEnd:
        target = m_buffer->End();
        break;
    case TextKeyCommand::NextPage:
    case TextKeyCommand::PreviousPage: {
        const int direction = action.command == TextKeyCommand::NextPage ? 1 : -1;
        // A page is a window less one row, so one row of the old page stays in sight, and a
        // one-row window pages by one row; the cursor and the view move by the same rows.
        const qsizetype rows = std::max(1, RowsInSight() - 1) * direction;
        target = VerticalMove(rows);
        ScrollRows(rows);
        keepGoalX = true;
        break;
    }
    default:
        return;
    }
    MoveCursor(target, action.select, keepGoalX);
    if (action.select)
        PublishPrimarySelection();
}

void TextEdit::keyPressEvent(QKeyEvent* event) {
    // The key table, given the read-only state, comes first.
    if (const std::optional<TextKeyAction> action =
            TextKeyActionFor(event->keyCombination(), m_readOnly)) {
        RunKeyAction(*action);
        event->accept();
        return;
    }
    const QString text = event->text();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Ctrl with Alt is AltGr on some keyboards, which types characters.
    const bool control = (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
    // Printable text is typed; anything else, or any key while read-only, is ignored so the parent
    // widget gets it.
    if (!m_readOnly && !text.isEmpty() && !control && text[0].isPrint()) {
        TypeText(text);
        event->accept();
        return;
    }
    event->ignore();
}

// ---- mouse --------------------------------------------------------------------------------

void TextEdit::mousePressEvent(QMouseEvent* event) {
    // Committing an open preedit puts its text into the buffer before the click moves the cursor.
    if (!m_preedit.isEmpty())
        QGuiApplication::inputMethod()->commit();
    const TextPosition position = PositionAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        // Shift-click extends the selection from the anchor.
        MoveCursor(position, event->modifiers() & Qt::ShiftModifier);
        m_dragging = true;
    } else if (event->button() == Qt::MiddleButton && !m_readOnly &&
               QGuiApplication::clipboard()->supportsSelection()) {
        // A middle click moves the cursor to the point with no selection and inserts the selection
        // clipboard there.
        const QString text = ClipboardText(QClipboard::Selection);
        MoveCursor(position, false);
        if (!text.isEmpty())
            InsertText(text);
    }
}

void TextEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging || !(event->buttons() & Qt::LeftButton))
        return;
    // A drag extends the selection to the point; past the top or bottom edge the timer keeps
    // scrolling while the mouse holds still, and back inside it stops.
    m_dragPoint = event->position().toPoint();
    MoveCursor(PositionAt(m_dragPoint), true);
    const bool outside = m_dragPoint.y() < 0 || m_dragPoint.y() >= viewport()->height();
    if (outside && !m_dragScrollTimer.isActive())
        m_dragScrollTimer.start(kDragScrollInterval, this);
    else if (!outside)
        m_dragScrollTimer.stop();
}

void TextEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    m_dragScrollTimer.stop();
    PublishPrimarySelection();
}

void TextEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Selects the word under the point, anchor at its start and cursor at its end.
    const TextRange word = WordAt(*m_buffer, PositionAt(event->position().toPoint()));
    SetSelection(word.from, word.to);
    PublishPrimarySelection();
}

void TextEdit::AutoScroll() {
    // One row beyond the edge per tick: moving the cursor there scrolls the window by a row.
    const int y = m_dragPoint.y() < 0 ? -1 : viewport()->height();
    // MoveCursor's EnsureCursorVisible does the scrolling.
    MoveCursor(PositionAt(QPoint(m_dragPoint.x(), y)), true);
}

void TextEdit::contextMenuEvent(QContextMenuEvent* event) {
    // Each entry's enabled state is taken when the menu opens; exec blocks until it closes, and a
    // chosen action calls its slot on this view.
    QMenu menu(this);
    const auto add = [&](const QString& text, bool enabled, void (TextEdit::*slot)()) {
        QAction* action = menu.addAction(text, this, slot);
        action->setEnabled(enabled);
    };
    // The edit commands read as in every program's Edit menu.
    const auto standard = [](int id) { return Standard({.id = id}).text; };
    const bool editable = !m_readOnly;
    add(standard(Cmd::EditUndo), editable && m_buffer->CanUndo(), &TextEdit::Undo);
    // Redo, Delete and Select All take their labels from Qt's own translation context for text
    // controls.
    add(QCoreApplication::translate("QWidgetTextControl", "&Redo"), editable && m_buffer->CanRedo(),
        &TextEdit::Redo);
    menu.addSeparator();
    add(standard(Cmd::EditCut), editable && HasSelection(), &TextEdit::Cut);
    add(standard(Cmd::EditCopy), HasSelection(), &TextEdit::Copy);
    add(standard(Cmd::EditPaste), CanPaste(), &TextEdit::Paste);
    add(QCoreApplication::translate("QWidgetTextControl", "Delete"), editable && HasSelection(),
        &TextEdit::DeleteSelection);
    menu.addSeparator();
    add(QCoreApplication::translate("QWidgetTextControl", "Select All"),
        m_buffer->CharacterCount() > 0, &TextEdit::SelectAll);
    menu.exec(event->globalPos());
}

// ---- focus, blinking, input methods -------------------------------------------------------

void TextEdit::RestartBlink() {
    // The timer flips the cursor each half flash time; a flash time of 0 or less, or no focus,
    // leaves it shown without blinking.
    m_cursorShown = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flashTime > 0)
        m_blinkTimer.start(flashTime / 2, this);
    else
        m_blinkTimer.stop();
}

void TextEdit::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    RestartBlink();
    viewport()->update();
}

void TextEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // Without focus paintEvent draws no cursor.
    m_blinkTimer.stop();
    viewport()->update();
}

void TextEdit::timerEvent(QTimerEvent* event) {
    // Both timers run on this object, so the id tells them apart.
    if (event->timerId() == m_blinkTimer.timerId()) {
        m_cursorShown = !m_cursorShown;
        viewport()->update();
    } else if (event->timerId() == m_dragScrollTimer.timerId()) {
        AutoScroll();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

void TextEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Read-only views take no input; ImEnabled also reports false.
    if (m_readOnly) {
        event->ignore();
        return;
    }
    // A replacement counts from the cursor column on the cursor's line, clamped to it: cursor
    // column 5, start -2 and length 3 replace columns 3 to 6 with the commit string.
    if (event->replacementLength() > 0) {
        const qsizetype length = m_buffer->LineLength(m_cursor.line);
        const qsizetype from =
            std::clamp<qsizetype>(m_cursor.column + event->replacementStart(), 0, length);
        const qsizetype to = std::min(length, from + event->replacementLength());
        EditAndPlaceCursor({m_cursor.line, from}, {m_cursor.line, to}, event->commitString(),
                           TextBuffer::EditKind::Typing);
    } else if (!event->commitString().isEmpty()) {
        TypeText(event->commitString());
    }
    // The preedit cursor sits at the preedit's end unless a Cursor attribute says otherwise.
    m_preedit = event->preeditString();
    m_preeditCursor = int(m_preedit.size());
    m_preeditFormats.clear();
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            m_preeditCursor = attribute.start;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = attribute.value.value<QTextFormat>().toCharFormat();
            if (format.isValid())
                m_preeditFormats.append(
                    {int(m_cursor.column) + attribute.start, attribute.length, format});
        }
    }
    // A preedit that comes with no formats is shown underlined.
    if (m_preedit.isEmpty())
        m_preeditCursor = 0;
    else if (m_preeditFormats.isEmpty()) {
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        m_preeditFormats.append({int(m_cursor.column), int(m_preedit.size()), underline});
    }
    // The cursor's line is laid out again with the new preedit.
    m_layouts.erase(m_cursor.line);
    viewport()->update();
    event->accept();
}

QVariant TextEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    // Answers for the cursor's line only: positions are its columns, the surrounding text is that
    // line, and a selection across lines reports no selection.
    switch (query) {
    case Qt::ImEnabled:
        return !m_readOnly;
    case Qt::ImCursorRectangle:
        // Viewport coordinates are moved into the widget's, as the query expects.
        return CursorRect().translated(viewport()->pos());
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return int(m_cursor.column);
    case Qt::ImAnchorPosition:
        return int(m_anchor.line == m_cursor.line ? m_anchor.column : m_cursor.column);
    case Qt::ImSurroundingText:
        return m_buffer->Line(m_cursor.line);
    case Qt::ImCurrentSelection:
        return m_anchor.line == m_cursor.line ? SelectedText() : QString();
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

} // namespace platform
