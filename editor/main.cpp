/*
 * Starts the Qt application with the Japanese translations and a message service, keeps a
 * SaveWaitCursor for the whole run, and runs the editor between InitInstance and ExitInstance,
 * returning the event loop's exit code.
 */
#include "editor/CCirvoApp.h"
#include "platform/core/Messages.h"
#include "platform/widgets/QtMessageService.h"
#include "platform/widgets/QtTranslations.h"
#include "platform/widgets/SaveWaitCursor.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    platform::installQtJapanese(qapp);
    QApplication::setApplicationName(QStringLiteral("cirvo"));
    QApplication::setOrganizationName(QStringLiteral("Orvalis"));
    platform::QtMessageService messageService;
    platform::setMessageService(&messageService);
    const platform::SaveWaitCursor saveWaitCursor;

    editor::CCirvoApp app;
    QStringList args = QApplication::arguments();
    // The program path is dropped, so only the user's arguments reach InitInstance.
    args.removeFirst();
    if (!app.InitInstance(args))
        return 1;
    const int code = QApplication::exec();
    app.ExitInstance();
    platform::setMessageService(nullptr);
    return code;
}
