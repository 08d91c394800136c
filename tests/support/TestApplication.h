#pragma once
// The one Qt application object of a test program: QGuiApplication for painting tests,
// QApplication for widget tests. It runs on the offscreen platform unless the environment
// chooses another.

#include <QCoreApplication>
#include <QtGlobal>

#include <gtest/gtest.h>

// Creates the application on first use; it lives until the program ends.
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

// An application for the whole run, deleted at its end; register it once with
// testing::AddGlobalTestEnvironment(new ApplicationEnvironment<QApplication>).
template <class App> class ApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance())
            return;
        ensureApplication<App>();
        m_app = QCoreApplication::instance();
    }
    void TearDown() override {
        delete m_app;
        m_app = nullptr;
    }

private:
    QCoreApplication* m_app = nullptr;
};
