/*
 * Hands out the file's lines one at a time in a single reused NetlistLine. Each line is filled
 * only as far as the reader's Detail asks, and lines left empty are skipped.
 */
#include "tranzo/NetlistLineReader.h"

#include "tranzo/InputFile.h"

#include <ostream>

namespace tranzo {

const NetlistLine* NetlistLineReader::ReadNetlistLine() {
    while (m_file.ReadPiece(m_line.raw, kMaxPiece)) {
        // A piece of exactly kMaxPiece bytes means the physical line was cut. The cut piece is
        // counted and reported but still goes on to be returned.
        if (m_line.raw.size() == kMaxPiece) {
            ++m_errors;
            m_console << "ERROR : Single Line is too long.. Maybe Verilog PWL Voltage Source? \n"
                         "Please include AFTER merivan.\n -> "
                      << std::string_view(m_line.raw).substr(0, 60) << ".....\n\n";
        }
        m_line.words.clear();
        if (m_detail == Detail::Raw) {
            m_line.normalised.clear();
            if (IsBlankLine(m_line.raw))
                continue;
            return &m_line;
        }
        if (m_detail == Detail::WordsOnly) {
            m_line.normalised.clear();
            CutWords(m_line.raw, m_line.words);
            if (m_line.words.empty())
                continue;
            return &m_line;
        }
        // The words point into normalised, so each call that rewrites it leaves the words of the
        // previous line dangling.
        NormaliseLine(m_line.raw, m_line.normalised, &m_line.words);
        if (m_line.normalised.empty())
            continue;
        return &m_line;
    }
    return nullptr;
}

} // namespace tranzo
