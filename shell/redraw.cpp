#include "shell/redraw.h"

#include "platform/toolkit.h"
#include "shell/controls.h"
#include "shell/graph.h"
#include "shell/state.h"
#include "shell/steering.h"
#include "world/pond.h"

namespace tw {

using namespace platform;

void ShowBeings() {
    const int n = b.length();
    pba = pma = aba = ama = 0;
    pNum = aNum = 0;
    constexpr int AHEAD = 64;  // the order is random: ask for blocks before they are needed
    for (int i = 1; i <= n; ++i) {
        if (i + AHEAD <= n) __builtin_prefetch(&b[bShowOrder[i + AHEAD]]);
        const Block& block = b[bShowOrder[i]];
        const int x = block[COORD].x;
        const int y = block[COORD].y;
        const int kind = block[DNA][COLOR];
        setPenColor(CWindow2, static_cast<Colour>(kind));
        drawRectangle(CWindow2, w32True, x, y, x + blockWidth - 1, y + blockHeight - 1);
        if (kind == PLANT) {
            pba += block[DNA][BREEDAGE];
            pma += block[DNA][MAXAGE];
            pNum += 1;
        } else if (kind == ANIMAL) {
            aba += block[DNA][BREEDAGE];
            ama += block[DNA][MAXAGE];
            aNum += 1;
        }
    }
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
