#pragma once
// Text files that one post-processor run reads, kept so that a file included or searched for
// library sections many times is read from disk once, and a section is found without scanning
// the whole file again.

#include "platform/text/ChunkedFileSource.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace netlist {

class NetlistFileCache {
public:
    struct File {
        QStringList lines;
        bool indexed = false;
        // Lines that begin with ".endl".
        std::vector<qsizetype> endLines;
        // Section header lines (".lib" and exactly one more word) by section name in lower case,
        // in file order.
        QHash<QString, std::vector<qsizetype>> headers;
    };

    // Reads a UTF-8 text file as the netlist's text mode does: one leading byte-order mark and
    // the CR of each CR LF dropped. False when the file cannot be read.
    static bool ReadTextLines(const QString& path, QStringList& lines);
    // The same, handing each line to take as soon as it is read, so that a large file is never
    // held whole; false when the file cannot be read (take may have had some lines by then),
    // and then fault, when given, tells why the reading stopped (None: it did not open).
    static bool ForEachTextLine(const QString& path,
                                const std::function<void(const QString&)>& take,
                                platform::ReadFault* fault = nullptr);

    // The file's lines, read once per cache; nullptr when it cannot be read (not remembered, so a
    // later request tries again).
    File* Load(const QString& path);

    // Why the last Load of the file stopped short; None when it read or did not open.
    platform::ReadFault Fault(const QString& path) const {
        return m_faults.value(path, platform::ReadFault::None);
    }

    // Whether the file has been read into this cache.
    bool Contains(const QString& path) const { return m_files.contains(path); }

    // The file's section index, built on first use.
    static void IndexSections(File& file);

private:
    QHash<QString, std::shared_ptr<File>> m_files;
    QHash<QString, platform::ReadFault> m_faults;
};

} // namespace netlist
