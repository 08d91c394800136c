#pragma once
// The keys a window binds more than once for the whole window, through its actions or its
// shortcuts: Qt runs none of the commands of such a key.

#include <QAction>
#include <QMap>
#include <QShortcut>
#include <QStringList>
#include <QWidget>

inline QStringList keysBoundTwice(const QWidget& window) {
    QMap<QString, int> bindings;
    for (const QAction* action : window.actions())
        for (const QKeySequence& key : action->shortcuts())
            ++bindings[key.toString()];
    for (const QShortcut* shortcut : window.findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
        ++bindings[shortcut->key().toString()];
    QStringList twice;
    for (auto it = bindings.cbegin(); it != bindings.cend(); ++it)
        if (it.value() > 1)
            twice << it.key();
    return twice;
}
