/*
 * Runs the translator from end to end. RunTranzo prints the banner, checks the arguments and that
 * Infile opens, and hands the .sim, .cmd and .pre_sim.raw OutputFiles to Run::Execute. Execute
 * chains three scratch-file passes: include expansion, continuation joining, and line filtering
 * that fills the SimulationSetup. It then translates the filtered lines into the .sim output,
 * checks the stop time and the output size, and writes the .cmd and .raw files. Any step that
 * cannot go on prints a fatal error and returns 1. ERROR counts from the passes add up in m_errors
 * and make the result 1 even though the outputs are committed.
 */
#include "tranzo/TranzoDriver.h"

#include "tranzo/CmdFileWriter.h"
#include "tranzo/InputFile.h"
#include "tranzo/InputPasses.h"
#include "tranzo/NetlistLineReader.h"
#include "tranzo/OutputBound.h"
#include "tranzo/OutputFile.h"
#include "tranzo/RawFileWriter.h"
#include "tranzo/SimTranslator.h"
#include "tranzo/SimulationSetup.h"
#include "tranzo/TextWriter.h"
#include "tranzo/WorkingFile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <string_view>

namespace tranzo {

namespace {

constexpr std::size_t kBannerWidth = 52;

// Pads the text after "**" with blanks to 50 characters and closes it with "**", cutting longer
// text. For example, "  TRANZO" gives "**  TRANZO", 40 blanks and "**", which is 52 in all.
std::string FramedLine(std::string_view text) {
    std::string line = "**";
    line += text;
    line.resize(kBannerWidth - 2, ' ');
    return line + "**";
}

// reason: what the system said, so that a missing file is told from a forbidden one or a full
// disk.
void FatalError(std::ostream& console, std::string_view verb, const std::string& path,
                const std::string& reason) {
    console << "fatal error: can't " << verb << " '" << path << "'";
    if (!reason.empty())
        console << ": " << reason;
    console << "\n";
}

// An error of 0 gives an empty reason, which FatalError then leaves off the message.
std::string SystemReason(int error) {
    return error != 0 ? std::strerror(error) : std::string();
}

// The passes after the command line is checked; the files are created by the caller.
class Run {
public:
    Run(std::string infile, std::ostream& console)
        : m_infile(std::move(infile)), m_console(console) {}

    int Execute(std::array<OutputFile*, 3> outputs) {
        std::array<WorkingFile, 3> work;
        // All scratch files are created before any OutputFile::Create is called, so an unusable
        // temporary directory stops the run first.
        for (WorkingFile& file : work) {
            if (!file.Create()) {
                FatalError(m_console, "open", file.Name(), SystemReason(errno));
                return 1;
            }
        }
        for (OutputFile* output : outputs) {
            if (!output->Create()) {
                FatalError(m_console, "open", output->Path(), output->ErrorText());
                return 1;
            }
        }

        // setup is passed from pass to pass: FilterLines fills it, the translation takes it next,
        // and the checks and the .cmd and .raw writers read it afterwards, so this order must
        // hold.
        SimulationSetup setup;
        // Each pass reads the previous scratch file from its start. The || chain stops at the
        // first failure, which the failing step has already reported.
        if (!WriteTo(
                work[0].Fd(), work[0].Name(),
                [&](TextWriter& out) { m_errors += ExpandIncludes(m_infile, out, m_console); }) ||
            !ReadThrough(work[0], work[1],
                         [&](InputFile& in, TextWriter& out) {
                             m_errors += JoinContinuations(in, out, m_console);
                         }) ||
            !ReadThrough(work[1], work[2], [&](InputFile& in, TextWriter& out) {
                m_errors += FilterLines(in, out, setup, m_console);
            }))
            return 1;
        // The last scratch file is read by the translation itself, so it is rewound here rather
        // than passed through ReadThrough.
        if (!work[2].Rewind()) {
            FatalError(m_console, "read", work[2].Name(), SystemReason(errno));
            return 1;
        }
        InputFile filtered(work[2].Fd());
        if (!WriteTo(outputs[0]->Fd(), outputs[0]->Path(),
                     [&](TextWriter& out) { TranslateToSim(filtered, out, setup); }))
            return 1;
        // Returning here, before the Commit loop, leaves no output committed, even though the .sim
        // text has been written.
        if (setup.endTimeNotFinite) {
            m_console << "fatal error: '" << setup.tranCard
                      << "' has a stop time that is no finite number. Nothing is written.\n";
            return 1;
        }
        // The .cmd and .raw sizes are measured from setup before either file is written;
        // size.events is then passed on to WriteRawFile.
        const OutputSize size = MeasureOutputs(setup);
        if (!size.withinBound) {
            m_console << OversizeMessage(setup, size);
            return 1;
        }
        const bool written =
            WriteTo(outputs[1]->Fd(), outputs[1]->Path(),
                    [&](TextWriter& out) { WriteCmdFile(out, setup, m_infile); }) &&
            WriteTo(outputs[2]->Fd(), outputs[2]->Path(),
                    [&](TextWriter& out) { WriteRawFile(out, setup, size.events); });
        if (!written)
            return 1;
        // Commit starts only after all three files are fully written.
        for (OutputFile* output : outputs) {
            if (!output->Commit()) {
                FatalError(m_console, "open", output->Path(), output->ErrorText());
                return 1;
            }
        }
        // The outputs stand, but a script or make rule must learn that something is missing.
        return m_errors > 0 ? 1 : 0;
    }

private:
    // Runs writing on a fresh TextWriter for fd. WriteFailed only cuts the writing short, and the
    // final Flush both writes out the rest and tells whether any write failed, so each failure is
    // reported once.
    template <typename Writing> bool WriteTo(int fd, const std::string& name, Writing writing) {
        TextWriter out(fd);
        try {
            writing(out);
        } catch (const TextWriter::WriteFailed&) {
            // Reported below: the failed write left the writer failed.
        }
        if (!out.Flush()) {
            // The reason tells a full disk from a file-size limit.
            FatalError(m_console, "write", name, SystemReason(out.Error()));
            return false;
        }
        return true;
    }

    template <typename Pass> bool ReadThrough(WorkingFile& from, WorkingFile& to, Pass pass) {
        if (!from.Rewind()) {
            FatalError(m_console, "read", from.Name(), SystemReason(errno));
            return false;
        }
        InputFile in(from.Fd());
        const bool written = WriteTo(to.Fd(), to.Name(), [&](TextWriter& out) { pass(in, out); });
        // The source file is emptied whether or not the write succeeded, because no later step
        // reads it.
        from.Empty();
        return written;
    }

    void TranslateToSim(InputFile& filtered, TextWriter& sim, SimulationSetup& setup) {
        SimTranslator translator(sim, setup, m_console);
        translator.WriteHeader();
        NetlistLineReader reader(filtered, m_console, NetlistLineReader::Detail::WordsOnly);
        // Lines are read in WordsOnly detail and translated one at a time until the reader returns
        // null; the reader's error count then adds to m_errors.
        while (const NetlistLine* line = reader.ReadNetlistLine())
            translator.Translate(*line);
        m_errors += reader.ErrorCount();
    }

    std::string m_infile;
    std::ostream& m_console;
    // ERROR messages of the passes, which go on after each.
    std::size_t m_errors = 0;
};

} // namespace

void WriteBanner(std::ostream& console) {
    const std::string rule(kBannerWidth, '*');
    console << rule << '\n'
            << FramedLine("  TRANZO") << '\n'
            << FramedLine("") << '\n'
            << rule << '\n';
}

void PrintUsage(std::ostream& console) {
    console << "tranzo - \n"
            << " Spice Net List -> Sim File Translator \n\n"
            << "SYNTAX: \ntranzo Infile Outfile\n"
            << "\n"
            << "caution: OUTPUT NODE NAME SHOULD HAS # in the HEAD\n"
            << "\n"
            << "Input File\n"
            << "  Infile      : Input  File (Flat Spice Netlist)\n"
            << "Output File\n"
            << "  Outfile.sim : IRSIM netlist file (sim format)\n"
            << "  Outfile.cmd : IRSIM command file (cmd format)\n"
            << "  Outfile.pre.raw : Pre-sim waveform (raw format)\n"
            << "\n";
}

int RunTranzo(const std::vector<std::string>& args, std::ostream& console) {
    WriteBanner(console);
    // Fewer than two arguments after the program name prints the usage; any further arguments are
    // ignored.
    if (args.size() < 3) {
        PrintUsage(console);
        return 1;
    }
    const std::string& infile = args[1];
    const std::string& outfile = args[2];
    if (!InputFile::Open(infile)) {
        FatalError(console, "open", infile, SystemReason(errno));
        return 1;
    }
    OutputFile sim(outfile + ".sim");
    OutputFile cmd(outfile + ".cmd");
    OutputFile raw(outfile + ".pre_sim.raw");
    Run run(infile, console);
    const int code = run.Execute({&sim, &cmd, &raw});
    console.flush();
    return code;
}

} // namespace tranzo
