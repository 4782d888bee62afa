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

void Say(const std::string& text) {
    std::string line = text;
    while (!line.empty() && line.back() == '\n') line.pop_back();
    line.push_back('\n');
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
}

// Qt's messages while the application is being made, passed on once it stands.
struct Message {
    QtMsgType type;
    std::string category;
    QString text;
};
std::vector<Message> held;

// What the messages told of the window systems Qt tried: those whose display could not be
// reached, each with the variable that names its display, and whether another one failed for
// some other reason.
struct Unreached {
    std::string platform;
    const char* variable;
};
std::vector<Unreached> unreached;
bool failedOtherwise = false;
const char* displayVariable = nullptr;  // a display just found unreachable, its platform not yet named

// Each window system says in words of its own that it could not reach its display; then Qt names
// the platform it could not start.
void Note(const std::string& category, const QString& text) {
    if (category == "qt.qpa.xcb" && text.startsWith(QLatin1String("could not connect to display"))) {
        displayVariable = "DISPLAY";
        return;
    }
    if (text.startsWith(QLatin1String("Failed to create wl_display"))) {
        displayVariable = "WAYLAND_DISPLAY";
        return;
    }
    if (category != "qt.qpa.plugin") return;
    const bool notLoaded = text.startsWith(QLatin1String("Could not load the Qt platform plugin \""));
    if (!notLoaded && !text.startsWith(QLatin1String("Could not find the Qt platform plugin \""))) return;
    const QString platform = text.section(QLatin1Char('"'), 1, 1);
    if (notLoaded && displayVariable)
        unreached.push_back({platform.toStdString(), displayVariable});
    else
        failedOtherwise = true;
    displayVariable = nullptr;
}

void SayHeld(bool onlyAskedFor) {
    for (const Message& m : held) {
        if (onlyAskedFor && m.type != QtDebugMsg) continue;
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
        Say(qFormatLogMessage(m.type, context, m.text).toStdString());
    }
}

// Qt's fatal message while the application is being made ends the program with status 1, not an
// abort. Where no window system could reach its display, one line says so, and Qt's advice to
// reinstall, with the warnings on the way there, would mislead; otherwise Qt's own words go out as
// it said them. Debug messages go out either way: somebody asked Qt for them.
void StartingHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const std::string category = context.category ? context.category : "";
    if (type != QtFatalMsg) {
        held.push_back({type, category, text});
        Note(category, text);
        return;
    }
    if (!unreached.empty() && !failedOtherwise) {
        SayHeld(true);
        std::string line = "tarnwick: no display could be opened (tried ";
        for (std::size_t i = 0; i < unreached.size(); ++i) {
            if (i > 0) line.append(i + 1 == unreached.size() ? " and " : ", ");
            line.append("the window system ")
                .append(Quoted(unreached[i].platform.c_str()))
                .append(" with ")
                .append(unreached[i].variable)
                .append(" ")
                .append(Quoted(std::getenv(unreached[i].variable)));
        }
        Say(line.append(")"));
    } else {
        SayHeld(false);
        Say("tarnwick: " + text.toStdString());
    }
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
