#pragma once

namespace tw {

// One picture of the pond and, in the same pass, the census of plants and animals.
void ShowBeings();

}  // namespace tw
