#pragma once

#include "netlist/import/VerilogConditionals.h"
#include "netlist/import/VerilogModule.h"
#include "netlist/import/VerilogParameters.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QString>

#include <vector>

namespace netlist {

// The reader of the Verilog import: a small line-oriented reader, not a Verilog parser. It
// cuts the file into statements at ";" and at the whole words "endmodule", "end", "begin",
// "endcase" and "join", puts the text of the file's own macros in place of their uses, follows
// its conditionals, takes generate, function, task, specify and primitive blocks as one
// statement each, drops comments and attributes "(* ... *)", takes strings and escaped identifiers
// whole, and knows module/endmodule (with the port declarations of an ANSI header), the
// declarations input, output, inout, wire and reg, and instance statements with positional or named
// connections. Anything else is reported as an illegal line, at most 11 messages per reader.
//
// The file is read as bytes. Names and messages are decoded as UTF-8 when the whole file is
// valid UTF-8 (a leading byte-order mark is then dropped), else as Latin-1.
class VerilogNetlistReader {
public:
    static constexpr int kMaxReports = 11;
    static constexpr qsizetype kLinePiece = 65535;
    // The text of macros put in place of their uses, in bytes: this much, and this many times the
    // file's size; a use past it stays in its statement, which is left out. A macro whose text
    // uses another is put in place so many levels deep at most.
    static constexpr qint64 kMacroTextBeyondSize = 1000000;
    static constexpr qint64 kMacroTextPerByte = 16;
    static constexpr int kMaxMacroDepth = 64;

    // Reads the file at path and appends its statements; the number appended, 0 when the
    // file is empty or cannot be read ("Cannot Open ..." shown).
    int SplitStatements(const QString& path);
    // Builds the module list from the statements; the number of modules completed.
    int Parse();

    int GetModuleCount() const { return int(m_aModules.size()); }
    const VerilogModule& GetModule(int i) const { return m_aModules.at(size_t(i)); }
    // Decoded; empty for an index out of range.
    QString GetModuleName(int i) const;
    void ClearModules();

    const QByteArrayList& GetStatements() const { return m_aStatements; }
    // True when the last SplitStatements could not open or read its file.
    bool OpenFailed() const { return m_bOpenFailed; }

    // The file as lines of at most kLinePiece bytes, each with its line feed (CR LF as LF).
    int ReadLines(QByteArrayList& lines);
    // True when line holds ";" or a statement keyword at pos; end receives the position
    // after the match.
    bool MatchTerminator(const QByteArray& line, qsizetype pos, qsizetype& end) const;
    // Shows message (at most 1,023 bytes) as text and caption while fewer than
    // kMaxReports have been shown.
    void ReportError(const QString& message);

private:
    // What the scan of SplitStatements is inside of, carried from line to line.
    enum class Inside { Text, String, LineComment, BlockComment, Attribute, AttributeText };
    // What SplitStatements carries from line to line.
    struct Scan {
        QByteArray statement; // the statement being collected
        Inside inside = Inside::Text;
        VerilogConditionals conditionals;
        QByteArrayView blockEnd;  // the closing word of the block being read, one statement
        int count = 0;            // the statements completed
        QByteArrayList expanding; // the macros whose text is being read, innermost last
        qint64 macroTextLeft = 0;
    };
    // Reads a line, or a macro's text, into statements; defineGoesOn tells whether it ends in a
    // `define that goes on in the next line.
    void ScanText(const QByteArray& line, Scan& scan, bool& defineGoesOn);
    // Reads the text of the macro name in place of its use; false, reading nothing, for a macro
    // not defined, one that takes arguments, one within its own text, or one past the bounds.
    bool PutMacroInPlace(const QByteArray& name, Scan& scan);
    // Takes the character at i of a string into the statement, or passes over one of a
    // comment or an attribute; the position after it.
    static qsizetype ScanInside(const QByteArray& line, qsizetype i, Inside& inside,
                                QByteArray& statement);
    // Takes the character at i into the statement of a block closed by blockEnd, or ends the
    // block (blockEnd emptied); the position after what it took.
    qsizetype ScanBlock(const QByteArray& line, qsizetype i, QByteArrayView& blockEnd,
                        QByteArray& statement, int& count);
    void CompleteStatement(QByteArray& statement, int& count);
    // Appends the signals of a declaration statement, each with its keyword; false when the
    // statement is to be left out: a range without a value (nothing declared) or names
    // given values (the names declared).
    static bool AppendDeclaration(VerilogModule& module, const QByteArray& statement,
                                  const VerilogParameters& parameters);
    // The width of a cell's port, named or at a position, as a gate primitive or a module read
    // before; 0 when unknown.
    int PortWidth(const QByteArray& cell, const QByteArray& pin, int position) const;
    // Keeps the port order and widths of a module completed, for PortWidth.
    void DefinePorts(const VerilogModule& module);
    // Reports the statement as an illegal line and counts it among those the module leaves
    // out.
    void LeaveOut(VerilogModule& module, const QByteArray& statement);
    QString Text(const QByteArray& bytes) const;

    QString m_strFileName;
    QByteArrayList m_aStatements;
    int m_nErrors = 0;
    // "endcase" and "join" too, so that a statement after a case or fork without "begin" is not
    // taken into it.
    QByteArrayList m_aKeywords{"endmodule", "end", "begin", "endcase", "join"};
    std::vector<VerilogModule> m_aModules;
    // The ports of each module completed, by module name, in file order.
    struct DefinedPorts {
        QByteArrayList order;
        QHash<QByteArray, int> widths;
    };
    QHash<QByteArray, std::vector<DefinedPorts>> m_definedPorts;
    bool m_bUtf8 = true;
    bool m_bOpenFailed = false;
};

} // namespace netlist
