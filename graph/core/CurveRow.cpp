#include "graph/core/CurveRow.h"

#include "graph/core/ViewerNumbers.h"

#include <string>

namespace graph {
namespace {

// Splits a normalised line (single blanks between words) word by word.
class WordSplitter {
public:
    explicit WordSplitter(std::string_view line) : m_rest(line) {}

    bool Next(std::string_view& word) {
        while (m_rest.starts_with(' '))
            m_rest.remove_prefix(1);
        if (m_rest.empty())
            return false;
        const std::size_t blank = m_rest.find(' ');
        word = m_rest.substr(0, blank);
        m_rest.remove_prefix(blank == std::string_view::npos ? m_rest.size() : blank);
        return true;
    }

private:
    std::string_view m_rest;
};

} // namespace

std::size_t AddCurvesNamedBy(std::string_view names, int firstIndex, CurveListBuilder& builder) {
    // Tables written for plotting tools mark their header as a comment ("# time vout vin"); the
    // mark is no name, or every name would land on the column after its own.
    while (names.starts_with(' '))
        names.remove_prefix(1);
    while (names.starts_with('#'))
        names.remove_prefix(1);
    WordSplitter words(names);
    std::string_view word;
    if (!words.Next(word))
        return 0;
    std::size_t count = 0;
    while (words.Next(word)) {
        builder.AddCurve(std::string(word), firstIndex + static_cast<int>(count));
        ++count;
    }
    return count;
}

std::size_t AddCurvesNumberedBy(std::string_view row, int firstIndex, CurveListBuilder& builder) {
    double value = 0.0;
    std::size_t column = 0;
    for (std::size_t length; (length = TakeNumber(row, value)) != 0; ++column) {
        row.remove_prefix(length);
        if (column > 0)
            builder.AddCurve(std::to_string(column + 1), firstIndex + static_cast<int>(column - 1));
    }
    return column > 0 ? column - 1 : 0;
}

void AddRowPoints(std::string_view row, std::size_t first, std::size_t curveCount,
                  CurveListBuilder& builder) {
    double x = 0.0;
    std::size_t length = TakeNumber(row, x);
    if (length == 0)
        return;
    row.remove_prefix(length);
    for (std::size_t column = 0; column < curveCount; ++column) {
        double y = 0.0;
        length = TakeNumber(row, y);
        if (length == 0)
            return;
        row.remove_prefix(length);
        builder.AddPoint(first + column, x, y);
    }
}

} // namespace graph
