#pragma once
// Shared pieces of the viewer program tests: the application object, a state whose settings
// file lies in a temporary folder, and a window whose dialogs are answered by the test.

#include "platform/core/ScriptedMessages.h"
#include "plovik/app/DataDisplayDialog.h"
#include "plovik/app/PlovikDialog.h"
#include "plovik/app/PlovikWindow.h"
#include "plovik/core/PlovikState.h"
#include "tests/support/TestApplication.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

namespace plovik::test {

inline std::string AppData(const std::string& name) {
    return std::string(TEST_DATA_DIR) + "/app/" + name;
}

// Data display: select every curve of the page, then close.
inline int AcceptDataDisplay(QDialog& d) {
    if (auto* display = qobject_cast<DataDisplayDialog*>(&d)) {
        display->Command(850);
        display->Command(PlovikDialog::FinishButton);
    }
    return d.result();
}

// Runs the event loop a while, as the program does between the user's actions: the view
// draws anew from there after a resize, and events held during a drawing arrive.
inline void Settle() {
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

// A state and its window; every dialog goes to answer(), which returns its result.
struct AppFixture {
    AppFixture() {
        ensureApplication<QApplication>();
        state = std::make_unique<PlovikState>();
        state->IniPath = Temp("Plovik.ini");
        window = std::make_unique<PlovikWindow>(*state);
        window->SetDialogRunner([this](QDialog& d) { return answer(d); });
        window->resize(800, 600);
    }
    ~AppFixture() {
        window.reset();
        state.reset();
    }
    std::string Temp(const std::string& name) const {
        return dir.path().toStdString() + "/" + name;
    }

    QTemporaryDir dir;
    std::unique_ptr<PlovikState> state;
    std::unique_ptr<PlovikWindow> window;
    std::function<int(QDialog&)> answer = [](QDialog&) { return 1; };
};

} // namespace plovik::test
