/*
 * Keeps the recent-file list in memory and writes each change to the INI file through store. store
 * reloads the file first, so its other sections survive. recentFileActions builds menu actions
 * from the current list.
 */
#include "platform/core/RecentFileList.h"

#include "platform/core/IniDocument.h"

#include <QAction>

#include <algorithm>

namespace platform {

RecentFileList::RecentFileList(std::string iniPath, int size)
    : m_iniPath(std::move(iniPath)), m_size(std::max(size, 0)) {
    IniDocument ini;
    ini.load(m_iniPath);
    for (int i = 0; i < m_size; ++i) {
        const QString path = QString::fromStdString(ini.readString(Section, keyOf(i), ""));
        if (!path.isEmpty() && !m_files.contains(path))
            m_files.append(path);
    }
}

std::string RecentFileList::keyOf(int index) {
    return "File" + std::to_string(index + 1);
}

bool RecentFileList::add(const QString& path) {
    // Nothing to store counts as success, so the caller reports no failure.
    if (path.isEmpty() || m_size == 0)
        return true;
    m_files.removeAll(path);
    m_files.prepend(path);
    if (m_files.size() > m_size)
        m_files.resize(m_size);
    return store();
}

bool RecentFileList::remove(const QString& path) {
    return m_files.removeAll(path) == 0 || store();
}

bool RecentFileList::store() const {
    // The other sections of the file belong to the program; a file that cannot be read is
    // left alone rather than rewritten without them.
    IniDocument ini;
    if (!ini.load(m_iniPath))
        return false;
    // Slots past the end of the list are deleted, so entries that have dropped out do not come
    // back on the next load.
    for (int i = 0; i < m_size; ++i) {
        if (i < m_files.size())
            ini.writeString(Section, keyOf(i), m_files[i].toStdString());
        else
            ini.deleteKey(Section, keyOf(i));
    }
    return ini.save(m_iniPath);
}

QList<QAction*> recentFileActions(const RecentFileList& list, int firstId, QObject* parent,
                                  const std::function<void(const QString&)>& open) {
    QList<QAction*> actions;
    const QStringList& files = list.files();
    if (files.isEmpty()) {
        auto* placeholder = new QAction(QStringLiteral("最近使ったﾌｧｲﾙ"), parent);
        placeholder->setObjectName(QString::number(firstId));
        placeholder->setEnabled(false);
        actions.append(placeholder);
    }
    for (int i = 0; i < files.size(); ++i) {
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(files[i]), parent);
        action->setObjectName(QString::number(firstId + i));
        const QString path = files[i];
        // The lambda keeps its own copy of the path, so the action opens the file it was built for
        // even after the list changes; each action is owned by parent.
        QObject::connect(action, &QAction::triggered, parent, [open, path] { open(path); });
        actions.append(action);
    }
    return actions;
}

} // namespace platform
