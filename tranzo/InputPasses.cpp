#include "tranzo/InputPasses.h"

#include "tranzo/InputFile.h"
#include "tranzo/NetlistLineReader.h"
#include "tranzo/NumberText.h"
#include "tranzo/SimulationSetup.h"
#include "tranzo/SpiceNumber.h"
#include "tranzo/TextCompare.h"
#include "tranzo/TextWriter.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

namespace tranzo {

namespace {

using FileId = std::pair<dev_t, ino_t>;

// Included files get small buffers: every open level of a deep include chain keeps one.
constexpr std::size_t kIncludeBuffer = 64 * 1024;

// The file an include line names: a name in double or single quotes is taken whole, blanks and
// all, as the simulator takes it; otherwise the word after the keyword.
std::string IncludedPath(std::string_view raw) {
    const std::size_t keywordEnd = raw.find_first_of(" \t=", FirstWordStart(raw));
    if (keywordEnd != std::string_view::npos) {
        const std::size_t open = raw.find_first_not_of(" \t=", keywordEnd);
        if (open != std::string_view::npos && (raw[open] == '"' || raw[open] == '\'')) {
            const std::size_t close = raw.find(raw[open], open + 1);
            if (close != std::string_view::npos)
                return std::string(raw.substr(open + 1, close - open - 1));
        }
    }
    const std::string normalised = NormaliseLine(raw);
    const auto words = SplitWords(normalised);
    return std::string(words.size() > 1 ? words[1] : std::string_view());
}

std::size_t ExpandFile(const std::string& path, TextWriter& out, std::ostream& console,
                       std::vector<FileId>& open) {
    auto file = InputFile::Open(path, open.empty() ? InputFile::kDefaultBuffer : kIncludeBuffer);
    const int openError = errno;
    bool cycle = false;
    if (file) {
        const FileId id{file->Device(), file->Inode()};
        for (const FileId& other : open)
            cycle = cycle || other == id;
    }
    if (!file || cycle) {
        console << "ERROR : Cannot Open " << path << ": "
                << (cycle ? "it is already being read (an include loop)" : std::strerror(openError))
                << "\n";
        out << ".include " << path << "\n";
        return 1;
    }
    open.emplace_back(file->Device(), file->Inode());
    NetlistLineReader reader(*file, console, NetlistLineReader::Detail::Raw);
    bool endsLine = true;
    std::size_t errors = 0;
    while (const NetlistLine* line = reader.ReadNetlistLine()) {
        if (EqualsNoCase(FirstWord(line->raw), ".include")) {
            errors += ExpandFile(IncludedPath(line->raw), out, console, open);
            endsLine = true;
        } else {
            out << line->raw;
            endsLine = line->raw.back() == '\n';
        }
    }
    // A file whose last line has no line feed would run into the line after its ".include".
    if (!endsLine)
        out << '\n';
    open.pop_back();
    return errors + reader.ErrorCount();
}

bool KeptElement(std::string_view name) {
    if (name.empty())
        return false;
    switch (ToLowerAscii(name.front())) {
    case '.':
    case 'c':
    case 'i':
    case 'l':
    case 'm':
    case 'q':
    case 'r':
    case 'v':
        return true;
    default:
        return false;
    }
}

// A source on vdd sets the threshold to half its value.
void ReadSupply(const std::vector<std::string_view>& words, double& threshold,
                std::ostream& console) {
    const auto word = [&](std::size_t i) { return i < words.size() ? words[i] : ""; };
    // A source without its two nodes is left out of the translation, and so of this rule.
    if (words.size() < 3 || !EqualsNoCase(word(1), "vdd"))
        return;
    const double value = ParseSpiceNumber(EqualsNoCase(word(3), "dc") ? word(4) : word(3));
    threshold = value / 2;
    if (threshold != 0) {
        console << "report : VDD=" << FixedText(value) << " found : Threshold Voltage changed to "
                << FixedText(threshold) << "\n";
    }
}

// ".opt", ".option", ".options" and the spellings between them, as the simulator takes them;
// not ".optran", which is no option card.
bool IsOptionCard(std::string_view name) {
    constexpr std::string_view kFull = ".options";
    return name.size() >= 4 && name.size() <= kFull.size() &&
           EqualsNoCase(name, kFull.substr(0, name.size()));
}

// The scale an option line sets: the last "scale" among its options. A scale that is no number
// above 0 would make every transistor one IRSIM refuses; it is warned about and left out.
std::optional<double> LineScale(std::string_view normalised, std::ostream& console) {
    const std::vector<std::string_view> words = SplitWords(normalised);
    std::optional<double> scale;
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (!EqualsNoCase(words[i], "scale"))
            continue;
        const std::string_view word = i + 1 < words.size() ? words[++i] : std::string_view();
        const std::optional<double> value = ReadSpiceNumber(word);
        if (value && *value > 0 && std::isfinite(*value)) {
            scale = value;
            continue;
        }
        console << "WARNING : .OPTION scale";
        if (word.empty())
            console << " has no value";
        else
            console << '[' << word << "] is not a number above 0";
        console << ", the option is left out.\n -> " << TrimmedLine(normalised) << '\n';
    }
    return scale;
}

// The simulator takes the scale of the first option line that sets one for the whole deck,
// devices before it included, and reads past the scales of later lines.
void TakeScale(std::string_view normalised, std::optional<double>& deckScale,
               std::ostream& console) {
    const std::optional<double> scale = LineScale(normalised, console);
    if (!scale)
        return;
    if (!deckScale) {
        deckScale = scale;
        console << "report : .OPTION scale[" << ScientificText(*scale)
                << "] found : MOS lengths and widths are multiplied by it.\n";
    } else if (*scale != *deckScale) {
        console << "WARNING : .OPTION scale[" << ScientificText(*scale)
                << "] is left out: the first scale[" << ScientificText(*deckScale)
                << "] counts for the whole deck.\n -> " << TrimmedLine(normalised) << '\n';
    }
}

} // namespace

std::size_t ExpandIncludes(const std::string& path, TextWriter& out, std::ostream& console) {
    std::vector<FileId> open;
    return ExpandFile(path, out, console, open);
}

std::size_t JoinContinuations(InputFile& in, TextWriter& out, std::ostream& console) {
    // Lines are normalised straight into the output buffer.
    NetlistLineReader reader(in, console, NetlistLineReader::Detail::Raw);
    while (const NetlistLine* line = reader.ReadNetlistLine()) {
        const std::string_view raw = line->raw.substr(FirstWordStart(line->raw));
        char* const room = out.Room(raw.size() + 2);
        std::size_t length;
        if (raw.front() == '+') {
            // What follows the "+" goes on from it: a separator there still gives a blank.
            length = NormaliseInto(raw.substr(1), room, true);
        } else {
            room[0] = '\n';
            length = 1 + NormaliseInto(raw, room + 1);
        }
        room[length] = ' ';
        out.Commit(length + 1);
    }
    out << '\n';
    return reader.ErrorCount();
}

std::size_t FilterLines(InputFile& in, TextWriter& out, SimulationSetup& setup,
                        std::ostream& console) {
    NetlistLineReader reader(in, console, NetlistLineReader::Detail::Raw);
    bool inControlBlock = false;
    std::size_t calls = 0;
    std::string firstCall;
    std::optional<double> deckScale;
    while (const NetlistLine* line = reader.ReadNetlistLine()) {
        // Normalised where it is written, and kept there only when the line is.
        char* const room = out.Room(line->raw.size() + 1);
        const std::string_view normalised(room, NormaliseInto(line->raw, room));
        // Only a supply source needs more words than the first.
        const std::string_view name = FirstWord(normalised);
        // The simulator's commands between ".control" and ".endc" (let, meas, run, tran, ...)
        // are no netlist lines, though many begin with an element letter.
        if (EqualsNoCase(name, ".control"))
            inControlBlock = true;
        if (inControlBlock) {
            inControlBlock = !EqualsNoCase(name, ".endc");
            continue;
        }
        if (!KeptElement(name)) {
            if (ToLowerAscii(name.front()) == 'x' && calls++ == 0)
                firstCall = name;
            continue;
        }
        room[normalised.size()] = '\n';
        out.Commit(normalised.size() + 1);
        if (ToLowerAscii(name.front()) == 'v')
            ReadSupply(SplitWords(normalised), setup.threshold, console);
        else if (IsOptionCard(name))
            TakeScale(normalised, deckScale, console);
    }
    setup.scale = deckScale.value_or(setup.scale);
    // Cell netlists that write their transistors as subcircuit calls would otherwise give a
    // ".sim" file without them, and no word why.
    if (calls > 0) {
        console << "WARNING : " << calls << " subcircuit call(s) dropped, the first is "
                << firstCall
                << ". Only M, R, C and V elements are translated: flatten the netlist.\n";
    }
    return reader.ErrorCount();
}

} // namespace tranzo
