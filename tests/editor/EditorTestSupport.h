/*
 * Provides a Google Test fixture that runs the editor application against its own settings file in
 * a temporary folder, with scripted message boxes, a fixed clock and user identity, and every
 * modal dialog routed to a callback the test sets. SetUp installs the platform services and writes
 * one library path naming the temporary folder before it builds the application, so start-up sees
 * both. TearDown destroys the application before it removes the services. The helpers copy
 * fixtures into that folder, write a one-wire cell, size and draw the main window, read files back
 * and send mouse events.
 */
#pragma once

#include "editor/CCirvoApp.h"
#include "editor/CCirvoDoc.h"
#include "editor/CCirvoView.h"
#include "editor/CMainFrame.h"
#include "model/EditorProfile.h"
#include "model/LogicalRect.h"
#include "platform/core/ScriptedMessages.h"
#include "platform/core/SystemInfo.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/TestApplication.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace model {
// Google Test finds this overload by argument-dependent lookup in namespace model, so a failed
// rectangle comparison prints the four edges instead of raw bytes.
inline void PrintTo(const LogicalRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
} // namespace model

namespace editor {

// An application with its own settings file in a temporary folder, scripted message boxes,
// a fixed clock and dialogs answered by the test.
class EditorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureApplication<QApplication>(); }

    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The services go in before the application is built, so its constructor and start-up
        // already use the scripted boxes and the fixed clock.
        platform::setMessageService(&m_messages);
        platform::setSystemInfo(&m_system);
        // NumLib 1 with Lib0 naming the temporary folder makes that folder the only library
        // folder, so fixtures copied into it are found as library cells.
        model::EditorProfile profile(m_dir.filePath(QStringLiteral("cirvo.ini")));
        profile.WriteInt(QStringLiteral("LibPath"), QStringLiteral("NumLib"), 1);
        profile.WriteString(QStringLiteral("LibPath"), QStringLiteral("Lib0"), Folder());
        m_app = std::make_unique<CCirvoApp>(profile.Path());
        // With no answer set, the dialog is rejected at once, so a test that expects no dialog
        // never waits on one.
        m_app->execDialogHook = [this](QDialog& dialog) {
            return m_answerDialog ? m_answerDialog(dialog) : int(QDialog::Rejected);
        };
    }

    void TearDown() override {
        // Reset first, while the services it may still call during destruction are installed.
        m_app.reset();
        platform::setSystemInfo(nullptr);
        platform::setMessageService(nullptr);
    }

    QString Folder() const { return m_dir.path() + QChar('/'); }

    // Copies a fixture into the temporary folder and returns the copy's path.
    QString Fixture(const QString& name, const QString& as = {}) {
        const QString target = Folder() + (as.isEmpty() ? name : as);
        // QFile::copy leaves an existing target as it is, so copying to a name already present
        // keeps the earlier file.
        QFile::copy(QStringLiteral(TEST_DATA_DIR "/") + name, target);
        // Owner read and write, whatever the fixture's own bits, so the editor can save over the
        // copy.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    // A document whose cell holds one wire from (0, 0) to (100, 0).
    std::unique_ptr<CCirvoDoc> OpenWireDocument() {
        const QString path = Folder() + QStringLiteral("w.trz");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("Schema Wire {0 0} {100 0} \n");
        file.close();
        auto doc = std::make_unique<CCirvoDoc>(*m_app);
        // EXPECT rather than ASSERT because the function returns a value; the document is returned
        // even if opening failed.
        EXPECT_TRUE(doc->OnOpenDocument(path));
        return doc;
    }
    // The example design copied into design/ (writable, as a user's copy is), and an empty
    // sim/ beside it.
    void CopyExampleDesign() {
        const QDir design(QStringLiteral(EXAMPLES_DIR "/cirvo/design"));
        QDir(Folder()).mkpath(QStringLiteral("design"));
        QDir(Folder()).mkpath(QStringLiteral("sim"));
        for (const QString& name : design.entryList(QDir::Files)) {
            const QString copy = Folder() + QStringLiteral("design/") + name;
            QFile::copy(design.filePath(name), copy);
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        }
    }

    // The program's main window at a fixed size, its active view drawn.
    static CCirvoView* ShowMainWindow(CCirvoApp& app) {
        CMainFrame* frame = app.MainFrame();
        // Fixed sizes keep the mapping from logical to device points the same on every run, which
        // the pixel samples rely on.
        frame->resize(900, 700);
        CCirvoView* view = frame->ActiveView();
        view->parentWidget()->resize(640, 480);
        QApplication::processEvents();
        view->RenderScreenImage();
        return view;
    }

    static QString ReadText(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }

    QTemporaryDir m_dir;
    platform::ScriptedMessages m_messages;
    platform::FixedSystemInfo m_system{QDateTime(QDate(2024, 2, 3), QTime(14, 5, 9)),
                                       QStringLiteral("alice"), QStringLiteral("bench")};
    std::unique_ptr<CCirvoApp> m_app;
    std::function<int(QDialog&)> m_answerDialog;
};

inline void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, const QPoint& pos,
                      Qt::KeyboardModifiers modifiers = {}) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button;
    // A move is sent with no button, even between a press and its release, so every drag here is a
    // press, bare moves and a release.
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

} // namespace editor
