// The one QApplication, made the first time the layer needs it; no command line is read.
#include <QApplication>
#include <QFont>
#include <QStyleFactory>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/internal.h"

namespace platform::detail {

namespace {
int appArgc = 1;
char appName[] = "tarnwick";
char* appArgv[] = {appName, nullptr};

std::string Quoted(const char* value) {
    if (!value) return "unset";
    std::string quoted(1, '"');
    quoted.append(value).push_back('"');
    return quoted;
}

// Qt's messages while the application is being made, passed on once it stands.
struct Message {
    QtMsgType type;
    std::string category;
    QString text;
};
std::vector<Message> held;

// While the application is being made, Qt's only fatal message is that no window system could be
// reached. That is said in one line and the program ends with status 1; Qt's own advice to
// reinstall, and the abort after it, would mislead, and so would the warnings on the way there.
void StartingHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        held.push_back({type, context.category ? context.category : "", text});
        return;
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::string line = "tarnwick: no display could be opened (tried the window system ";
    line.append(Quoted(platform && *platform ? platform : "xcb"))
        .append(" with DISPLAY ")
        .append(Quoted(std::getenv("DISPLAY")))
        .append(")\n");
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
    ::_exit(1);
}
}  // namespace

void ensureApp() {
    if (QApplication::instance()) return;
    CatchWriteSignals();
    const QtMessageHandler previous = qInstallMessageHandler(StartingHandler);
    auto* app = new QApplication(appArgc, appArgv);  // lives as long as the process
    qInstallMessageHandler(previous);
    for (const Message& m : held)
        qt_message_output(m.type, QMessageLogContext(nullptr, 0, nullptr, m.category.c_str()), m.text);
    held.clear();
    WatchForLostWindows();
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
