/*
 * Turns ids into block references for the in-place rules: n acts, and n1, where given, is
 * overwritten by the newborn, mover or fed animal.
 */
#include "world/breeding.h"
#include "world/pond.h"

namespace tw {

void BeingDies(int n) { BlockDies(b[n]); }
void NewPlant(int n, int n1) {
    ProcessDraws draws;
    BlockBreeds(draws, PLANTFAMILY, b[n], b[n1]);
}
void NewAnimal(int n, int n1) {
    ProcessDraws draws;
    BlockBreeds(draws, ANIMALFAMILY, b[n], b[n1]);
}
void MoveAnimal(int n, int n1) { BlockMoves(b[n], b[n1]); }
void EatPlant(int n, int n1) { BlockEats(b[n], b[n1]); }

}  // namespace tw
