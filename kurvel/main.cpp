#include "CKurvelApp.h"
#include "platform/QtMessageService.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kurvel"));
    platform::QtMessageService messages;
    platform::setMessageService(&messages);
    CKurvelApp kurvel;
    if (!kurvel.InitInstance(QApplication::arguments().mid(1)))
        return 1;
    if (kurvel.EndsAfterStart())
        return 0;
    return app.exec();
}
