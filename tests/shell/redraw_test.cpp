// The pond redraw against a plain one: every block drawn in the order of bShowOrder over what the
// view showed before, and the plants and animals counted block by block.
#include "shell/redraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/testing.h"
#include "platform/toolkit.h"
#include "shell/controls.h"
#include "shell/graph.h"
#include "shell/state.h"
#include "temp_home.h"
#include "world/pond.h"
#include "world/random.h"

using namespace tw;
using platform::Colour;

namespace {

constexpr int WIDTH = 601, HEIGHT = 400;

using Pixels = std::vector<Colour>;

Pixels ViewPixels() {
    Pixels p(static_cast<std::size_t>(WIDTH) * HEIGHT);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            p[static_cast<std::size_t>(y * WIDTH + x)] = platform::testing::windowPixel(CWindow2, x, y);
    return p;
}

// The view after a plain redraw: each block in the order of bShowOrder, its (blockWidth - 1) x
// (blockHeight - 1) pixels at its corner in its kind's colour, over what the view showed before.
// Of a list that does not fit the pond, the entries there are, up to one per block, that name one;
// `covered` notes their pixels.
Pixels PlainRedraw(Pixels p, std::vector<bool>& covered) {
    covered.assign(p.size(), false);
    for (int i = 1; i <= std::min(b.length(), bShowOrder.length()); ++i) {
        if (bShowOrder[i] < 1 || bShowOrder[i] > b.length()) continue;
        const Block& block = b[bShowOrder[i]];
        const Colour colour = static_cast<Colour>(block[DNA][COLOR]) & 0xFFFFFFu;
        for (int y = block[COORD].y; y < block[COORD].y + blockHeight - 1; ++y)
            for (int x = block[COORD].x; x < block[COORD].x + blockWidth - 1; ++x)
                if (x >= 0 && y >= 0 && x < WIDTH && y < HEIGHT) {
                    p[static_cast<std::size_t>(y * WIDTH + x)] = colour;
                    covered[static_cast<std::size_t>(y * WIDTH + x)] = true;
                }
    }
    return p;
}

struct Counts {
    std::int64_t plants = 0, animals = 0, plantBreed = 0, plantMax = 0, animalBreed = 0, animalMax = 0;
};

Counts PlainCensus() {
    Counts c;
    for (int i = 1; i <= b.length(); ++i) {
        const Dna& d = b[i][DNA];
        if (d[COLOR] == PLANT) {
            ++c.plants;
            c.plantBreed += d[BREEDAGE];
            c.plantMax += d[MAXAGE];
        } else if (d[COLOR] == ANIMAL) {
            ++c.animals;
            c.animalBreed += d[BREEDAGE];
            c.animalMax += d[MAXAGE];
        }
    }
    return c;
}

// The graph strip and a fresh graph bitmap, so that a redraw can add its column.
class RedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateControls();
        cw67Coord = platform::getClientRect(CWindow67);
        curX = cw67Coord.left;
        bitmap = CreateBitmap(CWindow67);
        frame = 0;
        platform::setWindowBackColor(CWindow2, platform::getSysColor(platform::COLOR_BACKGROUND));
        tw::testing::SeedDefault(11);
    }

    static void NewPond(int width, int height) {
        blockWidth = width;
        blockHeight = height;
        coord = PondRect{0, 0, WIDTH, HEIGHT};
        sunLoss = 0.125;
        CreateBeings(coord);
    }

    // One redraw, checked pixel by pixel and count by count: the whole view, or only the pixels of
    // the blocks bShowOrder names.
    static void Redraw(const char* when, bool namedBlocksOnly = false) {
        SCOPED_TRACE(when);
        std::vector<bool> covered;
        const Pixels expected = PlainRedraw(ViewPixels(), covered);
        const Counts census = PlainCensus();
        ShowBeings();
        const Pixels shown = ViewPixels();
        int wrong = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] == expected[i] || (namedBlocksOnly && !covered[i])) continue;
            if (wrong++ == 0)
                ADD_FAILURE() << "first wrong pixel at " << i % WIDTH << "," << i / WIDTH << ": " << std::hex
                              << shown[i] << " where a plain redraw shows " << expected[i];
        }
        EXPECT_EQ(wrong, 0) << "pixels unlike a plain redraw";
        EXPECT_EQ(pNum, census.plants);
        EXPECT_EQ(aNum, census.animals);
        EXPECT_EQ(pba, census.plantBreed);
        EXPECT_EQ(pma, census.plantMax);
        EXPECT_EQ(aba, census.animalBreed);
        EXPECT_EQ(ama, census.animalMax);
    }

    TempHome temp;  // a wrap of the graph would save a snapshot there
};

}  // namespace

// After every change that did not come from a redraw, the next one shows each block again, also
// those whose kind did not change.
TEST_F(RedrawTest, EveryRedrawShowsWhatAPlainRedrawShows) {
    const struct {
        int width, height;
    } sizes[] = {{8, 16}, {4, 8}, {2, 4}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(::testing::Message() << "blocks " << size.width << " x " << size.height);
        // Over the last size's picture, as the first redraw after a pond size with no clear between.
        NewPond(size.width, size.height);
        Redraw("a new pond");
        for (int i = 0; i < 4; ++i) {
            Exist();
            Redraw("after an iteration");
        }
        Redraw("the same pond again");
        platform::setWindowBackColor(CWindow2, 0x123456);
        Redraw("after a background change");
        Exist();
        platform::setWindowBackColor(CWindow2, platform::getSysColor(platform::COLOR_BACKGROUND));
        Redraw("after an iteration and a background change");
        platform::repaintWindow(CWindow2);
        Redraw("after a repaint");
        platform::setPenColor(CWindow2, 0x00FFFF);
        platform::drawRectangle(CWindow2, platform::w32True, 5, 3, 300, 207);
        Redraw("after a rectangle drawn over blocks and grid");
        NewPond(size.width, size.height);
        Redraw("a restart's new pond over the last one");
    }
}

// Blocks that do not lie where CreateBeings puts them may overlap: the one later in bShowOrder
// shows. Each block moved lies on a block of a lower index drawn after it; one is among the last
// blocks, taken one by one, one among those taken four at a time.
TEST_F(RedrawTest, APondLaidOutOtherwiseShowsTheLastBlockOfTheShowOrderOnTop) {
    NewPond(8, 16);
    Redraw("a new pond");
    const int n = b.length();
    ASSERT_NE(n % 4, 0);
    for (const int moved : {n, n / 2}) {
        SCOPED_TRACE(::testing::Message() << "block " << moved << " moved");
        int i = 1;
        while (bShowOrder[i] != moved) ++i;
        while (i <= n && bShowOrder[i] >= moved) ++i;
        ASSERT_LE(i, n) << "no block of a lower index is drawn after it: seed the pond otherwise";
        const int under = bShowOrder[i];
        b[under][DNA][COLOR] = PLANT;
        b[moved][DNA][COLOR] = ANIMAL;
        const Coord was = b[moved][COORD];
        b[moved][COORD] = b[under][COORD];
        Redraw("two blocks at one corner");
        Exist();
        Redraw("an iteration later");
        b[moved][COORD] = was;
        Redraw("laid out again");
    }
}

// The census adds whatever ages the blocks hold, far outside their kinds' limits too: among the
// first blocks, as many of the largest as add up past 32 bits; further on, negative ones.
TEST_F(RedrawTest, CensusAddsAnyAges) {
    NewPond(2, 4);
    int large = 0, negative = 0;
    for (int i = 1; i <= b.length(); ++i) {
        Dna& d = b[i][DNA];
        if (d[COLOR] != PLANT && d[COLOR] != ANIMAL) continue;
        if (i <= 256) {
            d[BREEDAGE] = std::numeric_limits<std::int32_t>::max();
            d[MAXAGE] = 65536;
            ++large;
        } else if (i > 1000 && negative < 8) {
            d[BREEDAGE] = -1;
            d[MAXAGE] = std::numeric_limits<std::int32_t>::min();
            ++negative;
        }
    }
    ASSERT_GE(large, 32);
    ASSERT_EQ(negative, 8);
    Redraw("ages outside the limits");
}

// A show order that does not fit the pond: shorter than it, or holding ids that name no block, the
// last entry among them. The view shows the blocks that the entries there are name, and the redraw
// reads nothing past either list; the list is made anew, so that a read past its end leaves its
// storage. What the view shows of the other blocks is left open.
TEST_F(RedrawTest, AShowOrderThatDoesNotFitThePondDrawsTheBlocksItNames) {
    NewPond(8, 16);
    Redraw("a new pond");
    const int n = b.length();
    const std::vector<int> order(bShowOrder.data(), bShowOrder.data() + n);
    std::vector<int> badIds = order;
    badIds[0] = 0;
    badIds[static_cast<std::size_t>(n / 4)] = -1;
    badIds[static_cast<std::size_t>(n / 3)] = n + 1;
    badIds[static_cast<std::size_t>(n / 2)] = std::numeric_limits<int>::min();
    badIds[static_cast<std::size_t>(n - 1)] = std::numeric_limits<int>::max();
    const struct {
        const char* name;
        std::vector<int> order;
    } cases[] = {
        {"shorter than the pond", std::vector<int>(order.begin(), order.begin() + n / 2)},
        {"ids that name no block", badIds},
    };
    const auto useOrder = [](const std::vector<int>& ids) {
        List<int> list;
        list.reserve(static_cast<int>(ids.size()));
        for (const int id : ids) list.append(id);
        bShowOrder = std::move(list);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useOrder(c.order);
        Redraw("laid out as CreateBeings puts them", true);
        // Two blocks the list names at one corner, over a cleared view: the one later in the list
        // has the lower index, so only the list's order puts it on top.
        const auto names = [n](int id) { return id >= 1 && id <= n; };
        int over = 0, under = 0;
        for (std::size_t i = 0; i < c.order.size() && over == 0; ++i)
            for (std::size_t j = 0; j < i && over == 0; ++j)
                if (names(c.order[i]) && names(c.order[j]) && c.order[i] < c.order[j]) {
                    over = c.order[i];
                    under = c.order[j];
                }
        ASSERT_NE(over, 0);
        b[under][DNA][COLOR] = PLANT;
        b[over][DNA][COLOR] = ANIMAL;
        const Coord was = b[over][COORD];
        b[over][COORD] = b[under][COORD];
        platform::setWindowBackColor(CWindow2, 0x123456);
        Redraw("two blocks at one corner", true);
        Exist();
        Redraw("an iteration later", true);
        b[over][COORD] = was;
        useOrder(order);
        platform::setWindowBackColor(CWindow2, platform::getSysColor(platform::COLOR_BACKGROUND));
        Redraw("the whole list again");
    }
}
