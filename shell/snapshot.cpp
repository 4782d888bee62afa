#include "shell/snapshot.h"

#include "platform/dib.h"
#include "platform/toolkit.h"
#include "shell/clock_texts.h"
#include "shell/controls.h"
#include "shell/state.h"

namespace tw {

void SaveSnapshot() {
    if (!platform::isChecked(CheckBox73)) return;
    // A start whose bitmap could not be made has nothing to save: count it as not written.
    result = bitmap ? platform::saveDib(bitmap, GetBMPName(), 0, 0, cw67Coord.width, cw67Coord.height) : 1;
}

}  // namespace tw
