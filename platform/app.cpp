// The one QApplication, made the first time the layer needs it; no command line is read.
#include <QApplication>
#include <QFont>
#include <QStyleFactory>

#include "platform/internal.h"

namespace platform::detail {

namespace {
int appArgc = 1;
char appName[] = "tarnwick";
char* appArgv[] = {appName, nullptr};
}  // namespace

void ensureApp() {
    if (QApplication::instance()) return;
    IgnoreWriteSignals();
    auto* app = new QApplication(appArgc, appArgv);  // lives as long as the process
    if (QStyle* style = QStyleFactory::create("Fusion")) QApplication::setStyle(style);
    // A small interface font, so that every caption fits its control as laid out.
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    app->setFont(font);
}

bool offscreen() {
    ensureApp();
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

}  // namespace platform::detail
