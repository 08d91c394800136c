#pragma once

#include <QDialog>
#include <QTextDocument>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace velkor {

// The find and replace box of the text window: modeless, working on the text view that
// opened it. A search that finds nothing only beeps.
class CFindReplaceDlg : public QDialog {
    Q_OBJECT
public:
    CFindReplaceDlg(QPlainTextEdit& edit, bool replace, QWidget* parent = nullptr);

    void SetFindText(const QString& text);
    // Each false when nothing (more) is found.
    bool FindNext();
    bool ReplaceCurrent();
    int ReplaceAll();

private:
    QTextDocument::FindFlags Flags(bool backward) const;
    bool SelectionMatches() const;

    QPlainTextEdit& m_edit;
    QLineEdit* m_find;
    QLineEdit* m_replace = nullptr;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWord;
    QRadioButton* m_up = nullptr;
};

} // namespace velkor
