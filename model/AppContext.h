#pragma once

#include "model/CellCache.h"
#include "model/ClipboardList.h"
#include "model/CurrentDirList.h"
#include "model/EditorSettings.h"
#include "model/LibPathSets.h"

namespace model {

class EditorProfile;

// The application's shared objects that the model reaches before any window exists: the cell
// cache, the copy-and-paste store, the settings, the library-path sets and the folders of
// opened documents. The editor's application object owns one; tests install their own.
class AppContext {
public:
    AppContext() = default;
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // Start-up: the library-path sets, the warning when the first set names no folder, then
    // the settings.
    void LoadFrom(const EditorProfile& profile);

    CellCache cellCache;
    ClipboardList clipboard;
    EditorSettings settings;
    LibPathSets libPathSets;
    CurrentDirList currentDirs;
};

// The installed context; a default one serves until something else is installed.
AppContext& app();

// Installs context (not owned) as the one app() returns; null restores the default.
void installApp(AppContext* context);

// Installs a context for the lifetime of the guard and restores the previous one after.
class ScopedAppContext {
public:
    ScopedAppContext();
    ~ScopedAppContext();
    ScopedAppContext(const ScopedAppContext&) = delete;
    ScopedAppContext& operator=(const ScopedAppContext&) = delete;
    AppContext& context() { return m_context; }

private:
    AppContext m_context;
    AppContext* m_previous;
};

} // namespace model
