#pragma once
// The final netlist as the post-processor writes it, line by line: the title line "* ", then
// each line without its trailing white space, cut at blanks to the line width and continued on
// "+" lines ("*+" for comments). A statement is never cut inside a quoted or braced word or its
// end-of-line comment, and the lines of a .control block, the simulator's script, are not cut.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

namespace platform {
class CheckedFile;
}

namespace netlist {

// Appends a comment box framed in "*" at the line width: with bannerSwitch 0 the tool's banner
// heads it; the text is cut into as many lines as it needs.
void appendCommentBox(QStringList& output, const QString& text, int bannerSwitch, int width);

class WrappedNetlistFile {
public:
    // Opens the target; a file is written beside it and put in its place only by Close, so
    // that a failed write leaves the earlier netlist whole.
    WrappedNetlistFile(const QString& path, qsizetype width);
    ~WrappedNetlistFile();
    WrappedNetlistFile(const WrappedNetlistFile&) = delete;
    WrappedNetlistFile& operator=(const WrappedNetlistFile&) = delete;

    // False once anything has failed; further lines are then dropped.
    bool Write(QStringView line);
    // Writes what is left and puts the netlist in place; false when anything failed.
    bool Close();

private:
    bool WritePiece(QStringView prefix, QStringView text);
    bool Flush();

    qsizetype m_width;
    // Writes a device or pipe directly, as it cannot be replaced.
    std::unique_ptr<platform::CheckedFile> m_file;
    QByteArray m_buffer;
    bool m_ok = false;
    // Inside a .control block.
    bool m_control = false;
};

} // namespace netlist
