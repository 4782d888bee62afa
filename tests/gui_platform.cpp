// The window tests run on Qt's offscreen platform unless QT_QPA_PLATFORM names another one
// (CI runs them on a real X server too). Set before the layer makes its QApplication.
#include <stdlib.h>

namespace {
const int platformChosen = setenv("QT_QPA_PLATFORM", "offscreen", 0);
}  // namespace
