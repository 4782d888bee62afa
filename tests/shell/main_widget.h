// The program's main window as Qt holds it, for tests that act on it as the user or another X
// client would.
#pragma once

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <cstring>

inline QWidget* MainWidget() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle().contains("Tarnwick")) return w;
    return nullptr;
}

// Whether the window tests run on a real X server (Qt's xcb platform).
inline bool OnRealX() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return platform && std::strcmp(platform, "xcb") == 0;
}
