#include "tranzo/SimTranslator.h"

#include "tranzo/NetlistLine.h"
#include "tranzo/NumberText.h"
#include "tranzo/SimulationSetup.h"
#include "tranzo/SpiceNumber.h"
#include "tranzo/TextCompare.h"
#include "tranzo/TextWriter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>

namespace tranzo {

namespace {

bool IsGround(std::string_view node) {
    return EqualsNoCase(node, "gnd") || node == "0";
}

bool IsSupply(std::string_view node) {
    return EqualsNoCase(node, "vdd") || EqualsNoCase(node, "gnd");
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The word that names a voltage source's waveform: a PULSE or PWL anywhere after the nodes, as
// in "V1 in 0 DC 0 PULSE(...)", whose DC value is only the level before the first event;
// otherwise word 3, the type or the value.
std::size_t WaveformWord(const NetlistLine& line) {
    for (std::size_t i = 3; i < line.words.size(); ++i) {
        if (EqualsNoCase(line.words[i], "pulse") || EqualsNoCase(line.words[i], "pwl"))
            return i;
    }
    return 3;
}

std::string_view LineText(const NetlistLine& line) {
    return TrimmedLine(line.raw);
}

} // namespace

double SimTranslator::Size(const NetlistLine& line, std::size_t index, std::string_view what) {
    if (const std::optional<double> value = ReadSpiceNumber(line.Word(index)))
        return *value;
    WarnUnreadable(line, index, what);
    return 0.0;
}

void SimTranslator::WarnUnreadable(const NetlistLine& line, std::size_t index,
                                   std::string_view what) {
    // IRSIM drops a device of size 0, so a silent 0 would lose it without a word.
    const std::string_view word = line.Word(index);
    m_console << "WARNING : device " << line.Word(0) << " : " << what;
    if (word.empty())
        m_console << " has no value";
    else
        m_console << '[' << word << "] cannot be read";
    m_console << ", 0 is used.\n -> " << LineText(line) << '\n';
}

bool SimTranslator::HasWords(const NetlistLine& line, std::size_t count, std::string_view what) {
    if (line.words.size() >= count)
        return true;
    m_console << "WARNING : device " << line.Word(0) << " : the line needs " << what
              << ", the device is left out.\n -> " << LineText(line) << '\n';
    return false;
}

double SimTranslator::Multiplier(const NetlistLine& line) {
    // The last "m" wins.
    double m = 1.0;
    for (std::size_t i = 4; i < line.words.size(); ++i) {
        if (EqualsNoCase(line.words[i], "m"))
            m = Size(line, i + 1, "m");
    }
    return m;
}

void SimTranslator::WriteHeader() {
    m_sim << "| units: 100   tech: scmos\n"
          << "| Time Magnification = x";
    m_sim.Fixed(kMagnification) << " (MOS_L and R Values are Multiplied.)\n";
}

void SimTranslator::Translate(const NetlistLine& line) {
    const std::string_view name = line.Word(0);
    switch (ToLowerAscii(name.empty() ? '\0' : name.front())) {
    case '.':
        if (EqualsNoCase(name, ".tran"))
            Tran(line);
        else if (EqualsNoCase(name, ".save"))
            Save(line);
        break;
    case 'c':
        Capacitor(line);
        break;
    case 'm':
        Transistor(line);
        break;
    case 'r':
        Resistor(line);
        break;
    case 'v':
        VoltageSource(line);
        break;
    default:
        m_console << "WARNING : device " << name << " is not supported. \n";
        break;
    }
}

void SimTranslator::Capacitor(const NetlistLine& line) {
    if (!HasWords(line, 4, "two nodes and a value"))
        return;
    const double femtofarads = Size(line, 3, "value") / 1e-15 * Multiplier(line);
    m_sim << "c " << line.Word(1) << ' ' << line.Word(2) << ' ';
    m_sim.Scientific(femtofarads) << '\n';
}

void SimTranslator::Resistor(const NetlistLine& line) {
    if (!HasWords(line, 4, "two nodes and a value"))
        return;
    const double ohms = Size(line, 3, "value") * kMagnification / Multiplier(line);
    m_sim << "r " << line.Word(1) << ' ' << line.Word(2) << ' ';
    m_sim.Scientific(ohms) << '\n';
}

void SimTranslator::Transistor(const NetlistLine& line) {
    if (!HasWords(line, 6, "drain, gate, source, bulk and model"))
        return;
    double l = 0, w = 0, m = 1;
    for (std::size_t i = 6; i < line.words.size(); ++i) {
        const std::string_view key = line.words[i];
        if (EqualsNoCase(key, "l"))
            l = Size(line, i + 1, "l");
        else if (EqualsNoCase(key, "w"))
            w = Size(line, i + 1, "w");
        else if (EqualsNoCase(key, "m"))
            m = Size(line, i + 1, "m");
        // "ad", "as", "pd" and "ps" are read past: switch-level timing has no use for them.
    }
    const bool nChannel = ToLowerAscii(line.words[5].front()) == 'n';
    m_sim << (nChannel ? "n " : "p ") << line.Word(2) << ' ' << line.Word(1) << ' ' << line.Word(3)
          << ' ';
    m_sim.Fixed(WritableSize(line, "l", l * m_setup.scale * 1e6 * kMagnification)) << ' ';
    m_sim.Fixed(WritableSize(line, "w", w * m_setup.scale * 1e6 * m)) << '\n';
}

double SimTranslator::WritableSize(const NetlistLine& line, std::string_view what, double size) {
    // IRSIM refuses an "inf" size, and with it the whole netlist; it counts sizes in hundredths
    // (units: 100) as 32-bit integers, so a size beyond those is refused as well.
    constexpr double kLargestSize = 2147483647.0 / 100;
    if (std::isfinite(size) && std::fabs(size) <= kLargestSize)
        return size;
    m_console << "WARNING : device " << line.Word(0) << " : " << what << "[" << ScientificText(size)
              << "] after scale[" << ScientificText(m_setup.scale) << "] is "
              << (std::isfinite(size) ? "too large for IRSIM" : "no finite number")
              << ", 0 is used.\n -> " << LineText(line) << '\n';
    return 0.0;
}

void SimTranslator::VoltageSource(const NetlistLine& line) {
    // Without its nodes a source would name empty nodes in all three outputs.
    if (!HasWords(line, 3, "two nodes"))
        return;
    if (!IsGround(line.Word(2))) {
        m_console << "## WARNING ## in Vsource of [" << line.Word(0)
                  << "] : Second Terminal of Vsource must be Gnd or 0.\n";
    }
    m_sim << "| Added small C for voltage source " << line.Word(1) << ".\n"
          << "c " << line.Word(1) << ' ' << line.Word(2) << " 0.000001\n";
    SourceRecord(line);
}

void SimTranslator::SourceRecord(const NetlistLine& line) {
    const std::string_view node = line.Word(1);
    const std::size_t waveform = WaveformWord(line);
    const std::string_view kind = line.Word(waveform);
    if (EqualsNoCase(kind, "pwl")) {
        PwlSource source;
        source.node = node;
        for (std::size_t i = waveform + 1; i < line.words.size(); i += 2)
            source.points.push_back(
                {ParseSpiceNumber(line.Word(i)), ParseSpiceNumber(line.Word(i + 1))});
        m_setup.pwlSources.push_front(std::move(source));
    } else if (EqualsNoCase(kind, "pulse")) {
        PulseSource source;
        source.node = node;
        double* const fields[] = {&source.v1, &source.v2, &source.td, &source.tr,
                                  &source.tf, &source.pw, &source.per};
        for (std::size_t i = 0; i < std::size(fields); ++i)
            *fields[i] = ParseSpiceNumber(line.Word(waveform + 1 + i));
        m_setup.pulseSources.push_front(std::move(source));
    } else if (!kind.empty() && IsAsciiLetter(kind.front()) && !EqualsNoCase(kind, "dc")) {
        m_console << "WARNING : VSOURCE " << kind << " is not supported. \n";
    } else if (!IsSupply(node)) {
        const std::string_view value = EqualsNoCase(kind, "dc") ? line.Word(4) : kind;
        m_setup.dcSources.push_front({std::string(node), ParseSpiceNumber(value)});
    }
}

void SimTranslator::Tran(const NetlistLine& line) {
    m_setup.tranCard = LineText(line);
    // A step of 0 or below would never move the time walk on; it counts as not given.
    const double maxStep = line.words.size() >= 5 ? ParseSpiceNumber(line.Word(4)) : 0.0;
    const double printStep = ParseSpiceNumber(line.Word(1));
    if (maxStep > 0)
        m_setup.step = maxStep;
    else if (printStep > 0)
        m_setup.step = printStep;
    else {
        // A step of 0 ('.tran 0 1m') makes the walk far longer than the deck may mean.
        m_setup.step = SimulationSetup::kDefaultStep;
        const std::string_view word = line.Word(1);
        m_console << "WARNING : .TRAN ";
        if (word.empty())
            m_console << "has no step";
        else
            m_console << "step[" << word << "] is not a time above 0";
        m_console << "; step[" << ScientificText(m_setup.step) << "] is used.\n";
    }
    if (m_setup.step < SimulationSetup::kMinStep) {
        // The print step keeps the command file the size of the run the deck describes.
        const double usable =
            printStep >= SimulationSetup::kMinStep ? printStep : SimulationSetup::kMinStep;
        m_console << "WARNING : .TRAN step[" << ScientificText(m_setup.step)
                  << "] is shorter than IRSIM can simulate; step[" << ScientificText(usable)
                  << "] is used.\n";
        m_setup.step = usable;
    }
    EndTime(line.Word(2));
    m_console << "report : .TRAN is found.  end[" << ScientificText(m_setup.endTime) << "]  step["
              << ScientificText(m_setup.step) << "]\n";
}

void SimTranslator::EndTime(std::string_view word) {
    const std::optional<double> end = ReadSpiceNumber(word);
    m_setup.endTime = end.value_or(0.0);
    // "inf" or "nan" read as 0 made an empty run that ended as a success.
    m_setup.endTimeNotFinite = !end && NamesInfinityOrNan(word);
    if (!end && !m_setup.endTimeNotFinite) {
        // A parameter ('ttime', {ttime}) names a time only ngspice can work out, and a card
        // without one ('.tran 1n') is one ngspice refuses; the deck is translated all the same,
        // as the .sim netlist does not depend on it.
        m_console << "WARNING : .TRAN ";
        if (word.empty())
            m_console << "has no stop time";
        else
            m_console << "stop time[" << word << "] cannot be read";
        m_console << "; end[0] is used: the .cmd file holds the levels at time 0 only.\n";
    }
}

void SimTranslator::Save(const NetlistLine& line) {
    for (std::size_t i = 1; i < line.words.size(); ++i) {
        // The brackets of "V(out)" are blanks by now: a lone V before another word is the
        // voltage of the node that word names, not a node of its own.
        if (EqualsNoCase(line.words[i], "v") && i + 1 < line.words.size())
            ++i;
        m_setup.watchNodes.push_front({std::string(line.words[i])});
    }
}

} // namespace tranzo
