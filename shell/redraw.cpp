#include "shell/redraw.h"

#include <cstdint>

#include "platform/toolkit.h"
#include "shell/controls.h"
#include "shell/graph.h"
#include "shell/state.h"
#include "shell/steering.h"
#include "world/pond.h"
#include "world/vector_state.h"

namespace tw {

using namespace platform;

void ShowBeings() {
    ClearUpperVectorState();
    const int n = b.length();
    // Counted in locals: the drawing writes through pointers the compiler cannot tell from these.
    std::int64_t plantBreed = 0, plantMax = 0, animalBreed = 0, animalMax = 0;
    int plants = 0, animals = 0;
    constexpr int AHEAD = 64;  // the order is random: ask for blocks before they are needed
    // Read once: every pixel written could be one of these for all the compiler knows.
    const int view = CWindow2;
    const int right = blockWidth - 1, bottom = blockHeight - 1;
    for (int i = 1; i <= n; ++i) {
        if (i + AHEAD <= n) {
            // What the loop reads of a block may straddle two cache lines.
            const Block& ahead = b[bShowOrder[i + AHEAD]];
            __builtin_prefetch(&ahead[DNA][COLOR]);
            __builtin_prefetch(&ahead[COORD].y);
        }
        const Block& block = b[bShowOrder[i]];
        const int x = block[COORD].x;
        const int y = block[COORD].y;
        const int kind = block[DNA][COLOR];
        setPenColor(view, static_cast<Colour>(kind));
        drawRectangle(view, w32True, x, y, x + right, y + bottom);
        // Kinds lie about at random: added without a branch.
        const int isPlant = kind == PLANT;
        const int isAnimal = kind == ANIMAL;
        plantBreed += isPlant * block[DNA][BREEDAGE];
        plantMax += isPlant * block[DNA][MAXAGE];
        plants += isPlant;
        animalBreed += isAnimal * block[DNA][BREEDAGE];
        animalMax += isAnimal * block[DNA][MAXAGE];
        animals += isAnimal;
    }
    pba = plantBreed;
    pma = plantMax;
    aba = animalBreed;
    ama = animalMax;
    pNum = plants;
    aNum = animals;
    if (isChecked(CheckBox37) && aNum != 0 && pNum != 0) {
        xpba = pba;
        xpma = pma;
        xaba = aba;
        xama = ama;
        xpNum = pNum;
        xaNum = aNum;
    }
    if (pNum != 0 && aNum != 0) AddGraphColumn();
    CheckIntermittent();
}

}  // namespace tw
