/*
 * Starts the Qt application with Japanese translations and a message service, hands the arguments
 * after the program name to CVelkorApp, and runs the event loop unless start-up failed or already
 * finished the work.
 */
#include "platform/QtMessageService.h"
#include "platform/QtTranslations.h"
#include "velkor/CVelkorApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::installQtJapanese(app);
    QApplication::setApplicationName(QStringLiteral("Velkor"));
    platform::QtMessageService messages;
    platform::setMessageService(&messages);
    velkor::CVelkorApp velkor;
    if (!velkor.InitInstance(QApplication::arguments().mid(1)))
        return 1;
    if (velkor.EndsAfterStart())
        return 0;
    return app.exec();
}
