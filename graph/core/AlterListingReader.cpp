/*
 * Reads an ALTER/MODIFY listing into curves. IsAlterListing checks the fourth line and the seven
 * lines after it. ReadAlterListing takes the data type and point count from the second line,
 * creates the curves named by the groups, and then reads one block of values per sweep. Both
 * functions rewind the shared TextWordReader first and clear its pending line at the end.
 * SweepCurves sends each sweep's values either to the header's curves or to copies of them made
 * for that sweep.
 */
#include "graph/core/AlterListingReader.h"

#include "graph/core/ComplexValue.h"
#include "graph/core/CurveListBuilder.h"
#include "graph/core/ViewerNumbers.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace graph {
namespace {

// The data-type field value that marks complex values; any other value is read as real.
constexpr int kComplexDataType = 4;
// Lines that must follow the ALTER/MODIFY line for the text to count as a listing.
constexpr int kLinesAfterAlter = 7;

// Fixed-width fields of the listing's second line, read in the manner of a scan format:
// blanks are skipped before each field and a field that does not match ends the scan.
class FieldScanner {
public:
    explicit FieldScanner(std::string_view text) : m_text(text) {}

    // Takes up to width non-blank characters and succeeds when at least one was taken, so a
    // shorter word still matches.
    bool Word(std::size_t width) {
        skipBlanks();
        std::size_t n = 0;
        while (n < width && m_pos + n < m_text.size() && !isBlank(m_text[m_pos + n]))
            ++n;
        m_pos += n;
        return n > 0;
    }

    // Only whether ScanDecimal accepted any characters within the width matters; the scanned value
    // is discarded.
    bool Real(std::size_t width) {
        skipBlanks();
        double value = 0.0;
        const std::size_t n = ScanDecimal(m_text.substr(m_pos, width), value);
        m_pos += n;
        return n > 0;
    }

    // An optional sign, then at least one digit, within the width. A lone sign fails without
    // moving the position. For "-12ab", n becomes 3 and ReadInteger reads "-12".
    bool Integer(std::size_t width, int& value) {
        skipBlanks();
        const std::string_view field = m_text.substr(m_pos, width);
        std::size_t n = field.starts_with('+') || field.starts_with('-') ? 1 : 0;
        const std::size_t digits = n;
        while (n < field.size() && field[n] >= '0' && field[n] <= '9')
            ++n;
        if (n == digits)
            return false;
        value = ReadInteger(field.substr(0, n));
        m_pos += n;
        return true;
    }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    void skipBlanks() {
        while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
            ++m_pos;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

struct ListingFormat {
    bool complex = false;
    int points = 0;
};

// If any field before the points fails, points stays 0, and readSweepValues then reads no values
// at all.
ListingFormat readFormatLine(std::string_view line) {
    FieldScanner scan(line);
    int dataType = 0;
    ListingFormat format;
    if (scan.Word(16) && scan.Real(12) && scan.Real(12) && scan.Integer(8, dataType))
        scan.Integer(8, format.points);
    format.complex = dataType == kComplexDataType;
    return format;
}

// Creates the curves of every group; a text that ends inside the groups ends them there.
void readGroups(TextWordReader& reader, bool complex, CurveListBuilder& builder) {
    std::string word;
    if (!reader.NextWord(word))
        return;
    // The first word is the group count. Each group gives a qualifier word count, the qualifier
    // words, a name count and the names.
    const int groups = ReadInteger(word);
    int creationIndex = 0;
    for (int group = 0; group < groups; ++group) {
        if (!reader.NextWord(word))
            return;
        const int qualifierWords = ReadInteger(word);
        reader.NextTextLine();
        std::string qualifier;
        // Each word read is appended as "/word". With qualifierWords 3 and words a and b, the
        // qualifier is "/a/b".
        for (int i = 1; i < qualifierWords; ++i) {
            if (!reader.NextWord(word))
                return;
            qualifier += "/" + word;
        }
        reader.ClearPendingLine();
        if (!reader.NextWord(word))
            return;
        const int names = ReadInteger(word);
        reader.ClearPendingLine();
        for (int i = 0; i < names; ++i) {
            if (!reader.NextWord(word))
                return;
            if (!complex) {
                builder.AddCurve(word + qualifier, creationIndex++);
                continue;
            }
            // Four curves per complex name, in the order that readSweepValues' complexModes
            // expects. creationIndex numbers every curve from 0 across all groups.
            for (const char* prefix : {"Re.", "Im.", "dB.", "Ph."})
                builder.AddCurve(prefix + word + qualifier, creationIndex++);
        }
    }
}

// The curves one sweep's values go to. A later sweep's copies of the curves, named with the
// sweep number, are made when its first value arrives, so a sweep without values adds nothing.
class SweepCurves {
public:
    // Sweep 1 writes into the header's curves; any other sweep number sets m_copyPending.
    SweepCurves(CurveListBuilder& builder, std::size_t first, std::size_t count, int sweep,
                std::size_t base)
        : m_builder(builder), m_first(first), m_count(count), m_sweep(sweep), m_base(base),
          m_copyPending(sweep != 1) {}

    void AddPoint(std::size_t i, double x, double y) {
        if (m_copyPending) {
            m_copyPending = false;
            m_copied = true;
            char suffix[16];
            // The sweep number, left-aligned in three columns: sweep 2 gives ".2  ". Each copy
            // takes creation index c, the same index its original got in readGroups.
            std::snprintf(suffix, sizeof suffix, ".%-3d", m_sweep);
            for (std::size_t c = 0; c < m_count; ++c)
                m_builder.AddCurve(m_builder.NameAt(m_first + c) + suffix, static_cast<int>(c));
        }
        // i counts from the sweep's first curve, and base is where this sweep's curves start. With
        // 3 curves from position 0, sweep 2's copies sit at 3 to 5. Positions past the list are
        // ignored by the builder.
        m_builder.AddPoint(m_base + i, x, y);
    }

    // Whether the curves from base on belong to this sweep.
    bool HoldsCurves() const { return m_sweep == 1 || m_copied; }

private:
    CurveListBuilder& m_builder;
    std::size_t m_first;
    std::size_t m_count;
    int m_sweep;
    std::size_t m_base;
    bool m_copyPending;
    bool m_copied = false;
};

bool nextNumber(TextWordReader& reader, double& value) {
    std::string text;
    if (!reader.NextNumberText(text))
        return false;
    value = ReadDouble(text);
    return true;
}

// One sweep's values for its curves; a missing number ends the sweep.
void readSweepValues(TextWordReader& reader, const ListingFormat& format, std::size_t curveCount,
                     SweepCurves& curves) {
    // Curve order of a complex name is Re, Im, dB, Ph.
    constexpr std::array<int, 4> complexModes = {ComplexReal, ComplexImaginary, ComplexDecibel,
                                                 ComplexPhase};
    // Each point is an x value, a second number that is skipped in complex listings, and then
    // either one y per curve or one re,im pair per group of four curves.
    for (int point = 0; point < format.points; ++point) {
        double x = 0.0;
        double ignored = 0.0;
        // A missing number returns at once; the points already added stay.
        if (!nextNumber(reader, x) || (format.complex && !nextNumber(reader, ignored)))
            return;
        if (!format.complex) {
            for (std::size_t i = 0; i < curveCount; ++i) {
                double y = 0.0;
                if (!nextNumber(reader, y))
                    return;
                curves.AddPoint(i, x, y);
            }
            continue;
        }
        // Steps four curves at a time (8 curves take pairs at i = 0 and 4), so a remainder of
        // fewer than four curves gets no values.
        for (std::size_t i = 0; i + complexModes.size() <= curveCount; i += complexModes.size()) {
            double re = 0.0;
            double im = 0.0;
            if (!nextNumber(reader, re) || !nextNumber(reader, im))
                return;
            for (std::size_t part = 0; part < complexModes.size(); ++part)
                curves.AddPoint(i + part, x, ComplexToValue(re, im, complexModes[part]));
        }
    }
}

} // namespace

bool IsAlterListing(TextWordReader& reader) {
    reader.Rewind();
    for (int i = 0; i < 4; ++i) {
        if (!reader.NextTextLine()) {
            reader.ClearPendingLine();
            return false;
        }
    }
    std::string word;
    // The first word of the fourth line must be ALTER or MODIFY; after the two NextWord calls,
    // word holds the third word, which must be TEMP.
    reader.TakeWord(word);
    bool found = false;
    if ((word == "ALTER" || word == "MODIFY") && reader.NextWord(word) && reader.NextWord(word) &&
        word == "TEMP") {
        found = true;
        for (int i = 0; i < kLinesAfterAlter && found; ++i)
            found = reader.NextTextLine();
    }
    reader.ClearPendingLine();
    return found;
}

void ReadAlterListing(TextWordReader& reader, XgCurveList& curves) {
    reader.Rewind();
    CurveListBuilder builder(curves);
    std::string line;
    reader.GetTextLine(line);
    line.clear();
    reader.GetTextLine(line);
    const ListingFormat format = readFormatLine(line);
    for (int i = 0; i < 3; ++i)
        reader.NextTextLine();
    // first is nonzero when the list already holds curves; every position below is counted from
    // it.
    const std::size_t first = builder.Size();
    readGroups(reader, format.complex, builder);
    const std::size_t curveCount = builder.Size() - first;

    // base moves on by curveCount after each sweep that holds curves, so each sweep's values go to
    // its own copies.
    std::size_t base = first;
    if (!reader.NextTextLine())
        return;
    for (;;) {
        std::string word;
        reader.TakeWord(word);
        // The first word of the line that opens a block is the sweep number.
        SweepCurves sweep(builder, first, curveCount, ReadInteger(word), base);
        reader.NextTextLine();
        readSweepValues(reader, format, curveCount, sweep);
        // A sweep that got no values made no copies, so base stays and the next sweep uses the
        // same positions.
        if (sweep.HoldsCurves())
            base += curveCount;
        if (!reader.NextTextLine())
            break;
    }
    reader.ClearPendingLine();
}

} // namespace graph
