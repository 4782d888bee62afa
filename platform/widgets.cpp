// Qt widgets for the control classes. Qt's handlers only note program events in the queue;
// the program's handlers run from doEvents and WinMain alone.
#include "platform/widgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QPaintEvent>
#include <QRadioButton>

#include <cstdint>

#include "platform/internal.h"

namespace platform::detail {

namespace {

// A 24-bit window's pixels as the screen's 32-bit ones: Qt's own conversion takes several times
// longer than this loop, on every paint.
const QImage& shownPixels(Control& c) {
    if (c.pixels.format() != QImage::Format_BGR888) return c.pixels;
    if (c.shown.size() != c.pixels.size()) c.shown = QImage(c.pixels.size(), QImage::Format_RGB32);
    for (int y = 0; y < c.pixels.height(); ++y) {
        const std::uint8_t* from = c.pixels.constScanLine(y);
        auto* to = reinterpret_cast<std::uint32_t*>(c.shown.scanLine(y));
        for (int x = 0; x < c.pixels.width(); ++x, from += 3)
            to[x] = 0xFF000000u | from[0] | (static_cast<std::uint32_t>(from[1]) << 8) |
                    (static_cast<std::uint32_t>(from[2]) << 16);
    }
    return c.shown;
}

void paintPixels(QWidget* w, int id, const QRect& area) {
    Control* c = live(id);
    if (!c) return;
    QPainter p(w);
    const int f = c->frame;
    // A refresh asks for the client area alone; the frame is drawn when the system asks for it.
    if (f > 0 && !QRect(f, f, c->surface.width, c->surface.height).contains(area)) {
        // Raised dialog frame, or a static edge inside one pixel of frame.
        const QRect r = w->rect();
        const QColor light(0xDF, 0xDF, 0xDF), white(0xFF, 0xFF, 0xFF), shadow(0x80, 0x80, 0x80),
            dark(0x40, 0x40, 0x40), face(0xC0, 0xC0, 0xC0);
        auto ring = [&](int i, const QColor& topLeft, const QColor& bottomRight) {
            const QRect q = r.adjusted(i, i, -i, -i);
            p.setPen(topLeft);
            p.drawLine(q.topLeft(), q.topRight());
            p.drawLine(q.topLeft(), q.bottomLeft());
            p.setPen(bottomRight);
            p.drawLine(q.bottomLeft(), q.bottomRight());
            p.drawLine(q.topRight(), q.bottomRight());
        };
        if (f == 3) {
            ring(0, light, dark);
            ring(1, white, shadow);
            ring(2, face, face);
        } else if (f == 2) {
            ring(0, white, dark);
            ring(1, shadow, white);
        } else {
            ring(0, shadow, white);
        }
    }
    p.drawImage(f, f, shownPixels(*c));
}

class TopWindow : public QWidget {
public:
    explicit TopWindow(int id) : id_(id) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent* e) override { paintPixels(this, id_, e->rect()); }
    // A close through the title bar cannot be refused; it is carried out when the program's
    // close event is dispatched.
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        enqueueClose(id_);
    }
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::WindowStateChange) {
            const auto old = static_cast<QWindowStateChangeEvent*>(e)->oldState();
            if ((old & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized)) enqueuePaints();
        }
        QWidget::changeEvent(e);
    }

private:
    int id_;
};

class ChildWindow : public QWidget {
public:
    ChildWindow(int id, QWidget* parent) : QWidget(parent), id_(id) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent* e) override { paintPixels(this, id_, e->rect()); }

private:
    int id_;
};

class GroupBox : public QGroupBox {
public:
    GroupBox(int id, const QString& caption, QWidget* parent) : QGroupBox(caption, parent), id_(id) {}

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) enqueue(id_, w32HClick);
        QGroupBox::mouseReleaseEvent(e);
    }

private:
    int id_;
};

// A radio button or check box answers a click anywhere in its rectangle, as a push button does,
// not only on its mark and caption.
template <class Base>
class WholeAreaButton : public Base {
public:
    using Base::Base;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

template <class Button>
Button* button(Control& c, const QString& caption, QWidget* parent) {
    auto* b = new Button(caption, parent);
    const int id = c.id;
    QObject::connect(b, &QAbstractButton::clicked, b, [id] { enqueue(id, w32HClick); });
    // The cached check state follows Qt's, including radios cleared by another one's click.
    QObject::connect(b, &QAbstractButton::toggled, b, [id](bool on) {
        if (Control* k = control(id)) k->checked = on;
    });
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

QWidget* makeWidget(Control& c, QWidget* parent, const QString& caption) {
    switch (c.controlClass) {
    case WINDOW:
        if (!parent) {
            auto* w = new TopWindow(c.id);
            w->setWindowTitle(caption);
            return w;
        }
        return new ChildWindow(c.id, parent);
    case PUSHBUTTON: return button<QPushButton>(c, caption, parent);
    case GROUP: return new GroupBox(c.id, caption, parent);
    case RADIO: return button<WholeAreaButton<QRadioButton>>(c, caption, parent);
    case CHECKBOX: return button<WholeAreaButton<QCheckBox>>(c, caption, parent);
    case LTEXT: {
        auto* l = new QLabel(caption, parent);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    }
    case BITMAP: {
        auto* l = new QLabel(parent);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    }
    default: return nullptr;
    }
}

}  // namespace platform::detail
