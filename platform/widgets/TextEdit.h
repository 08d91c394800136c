#pragma once

#include "platform/core/TextBuffer.h"
#include "platform/core/TextKeys.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPointer>
#include <QTextLayout>

#include <map>
#include <memory>

namespace platform {

// An edit control on a TextBuffer that stays quick on texts of a million lines: it lays out
// and paints only the lines in sight. Lines wrap at the window edge (there is no horizontal
// scrolling); the vertical scroll bar counts logical lines. Keys, mouse, input methods,
// clipboard, undo, insert/overwrite and find behave as in a plain text edit control.
class TextEdit : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TextEdit(QWidget* parent = nullptr);
    ~TextEdit() override;

    // The text shown and edited; the buffer outlives the view or is set again.
    void SetBuffer(TextBuffer* buffer);
    TextBuffer* Buffer() const { return m_buffer; }

    // The cursor and the other end of the selection (equal when nothing is selected).
    TextPosition CursorPosition() const { return m_cursor; }
    TextPosition Anchor() const { return m_anchor; }
    // Moves the cursor (and the anchor unless keepAnchor) and scrolls it into sight.
    void SetCursorPosition(TextPosition position, bool keepAnchor = false);
    // Selects from `from` (anchor) to `to` (cursor) and scrolls the cursor into sight.
    void Select(TextPosition from, TextPosition to);
    bool HasSelection() const { return m_cursor != m_anchor; }
    // Lines joined by LF.
    QString SelectedText() const;
    // Replaces the selection (or inserts at the cursor) as one undo step, cursor behind it.
    void InsertText(const QString& text);

    void SetOverwriteMode(bool overwrite);
    bool OverwriteMode() const { return m_overwrite; }
    bool IsReadOnly() const { return m_readOnly; }
    bool CanPaste() const;

    // Looks for the text from the selection (forward: from its end; backward: from its
    // start) and selects the match; false, leaving the selection, when there is none.
    bool Find(const QString& text, TextBuffer::FindFlags flags = {});

    // Rows the logical line takes at the present width and font (at least one).
    int RowCount(qsizetype line) const;
    // The first logical line in sight.
    qsizetype FirstVisibleLine() const;

public slots:
    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void SelectAll();

signals:
    void copyAvailable(bool available);
    void undoAvailable(bool available);
    void cursorPositionChanged();
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;

private:
    // A row of the wrapped text: a logical line and one of the rows it takes.
    struct RowPlace {
        qsizetype line = 0;
        int row = 0;
        friend auto operator<=>(const RowPlace&, const RowPlace&) = default;
    };
    // Lets the tests count the layouts made.
    friend struct TextEditProbe;

    QTextLayout& LayoutOf(qsizetype line) const;
    void DropLayouts();
    void KeepLayoutsInSight(qsizetype first, qsizetype last);
    int RowHeight() const;
    int RowsInSight() const;
    int WrapWidth() const;
    RowPlace RowOf(TextPosition position) const;
    RowPlace MoveRows(RowPlace from, qsizetype rows) const;
    qsizetype RowsBetween(RowPlace from, RowPlace to, qsizetype limit) const;
    TextPosition PositionAt(QPoint viewportPoint) const;
    QRect CursorRect() const;
    void SetTop(RowPlace top);
    void ScrollRows(qsizetype rows);
    void EnsureCursorVisible();
    void UpdateScrollBar();
    qsizetype LastPageTop() const;
    void SetSelection(TextPosition anchor, TextPosition cursor, bool keepGoalX = false);
    void MoveCursor(TextPosition position, bool keepAnchor, bool keepGoalX = false);
    TextPosition RowStart(TextPosition position) const;
    TextPosition RowEnd(TextPosition position) const;
    TextPosition VerticalMove(qsizetype rows);
    void RunKeyAction(TextKeyAction action);
    // The moves of the key table, which the view works out where they need its rows.
    void MoveByKey(TextKeyAction action);
    void TypeText(const QString& text);
    // Deletes the selection, or else the text between the cursor and `other`.
    void DeleteTo(TextPosition other);
    void DeleteSelection();
    void EditAndPlaceCursor(TextPosition a, TextPosition b, const QString& text,
                            TextBuffer::EditKind kind);
    void StepHistory(std::optional<TextRange> (TextBuffer::*step)());
    void OnBufferChanged(qsizetype firstLine, qsizetype removedLines, qsizetype addedLines);
    void OnBufferReset();
    void PublishPrimarySelection();
    void RestartBlink();
    void AutoScroll();

    QPointer<TextBuffer> m_buffer;
    TextPosition m_cursor;
    TextPosition m_anchor;
    bool m_overwrite = false;
    bool m_readOnly = false;

    RowPlace m_top;
    // The cache of laid-out lines: only those in sight (and their neighbours) are kept.
    mutable std::map<qsizetype, std::unique_ptr<QTextLayout>> m_layouts;
    mutable qsizetype m_layoutsMade = 0;
    mutable int m_layoutWidth = 0;
    // The scroll bar's end, kept until the text, the width, the height or the font changes;
    // -1 when it must be found again.
    mutable qsizetype m_lastPageTop = -1;
    // Shown while no buffer is set, so the view always has a text to work on.
    TextBuffer* m_emptyBuffer = nullptr;
    // Set while the view edits the buffer itself, which then places the cursor.
    bool m_editing = false;
    // The x the cursor keeps on Up/Down and page moves; negative when it is taken afresh.
    int m_goalX = -1;
    bool m_settingScrollBar = false;
    int m_wheelRemainder = 0;
    QBasicTimer m_blinkTimer;
    bool m_cursorShown = true;
    QBasicTimer m_dragScrollTimer;
    QPoint m_dragPoint;
    bool m_dragging = false;
    QString m_preedit;
    int m_preeditCursor = 0;
    QList<QTextLayout::FormatRange> m_preeditFormats;
};

} // namespace platform
