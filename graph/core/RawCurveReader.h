#pragma once

#include "graph/core/CXgLine.h"
#include "graph/core/TextWordReader.h"
#include "platform/text/ChunkedFileSource.h"

#include <string>

// Curves of a Spice3 RAW text (ASCII): the first plot only, as many value rows as "No. Points:"
// declares (the rows that are there when it says 0), four curves (.Re, .Im, [dB], [deg]) for
// each complex variable. inf and nan values are kept as such: the curve has a gap there.
namespace graph {

// Whether the first 21 non-empty lines hold the "No. Variables:", "No. Points:" and
// "Variables:" lines of a RAW header.
bool IsRawFile(TextWordReader& reader);

// What a text held for the RAW reader: ASCII values, binary values (which are not read: ngspice
// writes ASCII after "set filetype=ascii"), or no RAW header at all.
enum class RawLayout { Ascii, Binary, NotRaw };

// Appends the RAW text's curves to curves.
RawLayout ReadRaw(TextWordReader& reader, XgCurveList& curves);

// Replaces curves by those of the RAW file at path; false, with curves untouched, when the file
// cannot be read. layout, when given, receives what the file held; fault, when given, why a
// read stopped short (None when the file did not open).
bool ReadRawFile(const std::string& path, XgCurveList& curves, RawLayout* layout = nullptr,
                 platform::ReadFault* fault = nullptr);

} // namespace graph
