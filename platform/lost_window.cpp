// A top-level window destroyed by another X client, rather than closed through its title bar,
// ends as a close does. Qt itself goes on as if the window still stood, so its destruction notice
// is watched for here.
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <vector>

#include "platform/internal.h"

namespace platform::detail {

namespace {

class LostWindows : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int kind = event->response_type & 0x7F;
        if (kind == XCB_DESTROY_NOTIFY) {
            const xcb_window_t window = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
            for (auto& c : allControls()) {
                if (!c || c->destroyed || c->parent != 0 || !c->widget) continue;
                if (c->widget->internalWinId() != window) continue;
                lost_.push_back(window);
                enqueueClose(c->id);
            }
            return false;
        }
        // Qt's last requests on a window that is gone fail; that is no news to anyone.
        if (kind == 0) {
            const xcb_window_t resource = reinterpret_cast<const xcb_generic_error_t*>(event)->resource_id;
            return std::find(lost_.begin(), lost_.end(), resource) != lost_.end();
        }
        return false;
    }

private:
    std::vector<xcb_window_t> lost_;
};

}  // namespace

void WatchForLostWindows() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    static LostWindows filter;  // lives as long as the application
    QCoreApplication::instance()->installNativeEventFilter(&filter);
}

}  // namespace platform::detail
