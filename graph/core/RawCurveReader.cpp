#include "RawCurveReader.h"

#include "ComplexValue.h"
#include "CurveListBuilder.h"
#include "DecimalText.h"
#include "FileBytes.h"
#include "TextBufferLineSource.h"

#include <algorithm>
#include <array>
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

bool skipToValues(TextWordReader& reader) {
    while (reader.NextTextLine()) {
        if (reader.Pending().starts_with("Values:")) {
            reader.ClearPendingLine();
            return true;
        }
    }
    return false;
}

// A value of a variable that the list did not name has no curve and is dropped.
void readValues(TextWordReader& reader, const RawHeader& header,
                const VariableCurves& variableCurves, CurveListBuilder& builder) {
    // Curve order of a complex variable is .Re, .Im, [dB], [deg].
    constexpr std::array<int, 4> complexModes = {ComplexReal, ComplexImaginary, ComplexDecibel,
                                                 ComplexPhase};
    std::string word;
    for (int point = 0; point < header.points; ++point) {
        if (!reader.NextWord(word) || !reader.NextWord(word))
            return;
        const double x = ReadDouble(word);
        for (int variable = 1; variable < header.variables; ++variable) {
            if (!reader.NextWord(word))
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

void ReadRaw(TextWordReader& reader, XgCurveList& curves) {
    reader.Rewind();
    CurveListBuilder builder(curves);
    RawHeader header;
    if (readHeader(reader, header)) {
        std::string word;
        reader.TakeWord(word);
        VariableCurves variableCurves;
        if (header.variables != 1)
            variableCurves = readVariables(reader, header, builder);
        if (skipToValues(reader))
            readValues(reader, header, variableCurves, builder);
    }
    reader.ClearPendingLine();
}

bool ReadRawFile(const std::string& path, XgCurveList& curves) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    curves.clear();
    const TextBufferLineSource source(std::move(bytes));
    TextWordReader reader(source);
    ReadRaw(reader, curves);
    return true;
}

} // namespace graph
