#pragma once
// A QApplication for the whole run of a widget test program, deleted at its end; register it
// once with testing::AddGlobalTestEnvironment(new QtAppEnvironment).

#include "TestApplication.h"

#include <QApplication>

#include <gtest/gtest.h>

class QtAppEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance())
            return;
        ensureApplication<QApplication>();
        m_app = QCoreApplication::instance();
    }
    void TearDown() override {
        delete m_app;
        m_app = nullptr;
    }

private:
    QCoreApplication* m_app = nullptr;
};
