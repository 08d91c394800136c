#include "kurvel/CKurvelApp.h"
#include "platform/QtMessageService.h"
#include "platform/QtTranslations.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::installQtJapanese(app);
    QApplication::setApplicationName(QStringLiteral("Kurvel"));
    platform::QtMessageService messages;
    platform::setMessageService(&messages);
    kurvel::CKurvelApp kurvel;
    if (!kurvel.InitInstance(QApplication::arguments().mid(1)))
        return 1;
    if (kurvel.EndsAfterStart())
        return 0;
    return app.exec();
}
