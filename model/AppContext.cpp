#include "model/AppContext.h"

#include "model/CCircuit.h"

namespace model {

namespace {
AppContext* g_installed = nullptr;

AppContext& defaultContext() {
    static AppContext context;
    return context;
}
} // namespace

AppContext& app() {
    return g_installed ? *g_installed : defaultContext();
}

void installApp(AppContext* context) {
    g_installed = context;
}

ScopedAppContext::ScopedAppContext() : m_previous(g_installed) {
    g_installed = &m_context;
}

ScopedAppContext::~ScopedAppContext() {
    g_installed = m_previous;
}

} // namespace model
