// The graph snapshot, saved at the wrap, when all animals have died and when a run ends.
#pragma once

namespace tw {

// Writes the graph bitmap to a BMP file while "Save BMPs" is checked.
void SaveSnapshot();

}  // namespace tw
