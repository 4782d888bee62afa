// The program's main window as Qt holds it, for tests that act on it as the user or another X
// client would.
#pragma once

#include <QApplication>
#include <QWidget>

inline QWidget* MainWidget() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle().contains("Tarnwick")) return w;
    return nullptr;
}
