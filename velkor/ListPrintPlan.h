#pragma once

#include <QStringList>

#include <vector>

namespace velkor {

// The columns of a printed text list, page by page: each column takes the next printed lines
// up to the lines per page, and the job ends with the page on which the text ends or at the
// last page allowed. In two-column mode every column counts as a page of its own in the
// headers ("Page 1", "Page 2" on the first sheet).
class ListPrintPlan {
public:
    struct Column {
        int nPageNumber = 0; // as the header shows it
        QStringList lines;
    };
    using Page = std::vector<Column>;

    ListPrintPlan(const QStringList& text, int tabSpaces, int charsPerLine, int linesPerPage,
                  bool twoColumns, int lastPage = 500);

    const std::vector<Page>& Pages() const { return m_pages; }

private:
    std::vector<Page> m_pages;
};

} // namespace velkor
