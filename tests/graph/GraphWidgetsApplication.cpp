#include "tests/support/TestApplication.h"

#include <QApplication>

namespace {

// The dialogs under test share one application for the whole run.
[[maybe_unused]] testing::Environment* const kQt =
    testing::AddGlobalTestEnvironment(new ApplicationEnvironment<QApplication>);

} // namespace
