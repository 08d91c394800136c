#include "graph/core/RawCurveReader.h"

#include "graph/core/ComplexValue.h"
#include "graph/core/CurveListBuilder.h"
#include "graph/core/FileLineSource.h"
#include "graph/core/ViewerNumbers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace graph {
namespace {

constexpr std::string_view kNoVariables = "No. Variables:";
constexpr std::string_view kNoPoints = "No. Points:";
constexpr int kRawDetectLines = 21;

struct RawHeader {
    int variables = 0;
    int points = 0;
    bool complex = false;
};

// Position of the first curve of each listed variable, by the variable's index.
using VariableCurves = std::unordered_map<int, std::size_t>;

// Reads the header lines up to the "Variables" line; false when the text ends first.
bool readHeader(TextWordReader& reader, RawHeader& header) {
    while (reader.NextTextLine()) {
        const std::string_view line = reader.Pending();
        if (line.starts_with("Title:")) {
            continue;
        } else if (line.starts_with(kNoVariables)) {
            // Below zero means none; the lowest int would overflow the last index.
            header.variables = std::max(ReadInteger(line.substr(kNoVariables.size())), 0);
        } else if (line.starts_with(kNoPoints)) {
            header.points = ReadInteger(line.substr(kNoPoints.size()));
        } else if (line.starts_with("Variables")) {
            return true;
        } else if (line.starts_with("Flags:")) {
            std::string word;
            reader.TakeWord(word);
            reader.TakeWord(word);
            header.complex = !word.starts_with("real");
            reader.ClearPendingLine();
        }
    }
    return false;
}

VariableCurves readVariables(TextWordReader& reader, const RawHeader& header,
                             CurveListBuilder& builder) {
    VariableCurves variableCurves;
    int creationIndex = 0;
    std::string indexWord;
    std::string name;
    while (reader.NextWord(indexWord) && reader.NextWord(name)) {
        const int index = ReadInteger(indexWord);
        if (index != 0) {
            variableCurves.emplace(index, builder.Size());
            if (header.complex) {
                for (const char* suffix : {".Re", ".Im", "[dB]", "[deg]"})
                    builder.AddCurve(name + suffix, creationIndex++);
            } else {
                builder.AddCurve(name, creationIndex++);
            }
        }
        // The type word, and whatever a writer adds behind it ("grid=3"), is not needed.
        reader.ClearPendingLine();
        if (index == header.variables - 1)
            break;
    }
    return variableCurves;
}

// Moves past the "Values:" line; Binary when the values that follow are binary.
std::optional<RawLayout> skipToValues(TextWordReader& reader) {
    while (reader.NextTextLine()) {
        if (reader.Pending().starts_with("Values:")) {
            reader.ClearPendingLine();
            return RawLayout::Ascii;
        }
        if (reader.Pending().starts_with("Binary:"))
            return RawLayout::Binary;
    }
    return std::nullopt;
}

// A value of a variable that the list did not name has no curve and is dropped.
void readValues(TextWordReader& reader, const RawHeader& header,
                const VariableCurves& variableCurves, CurveListBuilder& builder) {
    // Curve order of a complex variable is .Re, .Im, [dB], [deg].
    constexpr std::array<int, 4> complexModes = {ComplexReal, ComplexImaginary, ComplexDecibel,
                                                 ComplexPhase};
    // A run that is still writing the file, or was killed, leaves the count at 0: the rows
    // that are there are read, up to a word that starts no row (the next plot's title).
    const bool counted = header.points != 0;
    // The values are read where they lie in the file's buffer: a big file is mostly values.
    std::string_view word;
    for (int point = 0; !counted || point < header.points; ++point) {
        if (!reader.NextWordInPlace(word) || (!counted && !BeginsWithNumber(word)))
            return;
        // A word that the end of the text cut is no value.
        if (!reader.NextWordInPlace(word) || reader.LastWordCut())
            return;
        const double x = ReadDouble(word);
        for (int variable = 1; variable < header.variables; ++variable) {
            if (!reader.NextWordInPlace(word) || reader.LastWordCut())
                return;
            const auto found = variableCurves.find(variable);
            if (found == variableCurves.end())
                continue;
            const std::size_t curve = found->second;
            if (!header.complex) {
                builder.AddPoint(curve, x, ReadDouble(word));
                continue;
            }
            for (std::size_t part = 0; part < complexModes.size(); ++part)
                builder.AddPoint(curve + part, x, ParseComplexValue(word, complexModes[part]));
        }
    }
}

// Each value of a point takes at least a digit and a separator in the text, which bounds the
// room that a declared count may claim.
void reservePoints(const TextWordReader& reader, const RawHeader& header, std::size_t first,
                   CurveListBuilder& builder) {
    const std::size_t possible =
        reader.TextBytes() / (2 * std::size_t(std::max(header.variables, 1)));
    builder.ReservePoints(first, std::min(std::size_t(std::max(header.points, 0)), possible));
}

} // namespace

bool IsRawFile(TextWordReader& reader) {
    reader.Rewind();
    bool variablesCount = false;
    bool pointsCount = false;
    bool variables = false;
    for (int i = 0; i < kRawDetectLines && reader.NextTextLine(); ++i) {
        const std::string_view line = reader.Pending();
        variablesCount = variablesCount || line.starts_with(kNoVariables);
        pointsCount = pointsCount || line.starts_with(kNoPoints);
        variables = variables || line.starts_with("Variables:");
    }
    reader.ClearPendingLine();
    return variablesCount && pointsCount && variables;
}

RawLayout ReadRaw(TextWordReader& reader, XgCurveList& curves) {
    reader.Rewind();
    CurveListBuilder builder(curves);
    RawHeader header;
    RawLayout layout = RawLayout::NotRaw;
    if (readHeader(reader, header)) {
        std::string word;
        reader.TakeWord(word);
        const std::size_t first = builder.Size();
        VariableCurves variableCurves;
        if (header.variables != 1)
            variableCurves = readVariables(reader, header, builder);
        const std::optional<RawLayout> values = skipToValues(reader);
        layout = values.value_or(RawLayout::NotRaw);
        if (layout == RawLayout::Ascii) {
            reservePoints(reader, header, first, builder);
            readValues(reader, header, variableCurves, builder);
        }
    }
    reader.ClearPendingLine();
    return layout;
}

bool ReadRawFile(const std::string& path, XgCurveList& curves, RawLayout* layout,
                 platform::ReadFault* fault) {
    if (fault)
        *fault = platform::ReadFault::None;
    FileLineSource source;
    if (!source.Open(path))
        return false;
    TextWordReader reader(source);
    XgCurveList read;
    const RawLayout found = ReadRaw(reader, read);
    // A file that breaks off unreadable is not shown as if it ended there.
    if (source.Failed()) {
        if (fault)
            *fault = source.Fault();
        return false;
    }
    curves = std::move(read);
    if (layout)
        *layout = found;
    return true;
}

} // namespace graph
