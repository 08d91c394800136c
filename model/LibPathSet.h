#pragma once

#include <QString>
#include <QStringList>

namespace model {

// A named list of library folders, searched in order for referenced cells.
class LibPathSet {
public:
    LibPathSet() = default;
    LibPathSet(QString name, QStringList folders)
        : m_strName(std::move(name)), m_listFolders(std::move(folders)) {}

    // A set gets this name until the profile or the dialog names it.
    QString m_strName = QStringLiteral("Lib Path :");
    QStringList m_listFolders;

    friend bool operator==(const LibPathSet&, const LibPathSet&) = default;
};

} // namespace model
