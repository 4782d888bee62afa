// The layer's own bookkeeping over Qt: one record per control id. Used only inside platform/;
// the shell never includes this header.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit.h"

namespace platform::detail {

struct Control {
    int id = 0;
    int controlClass = 0;
    int parent = 0;
    std::uint32_t style = 0, exStyle = 0;
    QPointer<QWidget> widget;  // null once destroyed
    bool destroyed = false;

    // Cached state: answered without asking Qt, and still valid after destruction.
    std::string text;
    bool textPending = false;  // a label's text not yet handed to Qt
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    bool hasBackColour = false;
    Colour backColour = 0;

    Handler onClick = nullptr, onPaint = nullptr, onClose = nullptr;

    // Windows only: the client area's pixels and the frame around them.
    QImage pixels;
    QImage shown;  // a 24-bit window's pixels as the screen takes them
    Surface surface;
    int frame = 0;
};

// The QApplication, made on first need.
void ensureApp();
// From then on a top-level window that another X client destroys is closed as through its title bar.
void WatchForLostWindows();
// A write past the file-size limit or into a closed pipe fails instead of ending the program.
// Called once as the layer readies itself.
void CatchWriteSignals();
bool offscreen();

Control* control(int id);  // null for ids never made
Control* live(int id);     // null for ids never made or destroyed
std::vector<std::unique_ptr<Control>>& allControls();

// Program events.
void enqueue(int id, int event);
void enqueueClose(int id);
void enqueuePaints();  // a paint for each window with a paint handler

// Destroys a window with everything on it; later calls on these ids do nothing.
void destroyTree(int id);

// Drawing.
void attachSurface(Control& c, int width, int height);
void clearSurface(Control& c, Colour colour);
void refreshDirty(bool force);
// Everything that waits for the next refresh (texts, changed pixels, shown and hidden controls) on
// the screen now: done before any wait of the layer, since nothing reaches the screen during one.
void refreshNow();

inline Colour fromRgb(int r, int g, int b) {
    return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}

// Texts.
void showText(Control& c);  // hands the control's text to Qt
// Hands the labels' changed texts to Qt; done with every refresh of the screen.
void showPendingTexts();
extern std::vector<int> pendingTexts;  // labels whose text waits for the next refresh

}  // namespace platform::detail
