/*
 * Defines the pond's shared state and the values it starts with.
 */
#include "world/pond.h"

namespace tw {

List<Block> b;
List<int> bShowOrder;
PondRect coord;
int blockWidth = 8;
int blockHeight = 16;
double sunLoss = 0;
int pNum = 0;
int aNum = 0;

}  // namespace tw
