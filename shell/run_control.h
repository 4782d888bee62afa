#pragma once

#include "platform/toolkit.h"

namespace tw {

// Start and Stop: a run lives inside the Start branch of this handler.
void PushButton8_onClick(int self, int event, const platform::Params& params);
// One start: builds a pond and iterates it until the run is switched off or all animals have died.
void Beings();

}  // namespace tw
