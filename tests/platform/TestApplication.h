#pragma once
// The one Qt application object of a test program: QGuiApplication for painting tests,
// QApplication for widget tests. It runs on the offscreen platform unless the environment
// chooses another, and lives until the program ends.

#include <QCoreApplication>
#include <QtGlobal>

template <class App> void ensureApplication() {
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "suite_tests";
    static char* argv[] = {name, nullptr};
    new App(argc, argv);
}
