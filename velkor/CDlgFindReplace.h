#pragma once

#include "platform/core/TextBuffer.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace platform {
class TextEdit;
}

namespace velkor {

// The find and replace box of the text window: modeless, working on the text view that
// opened it. A search that finds nothing only beeps.
class CDlgFindReplace : public QDialog {
    Q_OBJECT
public:
    CDlgFindReplace(platform::TextEdit& edit, bool replace, QWidget* parent = nullptr);

    void SetFindText(const QString& text);
    // Each false when nothing (more) is found.
    bool FindNext();
    bool ReplaceCurrent();
    int ReplaceAll();

private:
    platform::TextBuffer::FindFlags Flags(bool backward) const;
    bool SelectionMatches() const;

    platform::TextEdit& m_edit;
    QLineEdit* m_find;
    QLineEdit* m_replace = nullptr;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWord;
    QRadioButton* m_up = nullptr;
};

} // namespace velkor
