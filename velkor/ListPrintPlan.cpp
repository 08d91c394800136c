#include "velkor/ListPrintPlan.h"

#include "velkor/PrintLineFeed.h"

namespace velkor {

ListPrintPlan::ListPrintPlan(const QStringList& text, int tabSpaces, int charsPerLine,
                             int linesPerPage, bool twoColumns, int lastPage) {
    PrintLineFeed feed(text, tabSpaces);
    int columnCount = 0;
    // A continued line carries over to the next column, so no printed text is dropped, and a
    // text that fills its last column exactly leaves no empty page behind.
    for (int page = 1; page <= lastPage; ++page) {
        Page sheet;
        for (int column = 0; column < (twoColumns ? 2 : 1); ++column) {
            Column c;
            c.nPageNumber = ++columnCount;
            for (int i = 0; i < linesPerPage; ++i) {
                std::optional<QString> line = feed.GetPrintLine(charsPerLine);
                if (!line)
                    break;
                c.lines.append(*line);
            }
            sheet.push_back(std::move(c));
        }
        m_pages.push_back(std::move(sheet));
        if (feed.AtEnd())
            break;
    }
}

} // namespace velkor
