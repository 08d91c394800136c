#pragma once
// The writing stage of the post-processor: the final netlist, wrapped at the line width, and
// the ".err" report of the run.

#include "netlist/postproc/LeftToSimulator.h"

#include <QString>
#include <QStringList>

namespace netlist {

class NetlistReportWriter {
public:
    enum class ReportResult { NotCreated, Written, Incomplete };

    // What the report lists: the errors (announced when there are any), the statements left
    // to the simulator and how many more were only counted, and the listing.
    NetlistReportWriter(const QStringList& errors, const LeftToSimulator& leftToSimulator,
                        const QStringList& listing)
        : m_lstErrors(errors), m_leftToSimulator(leftToSimulator), m_lstListing(listing) {}
    NetlistReportWriter(const NetlistReportWriter&) = delete;
    NetlistReportWriter& operator=(const NetlistReportWriter&) = delete;

    ReportResult WriteReport(const QString& reportPath) const;

    // Writes the lines wrapped at the width; 0, announced, when the netlist could not be
    // written.
    static int WriteNetlist(const QStringList& lines, const QString& outputPath, int width);
    // Announces that the file could not be written, with the reason the last write gave.
    static void AnnounceUnwritten(const QString& path);

private:
    const QStringList& m_lstErrors;
    const LeftToSimulator& m_leftToSimulator;
    const QStringList& m_lstListing;
};

} // namespace netlist
