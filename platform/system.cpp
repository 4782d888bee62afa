// The desktop's services: the beep, opening a document, the system colours.
#include <QApplication>
#include <QDesktopServices>
#include <QPalette>
#include <QUrl>

#include <filesystem>

#include "platform/internal.h"
#include "platform/test_hooks.h"
#include "platform/testing.h"

namespace platform {

using detail::testHooks;

void Beep(int /*soundType*/) {
    detail::ensureApp();
    if (testHooks) [[unlikely]]
        ++testHooks->beeps;
    QApplication::beep();
}

int shellExecute(const std::string& verb, const std::string& file, int /*showMode*/) {
    if (testHooks) [[unlikely]]
        testHooks->documentsOpened.push_back(verb + " " + file);
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::absolute(file, ec);
    if (ec || !std::filesystem::exists(path, ec)) return 2;  // file not found: nothing happens
    // The offscreen platform has no desktop to open a document with.
    if (verb == "open" && !detail::offscreen())
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())));
    return 33;
}

Colour getSysColor(int index) {
    switch (index) {
    // X keeps no desktop colour that a program could ask for: a fixed deep blue (red 0, green 78,
    // blue 152) stands for it.
    case COLOR_BACKGROUND: return 0x984E00;
    case COLOR_BTNFACE: {
        detail::ensureApp();
        const QColor c = QApplication::palette().color(QPalette::Button);
        return detail::fromRgb(c.red(), c.green(), c.blue());
    }
    default: return 0xC0C0C0;
    }
}

namespace testing {

int beepCount() { return Hooks().beeps; }
std::vector<std::string> shellExecuteCalls() { return Hooks().documentsOpened; }

}  // namespace testing

}  // namespace platform
