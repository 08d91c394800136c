/*
 * Chooses the AppContext that app() returns: the installed pointer if there is one, otherwise a
 * function-local default made on first use. ScopedAppContext saves the current pointer, installs
 * its own member and restores the saved pointer when destroyed. Guards therefore nest correctly
 * when they are destroyed in reverse order.
 */
#include "model/AppContext.h"

#include "model/CCircuit.h"
#include "model/EditorProfile.h"
#include "platform/core/Messages.h"

namespace model {

namespace {
AppContext* g_installed = nullptr;

AppContext& defaultContext() {
    static AppContext context;
    return context;
}
} // namespace

void AppContext::LoadFrom(const EditorProfile& profile) {
    libPathSets = LibPathSets::Read(profile);
    if (libPathSets.CurrentFolders().isEmpty())
        platform::messageBox(QStringLiteral("ライブラリパスが なにも指定されていません。\n"
                                            "少なくとも基本ライブラリは指定してください。"));
    // The settings are read even after the empty-path warning; the warning does not stop loading.
    settings = profile.ReadSettings();
}

AppContext& app() {
    return g_installed ? *g_installed : defaultContext();
}

void installApp(AppContext* context) {
    g_installed = context;
}

ScopedAppContext::ScopedAppContext() : m_previous(g_installed) {
    // The guard's own member is installed, so app() refers into this guard until it is destroyed.
    g_installed = &m_context;
}

ScopedAppContext::~ScopedAppContext() {
    g_installed = m_previous;
}

} // namespace model
