// The Qt widgets behind each control class. Internal to the layer.
#pragma once

#include <QWidget>

namespace platform::detail {

struct Control;

// Makes the widget of a new control under the given parent widget (null for a top-level window).
QWidget* makeWidget(Control& c, QWidget* parent, const QString& caption);

}  // namespace platform::detail
