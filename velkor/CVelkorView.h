#pragma once

#include "platform/core/Canvas.h"
#include "platform/widgets/TextEdit.h"

#include <QPointer>

#include <memory>

class QPrinter;

namespace velkor {

class CDlgFindReplace;
class CVelkorDoc;

// The text window's view: edits the document's text, wraps long lines at the window edge,
// shows the insert or overwrite state in the status bar and prints the text as a paged list.
class CVelkorView : public platform::TextEdit {
    Q_OBJECT
public:
    explicit CVelkorView(CVelkorDoc& doc, QWidget* parent = nullptr);
    ~CVelkorView() override;

    // First display: the screen font is applied.
    void OnInitialUpdate();
    // The view became the active one: its insert state goes to the status bar.
    void OnActivateView();
    // "挿入" while inserting, "上書" while overwriting.
    QString InsertPaneText() const;

    // The find or replace box, one at a time, starting from the selected text.
    CDlgFindReplace* OnEditFind();
    CDlgFindReplace* OnEditReplace();
    void OnScreenFont();
    void OnPrintFont();
    void OnPrintFormat();
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();

    // The whole list, page after page; the caller sets up the printer (or PDF file).
    void PrintTo(QPrinter& printer);
    QPrinter& Printer();

    platform::Font m_lfScreen;
    platform::Font m_lfPrint;
    platform::Font m_lfHeader;
    platform::Font m_lfFooter;
    platform::Color m_crScreen = 0;
    int m_nLinesPerPage = 65;
    int m_nTabSpaces = 6;
    int m_bInsert = 1;
    int m_nLastPage = 500;

signals:
    void insertPaneTextChanged(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyScreenFont();
    CDlgFindReplace* OpenFindReplace(bool replace);

    CVelkorDoc& m_doc;
    std::unique_ptr<QPrinter> m_printer;
    QPointer<CDlgFindReplace> m_findReplace;
};

} // namespace velkor
