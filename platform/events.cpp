// The program's events: Qt's handlers only queue them, in arrival order; doEvents and WinMain's
// loop hand them to the program's handlers one at a time.
#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>

#include "platform/internal.h"
#include "platform/test_hooks.h"
#include "platform/testing.h"

namespace platform {

namespace detail {

namespace {

struct ProgramEvent {
    int id;
    int event;
};

std::deque<ProgramEvent> queue;
bool closeQueued = false;
bool mainClosed = false;
int mainId = 0;

using Clock = std::chrono::steady_clock;
// Qt is pumped at most this often from doEvents, which the run loop calls after every iteration.
constexpr auto pumpInterval = std::chrono::milliseconds(2);
Clock::time_point lastPump;

void pump(Clock::time_point now) {
    lastPump = now;
    ensureApp();
    refreshDirty(false);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// A click counts only on a control that is shown and enabled, as are the controls around it.
bool takesClicks(const Control& c) {
    for (const Control* k = &c; k; k = control(k->parent)) {
        if (!k->enabled) return false;
        if (!k->visible && k->parent != 0) return false;
    }
    return c.visible;
}

// Hands the first event whose control still exists to its handler; false when none was handed.
bool dispatchOne() {
    while (!queue.empty()) {
        const ProgramEvent ev = queue.front();
        queue.pop_front();
        Control* c = live(ev.id);
        if (!c) continue;  // dropped with its destroyed control
        switch (ev.event) {
        case w32HClick: {
            const Handler h = c->onClick;
            if (!h || !takesClicks(*c)) continue;
            h(ev.id, w32HClick, {});
            return true;
        }
        case w32HPaint: {
            const Handler h = c->onPaint;
            if (!h) continue;
            h(ev.id, w32HPaint, {0, 0, c->surface.width, c->surface.height});
            return true;
        }
        case w32HClose: {
            closeQueued = false;
            if (const Handler h = c->onClose) h(ev.id, w32HClose, {});
            // Whatever the handler did, the window goes, with everything on it.
            destroyTree(ev.id);
            if (ev.id == mainId || mainId == 0) mainClosed = true;
            return true;
        }
        default: continue;
        }
    }
    return false;
}

}  // namespace

void enqueue(int id, int event) { queue.push_back({id, event}); }

void enqueueClose(int id) {
    if (closeQueued) return;
    closeQueued = true;
    enqueue(id, w32HClose);
}

// A window has at most one paint pending, however often it was exposed meanwhile.
void enqueuePaints() {
    for (auto& c : allControls()) {
        if (!c || c->destroyed || c->controlClass != WINDOW || !c->onPaint || !c->visible) continue;
        const int id = c->id;
        if (std::none_of(queue.begin(), queue.end(),
                         [id](const ProgramEvent& e) { return e.id == id && e.event == w32HPaint; }))
            enqueue(id, w32HPaint);
    }
}

}  // namespace detail

using detail::Control;

void setHandler(int id, int event, Handler handler) {
    Control* c = detail::live(id);
    if (!c) return;
    switch (event) {
    case w32HClick: c->onClick = handler; break;
    case w32HPaint: c->onPaint = handler; break;
    case w32HClose: c->onClose = handler; break;
    default: break;
    }
}

void doEvents(int /*id*/) {
    if (detail::testHooks && detail::testHooks->onDoEvents) [[unlikely]]
        detail::testHooks->onDoEvents();
    const auto now = detail::Clock::now();
    if (now - detail::lastPump >= detail::pumpInterval) detail::pump(now);
    detail::dispatchOne();
}

void WinMain(int mainWindow, int /*showMode*/) {
    Control* main = detail::live(mainWindow);
    if (!main) return;
    detail::mainId = mainWindow;
    main->visible = true;
    main->widget->show();
    detail::enqueuePaints();

    while (!detail::mainClosed) {
        detail::pump(detail::Clock::now());
        if (detail::dispatchOne()) continue;
        detail::refreshNow();
        if (detail::testHooks && detail::testHooks->onIdle) [[unlikely]] {
            detail::testHooks->onIdle();
        } else {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }

    for (auto& c : detail::allControls())
        if (c && !c->destroyed && c->parent == 0) detail::destroyTree(c->id);
    detail::queue.clear();
}

namespace testing {

void click(int id) {
    Control* c = detail::live(id);
    if (!c || !detail::takesClicks(*c)) return;
    switch (c->controlClass) {
    case PUSHBUTTON:
    case RADIO:
    case CHECKBOX: static_cast<QAbstractButton*>(c->widget.data())->click(); break;
    default: detail::enqueue(id, w32HClick); break;
    }
}

void requestClose() {
    int id = detail::mainId;
    if (!id)
        for (auto& c : detail::allControls())
            if (c && !c->destroyed && c->parent == 0 && c->controlClass == WINDOW) {
                id = c->id;
                break;
            }
    Control* c = detail::live(id);
    if (!c) return;
    QCloseEvent e;
    QCoreApplication::sendEvent(c->widget, &e);
}

int pendingEvents() { return static_cast<int>(detail::queue.size()); }

void setDoEventsHook(std::function<void()> hook) { Hooks().onDoEvents = std::move(hook); }
void setIdleHook(std::function<void()> hook) { Hooks().onIdle = std::move(hook); }

}  // namespace testing

}  // namespace platform
