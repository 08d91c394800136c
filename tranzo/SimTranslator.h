#pragma once

#include <cstddef>
#include <iosfwd>
#include <string_view>

namespace tranzo {

class TextWriter;
struct NetlistLine;
struct SimulationSetup;

// The translation pass: each filtered netlist line becomes IRSIM netlist text, and the
// ".tran", ".save" and voltage-source lines fill the simulation setup.
class SimTranslator {
public:
    static constexpr double kMagnification = 100.0;

    SimTranslator(TextWriter& sim, SimulationSetup& setup, std::ostream& console)
        : m_sim(sim), m_setup(setup), m_console(console) {}

    void WriteHeader();
    void Translate(const NetlistLine& line);

private:
    // The value of word index (a size, a value or a multiplier named what), or 0 with a warning
    // when the word is missing or cannot be read.
    double Size(const NetlistLine& line, std::size_t index, std::string_view what);
    [[gnu::cold]] void WarnUnreadable(const NetlistLine& line, std::size_t index,
                                      std::string_view what);
    // False, with a warning naming what the line needs, when it has fewer than count words.
    bool HasWords(const NetlistLine& line, std::size_t count, std::string_view what);
    double Multiplier(const NetlistLine& line);
    void Capacitor(const NetlistLine& line);
    void Resistor(const NetlistLine& line);
    void Transistor(const NetlistLine& line);
    // size, or 0 with a warning when it is no finite number or too large for IRSIM (a scale of
    // 1e300 times a size).
    double WritableSize(const NetlistLine& line, std::string_view what, double size);
    void VoltageSource(const NetlistLine& line);
    void SourceRecord(const NetlistLine& line);
    void Tran(const NetlistLine& line);
    // Sets the end time from the stop-time word; one that cannot be read is 0, with a warning.
    void EndTime(std::string_view word);
    void Save(const NetlistLine& line);

    TextWriter& m_sim;
    SimulationSetup& m_setup;
    std::ostream& m_console;
};

} // namespace tranzo
