/*
 * Builds the Find or Replace dialog for a TextEdit and runs its searches. The replace flag decides
 * which controls exist: m_replace and the replace buttons only in replace mode, and the direction
 * group with m_up only in find mode. Code that reads those members must therefore check the mode
 * or the pointer. Each button calls FindNext, ReplaceCurrent or ReplaceAll, which build search
 * flags from the check boxes through Flags and act on the edit. A failed search beeps, and the
 * dialog deletes itself when closed.
 */
#include "velkor/CDlgFindReplace.h"

#include "platform/widgets/TextEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace velkor {

CDlgFindReplace::CDlgFindReplace(platform::TextEdit& edit, bool replace, QWidget* parent)
    : QDialog(parent), m_edit(edit), m_find(new QLineEdit(this)) {
    // Tab visits the controls in the order they are created: create them in the order shown.
    setObjectName(replace ? QStringLiteral("replace") : QStringLiteral("find"));
    setWindowTitle(replace ? QStringLiteral("置換") : QStringLiteral("検索"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_find->setObjectName(QStringLiteral("findText"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("検索する文字列(&N):"), m_find);
    if (replace) {
        m_replace = new QLineEdit(this);
        m_replace->setObjectName(QStringLiteral("replaceText"));
        fields->addRow(QStringLiteral("置換後の文字列(&P):"), m_replace);
    }
    m_wholeWord = new QCheckBox(QStringLiteral("単語単位で探す(&W)"), this);
    m_matchCase = new QCheckBox(QStringLiteral("大文字と小文字を区別する(&C)"), this);
    auto* options = new QVBoxLayout;
    options->addWidget(m_wholeWord);
    options->addWidget(m_matchCase);
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(options);
    if (!replace) {
        auto* direction = new QGroupBox(QStringLiteral("方向"), this);
        m_up = new QRadioButton(QStringLiteral("上へ(&U)"), direction);
        auto* down = new QRadioButton(QStringLiteral("下へ(&D)"), direction);
        // Down is checked at the start, so searches run forward until the user picks Up.
        down->setChecked(true);
        auto* box = new QHBoxLayout(direction);
        box->addWidget(m_up);
        box->addWidget(down);
        left->addWidget(direction);
    }

    auto* buttons = new QVBoxLayout;
    // Each button is a child of the dialog and is named for lookup. Its click is connected with
    // the dialog as context, so the connection ends with the dialog, and the button is stacked in
    // the right-hand column.
    auto addButton = [this, buttons](const QString& text, const QString& name, auto handler) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, handler);
        buttons->addWidget(button);
        return button;
    };
    // Find Next is the default button, so Enter in a text field runs a search.
    addButton(QStringLiteral("次を検索(&F)"), QStringLiteral("findNext"), [this] {
        FindNext();
    })->setDefault(true);
    if (replace) {
        addButton(QStringLiteral("置換して次に(&R)"), QStringLiteral("replace"),
                  [this] { ReplaceCurrent(); });
        addButton(QStringLiteral("すべて置換(&A)"), QStringLiteral("replaceAll"),
                  [this] { ReplaceAll(); });
    }
    // Closing also deletes the dialog, because WA_DeleteOnClose is set.
    addButton(QStringLiteral("キャンセル"), QStringLiteral("cancel"), [this] { close(); });
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons);
}

void CDlgFindReplace::SetFindText(const QString& text) {
    m_find->setText(text);
}

platform::TextBuffer::FindFlags CDlgFindReplace::Flags(bool backward) const {
    using platform::TextBuffer;
    TextBuffer::FindFlags flags;
    if (m_matchCase->isChecked())
        flags |= TextBuffer::FindCaseSensitively;
    if (m_wholeWord->isChecked())
        flags |= TextBuffer::FindWholeWords;
    if (backward)
        flags |= TextBuffer::FindBackward;
    return flags;
}

bool CDlgFindReplace::FindNext() {
    // An empty search text or no match beeps and returns false. m_up is null in replace mode,
    // which therefore always searches forward.
    if (m_find->text().isEmpty() ||
        !m_edit.Find(m_find->text(), Flags(m_up && m_up->isChecked()))) {
        QApplication::beep();
        return false;
    }
    return true;
}

bool CDlgFindReplace::SelectionMatches() const {
    const QString selected = m_edit.SelectedText();
    const Qt::CaseSensitivity cs =
        m_matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Only a non-empty selection equal to the search text under the dialog's case rule counts;
    // whole-word matching is not checked here.
    return !selected.isEmpty() && selected.compare(m_find->text(), cs) == 0;
}

bool CDlgFindReplace::ReplaceCurrent() {
    // The current match is replaced only if the selection still is one, and then the search moves
    // on. With nothing selected, a first click therefore only finds.
    if (SelectionMatches())
        m_edit.InsertText(m_replace->text());
    return FindNext();
}

int CDlgFindReplace::ReplaceAll() {
    if (m_find->text().isEmpty())
        return 0;
    // One undo step for the whole replacement, from the start of the text, which the view
    // hears of once.
    const qsizetype count =
        m_edit.Buffer()->ReplaceAll(m_find->text(), m_replace->text(), Flags(false));
    if (count == 0)
        QApplication::beep();
    // The count is clamped to int's maximum for the return.
    return int(std::min<qsizetype>(count, std::numeric_limits<int>::max()));
}

} // namespace velkor
