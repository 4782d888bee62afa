// Controls by id: creation, captions, visibility, enabled and check states, backgrounds,
// geometry, and destruction with the main window. State the shell reads back is cached per
// control, so unchanged settings cost no Qt call and destroyed controls still answer isChecked.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>

#include "platform/internal.h"
#include "platform/test_hooks.h"
#include "platform/testing.h"
#include "platform/widgets.h"

#include <algorithm>

namespace platform {

namespace detail {

namespace {
std::vector<std::unique_ptr<Control>> registry(1);  // id 0 is never a control
std::uint32_t windowStyle = 0, windowExStyle = 0;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// A top-level window is given by its outer size: a frame of 4 pixels on each side and a title
// bar of 30 are taken off for its client area, whatever the window manager draws around it.
constexpr int topFrameWidth = 8, topFrameHeight = 34;

int childFrame(std::uint32_t style, std::uint32_t exStyle) {
    const bool dlg = style & WS_DLGFRAME, edge = exStyle & WS_EX_STATICEDGE;
    return dlg ? (edge ? 2 : 3) : (edge ? 1 : 0);
}

// A control fills its rectangle from its own background role: a label from Window, a button,
// radio or check box from Button.
void paintBackground(QWidget* w, Colour colour) {
    QPalette pal = w->palette();
    pal.setColor(w->backgroundRole(), QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    w->setPalette(pal);
}
}  // namespace

std::vector<int> pendingTexts;

void showText(Control& c) {
    if (testHooks) [[unlikely]]
        ++testHooks->textUpdates;
    const QString q = qs(c.text);
    switch (c.controlClass) {
    case WINDOW:
        if (!c.widget->parentWidget()) c.widget->setWindowTitle(q);
        break;
    case PUSHBUTTON:
    case RADIO:
    case CHECKBOX: static_cast<QAbstractButton*>(c.widget.data())->setText(q); break;
    case GROUP: static_cast<QGroupBox*>(c.widget.data())->setTitle(q); break;
    case LTEXT: static_cast<QLabel*>(c.widget.data())->setText(q); break;
    default: break;  // a bitmap control shows no caption
    }
}

void showPendingTexts() {
    for (int id : pendingTexts) {
        Control* c = live(id);
        if (!c) continue;  // destroyed meanwhile: nothing left to show it
        c->textPending = false;
        showText(*c);
    }
    pendingTexts.clear();
}

std::vector<std::unique_ptr<Control>>& allControls() { return registry; }

Control* control(int id) {
    return id > 0 && static_cast<std::size_t>(id) < registry.size() ? registry[static_cast<std::size_t>(id)].get()
                                                                      : nullptr;
}

Control* live(int id) {
    Control* c = control(id);
    return c && !c->destroyed && c->widget ? c : nullptr;
}

void destroyTree(int id) {
    Control* root = control(id);
    if (!root || root->destroyed) return;
    // Children first in the bookkeeping; Qt deletes the child widgets with their parent.
    for (auto& c : registry) {
        if (!c || c->destroyed) continue;
        int p = c->id;
        while (p && p != id) p = control(p)->parent;
        if (p != id) continue;
        c->destroyed = true;
        if (c->id < surfaceSlots) surfaces[c->id] = nullptr;
    }
    QWidget* w = root->widget;
    root->widget = nullptr;
    delete w;
}

}  // namespace detail

using detail::Control;
using detail::live;

void setClassDefaults(int controlClass, std::uint32_t style, std::uint32_t exStyle) {
    if (controlClass != WINDOW) return;
    detail::windowStyle = style;
    detail::windowExStyle = exStyle;
}

int createEx(int controlClass, const std::string& caption, int parent, int x, int y, int width, int height,
             std::uint32_t style, std::uint32_t exStyle) {
    if (controlClass < WINDOW || controlClass > BITMAP) return 0;
    detail::ensureApp();
    Control* parentControl = nullptr;
    if (parent != 0 && !(parentControl = live(parent))) return 0;
    if (controlClass != WINDOW && !parentControl) return 0;

    auto c = std::make_unique<Control>();
    c->id = static_cast<int>(detail::registry.size());
    c->controlClass = controlClass;
    c->parent = parent;
    c->style = style;
    c->exStyle = exStyle;
    if (controlClass == WINDOW) {
        c->style |= detail::windowStyle;
        c->exStyle |= detail::windowExStyle;
    }
    c->text = caption;

    QWidget* parentWidget = parentControl ? parentControl->widget.data() : nullptr;
    QWidget* w = detail::makeWidget(*c, parentWidget, detail::qs(caption));
    if (!w) return 0;
    c->widget = w;

    if (controlClass == WINDOW && !parentWidget) {
        // Fixed size with title, system menu, minimize and close, and no maximize.
        w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint);
        const int cw = std::max(1, width - detail::topFrameWidth), ch = std::max(1, height - detail::topFrameHeight);
        w->setFixedSize(cw, ch);
        if (x != CW_USEDEFAULT && y != CW_USEDEFAULT) w->move(x, y);
        detail::attachSurface(*c, cw, ch);
    } else if (controlClass == WINDOW) {
        c->frame = detail::childFrame(c->style, c->exStyle);
        w->setGeometry(x, y, width, height);
        detail::attachSurface(*c, std::max(1, width - 2 * c->frame), std::max(1, height - 2 * c->frame));
        // A child window stays hidden until it is opened.
        c->visible = false;
        w->hide();
    } else {
        // Controls paint their own rectangle in the button face colour until given another.
        w->setAutoFillBackground(true);
        detail::paintBackground(w, getSysColor(COLOR_BTNFACE));
        w->setGeometry(x, y, width, height);
        w->show();
    }

    const int id = c->id;
    detail::registry.push_back(std::move(c));
    return id;
}

void openWindow(int id, int /*showMode*/) {
    if (Control* c = live(id)) {
        c->visible = true;
        c->widget->show();
    }
}

void moveZOrder(int id, int /*position*/) {
    if (Control* c = live(id)) c->widget->raise();
}

void setWindowBackColor(int id, Colour colour) {
    Control* c = live(id);
    if (!c) return;
    if (c->controlClass == WINDOW) {
        // A window is cleared to its background at once.
        c->hasBackColour = true;
        c->backColour = colour;
        detail::clearSurface(*c, colour);
        return;
    }
    if (c->hasBackColour && c->backColour == colour) return;
    c->hasBackColour = true;
    c->backColour = colour;
    detail::paintBackground(c->widget, colour);
}

void setText(int id, const std::string& text) {
    Control* c = live(id);
    if (!c || c->text == text) return;
    c->text = text;
    if (c->controlClass == LTEXT) {
        // A label's text changes as often as every iteration, and each change costs Qt more than
        // an iteration of a small pond: it goes to Qt with the next refresh of the screen.
        if (!c->textPending) {
            c->textPending = true;
            detail::pendingTexts.push_back(id);
        }
        return;
    }
    detail::showText(*c);
}

void setVisible(int id, bool visible) {
    Control* c = live(id);
    if (!c || c->visible == visible) return;
    c->visible = visible;
    c->widget->setVisible(visible);
}

void setVisible(const std::vector<int>& ids, bool visible) {
    for (int id : ids) setVisible(id, visible);
}

void setEnable(int id, bool enabled) {
    Control* c = live(id);
    if (!c || c->enabled == enabled) return;
    c->enabled = enabled;
    c->widget->setEnabled(enabled);
}

void setEnable(const std::vector<int>& ids, bool enabled) {
    for (int id : ids) setEnable(id, enabled);
}

void setCheck(int id, bool checked) {
    Control* c = live(id);
    if (!c || (c->controlClass != RADIO && c->controlClass != CHECKBOX)) return;
    auto* b = static_cast<QAbstractButton*>(c->widget.data());
    if (c->controlClass == RADIO && !checked) {
        // Qt will not clear the checked radio of an exclusive group; the toolkit may.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    } else {
        b->setChecked(checked);
    }
    c->checked = checked;
}

bool isChecked(int id) {
    const Control* c = detail::control(id);
    return c && c->checked;
}

ClientRect getClientRect(int id) {
    const ClientSize s = getClientSize(id);
    return {0, 0, s.width, s.height, s.width - 1, s.height - 1};
}

ClientSize getClientSize(int id) {
    Control* c = live(id);
    if (!c) return {};
    if (c->controlClass == WINDOW) return {0, 0, c->surface.width, c->surface.height};
    return {0, 0, c->widget->width(), c->widget->height()};
}

namespace testing {

std::string getText(int id) {
    const Control* c = detail::control(id);
    return c ? c->text : std::string();
}

bool isVisible(int id) {
    const Control* c = live(id);
    return c && c->visible;
}

bool isEnabled(int id) {
    const Control* c = live(id);
    return c && c->enabled;
}

int textUpdates() { return Hooks().textUpdates; }

void handOverTexts() { detail::showPendingTexts(); }

std::string shownText(int id) {
    const Control* c = live(id);
    if (!c) return {};
    switch (c->controlClass) {
    case WINDOW: return c->widget->parentWidget() ? std::string() : c->widget->windowTitle().toStdString();
    case PUSHBUTTON:
    case RADIO:
    case CHECKBOX: return static_cast<QAbstractButton*>(c->widget.data())->text().toStdString();
    case GROUP: return static_cast<QGroupBox*>(c->widget.data())->title().toStdString();
    case LTEXT: return static_cast<QLabel*>(c->widget.data())->text().toStdString();
    default: return {};
    }
}

}  // namespace testing

}  // namespace platform
