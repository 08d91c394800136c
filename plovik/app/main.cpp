// The waveform viewer: one window; the whole command line names a data file to open.

#include "platform/core/Messages.h"
#include "platform/widgets/QtMessageService.h"
#include "platform/widgets/QtTranslations.h"
#include "platform/widgets/SaveWaitCursor.h"
#include "plovik/app/PlovikWindow.h"
#include "plovik/core/PlovikState.h"
#include "plovik/core/SettingsFile.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    platform::installQtJapanese(app);
    platform::QtMessageService messageBoxes;
    platform::setMessageService(&messageBoxes);
    const platform::SaveWaitCursor saveWaitCursor;

    // All state of the viewer lives in one block for the whole run.
    static plovik::PlovikState state;
    state.IniPath = plovik::SettingsFile::ResolveIniPath();

    plovik::PlovikWindow window(state);
    if (!window.Started())
        return 0;
    window.show();
    const QStringList args = QApplication::arguments().mid(1);
    if (!args.isEmpty())
        window.OpenNamedFile(args.join(QLatin1Char(' ')).toStdString());
    return app.exec();
}
