#include "netlist/postproc/NetlistReportWriter.h"

#include "netlist/postproc/WrappedNetlistFile.h"
#include "platform/core/CheckedFile.h"
#include "platform/core/Messages.h"

namespace netlist {

namespace {

const QString kUnableToWrite = QStringLiteral("Unable To Write :");

// Writes texts as UTF-8 in pieces of a bounded size, so that a long list of texts is never
// held a second time as one text.
class ReportWriter {
public:
    explicit ReportWriter(QIODevice& file) : m_file(file) {}

    void Write(const QString& text) {
        m_buffer += text.toUtf8();
        if (m_buffer.size() >= kPieceBytes)
            Flush();
    }
    void Write(const QStringList& texts) {
        for (const QString& text : texts)
            Write(text);
    }
    // Whether every byte was written.
    bool Flush() {
        m_written = m_written && m_file.write(m_buffer) == m_buffer.size();
        m_buffer.clear();
        return m_written;
    }

private:
    static constexpr qsizetype kPieceBytes = 1 << 16;
    QIODevice& m_file;
    QByteArray m_buffer;
    bool m_written = true;
};

} // namespace

NetlistReportWriter::ReportResult
NetlistReportWriter::WriteReport(const QString& reportPath) const {
    // Through the checked writer, like any other output: a report that cannot be written
    // whole leaves the earlier one, and a file of its name the user may not write is refused.
    platform::CheckedFile report(reportPath);
    if (!report.open())
        return ReportResult::NotCreated;
    ReportWriter writer(report);
    if (!m_lstErrors.isEmpty()) {
        platform::messageBox(
            QStringLiteral(
                "ビニング処理中にエラーが発生しました。\nエラー情報ファイル：%1を表示します。")
                .arg(reportPath));
        writer.Write(QStringLiteral("********** ERROR Messages **********\n"));
        writer.Write(m_lstErrors);
    }
    if (!m_leftToSimulator.Listed().isEmpty()) {
        writer.Write(QStringLiteral("********** Left to the Simulator **********\n"));
        writer.Write(m_leftToSimulator.Listed());
        if (m_leftToSimulator.Unlisted() > 0)
            writer.Write(QStringLiteral("... and %1 more statements left to the simulator\n")
                             .arg(m_leftToSimulator.Unlisted()));
    }
    writer.Write(QStringLiteral("********** Listing Messages **********\n"));
    writer.Write(m_lstListing);
    const bool written = writer.Flush() && report.commit();
    return written ? ReportResult::Written : ReportResult::Incomplete;
}

int NetlistReportWriter::WriteNetlist(const QStringList& lines, const QString& outputPath,
                                      int width) {
    WrappedNetlistFile netlist(outputPath, width);
    for (const QString& line : lines) {
        if (!netlist.Write(line))
            break;
    }
    if (!netlist.Close()) {
        AnnounceUnwritten(outputPath);
        return 0;
    }
    return 1;
}

void NetlistReportWriter::AnnounceUnwritten(const QString& path) {
    platform::messageBox(platform::CheckedFile::withLastFailure(kUnableToWrite + path));
}

} // namespace netlist
