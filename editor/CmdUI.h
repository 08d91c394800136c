#pragma once

// The state an update function gives a command's menu item and toolbar button.
struct CmdUI {
    bool enabled = true;
    bool checkable = false;
    bool checked = false;

    void Enable(bool on) { enabled = on; }
    void SetCheck(bool on) {
        checkable = true;
        checked = on;
    }
};
